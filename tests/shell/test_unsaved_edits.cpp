/*
 * Checks that each editor window asks one question before dropping typed changes, whether it is
 * closed or another record is picked in its selector. The data rows cross each window and box with
 * two ways to leave and three answers. Each row types into the box, queues the answer on the test
 * dialogs, leaves, and then checks the question's text, whether the ROM bytes changed, whether the
 * window closed or the selector moved, and whether the typed text is still there. A second test
 * checks that a level-table cell still being edited counts as a change.
 */
#include "editors/registration.h"
#include "support/controls.h"
#include "support/open_window.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace vantor;
using test::child;

namespace {

std::unique_ptr<QWidget> openWindow(test::TestContext& t, const QString& menu)
{
    std::unique_ptr<QWidget> window = test::openRegisteredWindow(t, menu);
    // Qt puts the modified mark into a window title only where the title holds a "[*]"
    // placeholder, so one is appended for the editor's modified flag to act on.
    window->setWindowTitle(window->windowTitle() + QStringLiteral("[*]"));
    return window;
}

// Types over what `box` shows, on the tab it is on.
void typeInto(QWidget* window, QLineEdit* box, const QString& text)
{
    // Each tab widget switches to the tab whose page holds the box, so the key clicks reach a
    // control that is on the shown page.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
        }
    }
    // Selecting everything first makes the typed text replace the current value rather than add to
    // it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// Every editor asks before it throws away what was typed: on close, and on a pick of another
// record in its selector. Save writes (and goes on), Discard writes nothing (and goes on), Cancel
// leaves the window, its values and its selector as they were.
class TestUnsavedEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyEditorAsks_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("selector");  // empty: the window shows one record only
        // A trailing space means the text of the selector's first item is appended before the
        // comparison, e.g. "Job 0 " plus that item's text; the formation rows end without a space
        // and are compared as they stand.
        QTest::addColumn<QString>("record");     // the record's name is added from the selector
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("answer");
        const struct {
            const char *menu, *box, *selector, *record;
        } windows[] = {
            {"menu_Character", "txtCurHP(0)", "", "the party"},
            {"menu_Job", "txtStrength", "cbJob", "Job 0 "},
            {"menu_Item", "txtAttackPower", "cbItemWeapon", "Weapon 0 "},
            {"menu_Item", "txtDefense", "cbItemEquipment", "Armour 0 "},
            {"menu_Item", "txtParameter1I", "cbItem", "Item 0 "},
            {"menu_Magic", "txtMP", "cbMagic", "Spell 0 "},
            {"menu_Shop", "txtShop(0)", "cbNumber", "Shop 0 "},
            {"menu_Enemy", "txtGil", "cbName", "Enemy 0 "},
            {"menu_Enemy_Formation", "txtABP", "cbNumber", "Formation 0"},
            {"menu_Enemy_Formation", "txtEscape", "cbNumber", "Formation 0"},
        };
        const char* answers[] = {"save", "discard", "cancel"};
        for (const auto& w : windows) {
            for (const char* leave : {"close", "pick"}) {
                // Only the one window without a selector skips "pick", so it gets 3 rows and each
                // of the other nine gets 6, 57 rows in all.
                if (leave == QLatin1String("pick") && !*w.selector)
                    continue;
                for (int answer = 0; answer < 3; ++answer) {
                    QTest::addRow("%s %s, %s, %s", w.menu, w.box, leave, answers[answer])
                        << w.menu << w.box << w.selector << w.record << leave << answer;
                }
            }
        }
    }

    void everyEditorAsks()
    {
        QFETCH(QString, menu);
        QFETCH(QString, box);
        QFETCH(QString, selector);
        QFETCH(QString, record);
        QFETCH(QString, leave);
        QFETCH(int, answer);
        test::TestContext t;
        const std::unique_ptr<QWidget> window = openWindow(t, menu);
        QLineEdit* edited = child<QLineEdit>(window.get(), box);
        // The text always differs from what the box shows ("4" where it shows "5", otherwise "5"),
        // so typing it always marks the window modified.
        const QString typed = edited->text() == QLatin1String("5") ? QStringLiteral("4") : QStringLiteral("5");
        typeInto(window.get(), edited, typed);
        QVERIFY(window->isWindowModified());
        QComboBox* records = selector.isEmpty() ? nullptr : child<QComboBox>(window.get(), selector);
        if (records && record.endsWith(QLatin1Char(' ')))
            record += records->itemText(0);
        const QByteArray before = t.rom.bytes();

        // The answer must be queued before leaving, because the question is asked during close()
        // or during the handling of activated.
        t.dialogs.choiceAnswers << answer;
        bool closed = false;
        if (leave == QLatin1String("close")) {
            closed = window->close();
        } else {
            // setCurrentIndex does not emit activated, which Qt emits only for a user's pick, so
            // the signal is emitted by hand to act like one.
            records->setCurrentIndex(1);
            Q_EMIT records->activated(1);
        }
        QCOMPARE(t.dialogs.questions, QStringList{QStringLiteral("Save the changes to %1?").arg(record)});
        QCOMPARE(t.dialogs.errors, QStringList());
        // Only answer 0, Save, may write the ROM; Discard and Cancel must leave every byte as it
        // was.
        QCOMPARE(t.rom.bytes() != before, answer == 0);
        const bool goesOn = answer != 2;
        if (leave == QLatin1String("close")) {
            QCOMPARE(closed, goesOn);
        } else {
            // Cancel must put the selector back on index 0 and keep the window marked modified.
            QCOMPARE(records->currentIndex(), goesOn ? 1 : 0);
            QCOMPARE(window->isWindowModified(), !goesOn);
        }
        if (!goesOn)
            QCOMPARE(edited->text(), typed);
        if (leave == QLatin1String("pick")) {
            // After Save or Discard the record shown is clean; after Cancel the edit is still there.
            t.dialogs.choiceAnswers << 1;
            QVERIFY(window->close());
            QCOMPARE(t.dialogs.questions.size(), goesOn ? 1 : 2);
        }
    }

    // A value typed into a level table cell counts although its editor is still open.
    void levelTableCellStillBeingTyped()
    {
        test::TestContext t;
        const std::unique_ptr<QWidget> window = openWindow(t, QStringLiteral("menu_Table"));
        auto* grid = window->findChild<QTableWidget*>();
        QVERIFY(grid);
        // Row 4, column 1 is opened in its cell editor, and "58" is typed into that editor without
        // being committed to the item.
        grid->setCurrentCell(4, 1);
        grid->editItem(grid->item(4, 1));
        auto* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "58");
        const QByteArray before = t.rom.bytes();
        QVERIFY(!window->close());  // Cancel, the default
        QCOMPARE(t.dialogs.questions, QStringList{"Save the changes to the level table?"});
        // The value typed into the open editor has reached the item even though the close was
        // cancelled.
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("58"));
        t.dialogs.choiceAnswers << 0;
        QVERIFY(window->close());
        // Answering Save (0) lets the second close go through, and the ROM must change.
        QCOMPARE(t.rom.bytes() != before, true);
    }
};

QTEST_MAIN(TestUnsavedEdits)
#include "test_unsaved_edits.moc"
