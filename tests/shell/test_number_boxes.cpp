/*
 * Checks, for each entry in the number-box table, that the named box in its registered window
 * takes every digit of the field's largest value, saves it without an error dialog, and shows it
 * again when the window is reopened. It then checks that the next value up is typed in full but
 * refused on Save with an error naming the field, while the ROM bytes stay the same. typeInto
 * first makes current any tab page that holds the box, then types over it. Both windows share one
 * TestContext, so the second opening reads what the first one saved.
 */
#include "editors/registration.h"
#include "support/controls.h"
#include "support/number_boxes.h"
#include "support/open_window.h"
#include "support/test_rom.h"
#include "widgets/limited_line_edit.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace vantor;
using test::child;

namespace {

// Types over what the box shows, as a person would, on the tab it is on.
QLineEdit* typeInto(QWidget* window, const QString& name, const QString& text)
{
    auto* box = child<QLineEdit>(window, name);
    // Every tab widget in the window is checked, so a box nested under several tab levels has each
    // of its pages made current.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
        }
    }
    // Selecting all first makes the typed text replace the shown value rather than add to it.
    box->selectAll();
    QTest::keyClicks(box, text);
    return box;
}

} // namespace

// Every number box takes every digit of its field's largest value, saves it and shows it again
// when the record is read back; the value past it is refused on Save, naming the field, and
// nothing is written.
class TestNumberBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyValueCanBeTypedAndNoneIsCut_data()
    {
        QTest::addColumn<int>("entry");
        const auto& boxes = test::numberBoxes();
        // Each row is named by its menu and box, but it carries only the index, and the test
        // fetches the entry again from numberBoxes().
        for (int i = 0; i < int(boxes.size()); ++i)
            QTest::addRow("%s %s", boxes[i].menu, boxes[i].box) << i;
    }

    void everyValueCanBeTypedAndNoneIsCut()
    {
        QFETCH(int, entry);
        const test::NumberBox& entryBox = test::numberBoxes().at(size_t(entry));
        const QString menu = QLatin1String(entryBox.menu);
        const QString name = QLatin1String(entryBox.box);
        const QString largest = QString::number(entryBox.largest);
        test::TestContext t;
        {
            const std::unique_ptr<QWidget> window = test::openRegisteredWindow(t, menu);
            auto* limited = qobject_cast<LimitedLineEdit*>(child<QLineEdit>(window.get(), name));
            QVERIFY2(limited, "a paste that does not fit must be refused whole, never cut");
            // The limit must cover the largest value's digits; for example, 255 needs at least 3.
            QVERIFY(limited->typingLimit() >= test::digitsOf(entryBox.largest));
            QCOMPARE(typeInto(window.get(), name, largest)->text(), largest);
            child<QAction>(window.get(), QLatin1String(entryBox.save))->trigger();
            QCOMPARE(t.dialogs.errors, QStringList());
        }
        {
            const std::unique_ptr<QWidget> window = test::openRegisteredWindow(t, menu);
            QCOMPARE(child<QLineEdit>(window.get(), name)->text(), largest);
            // One past the largest can have an extra digit, as 999 becomes 1000, and the next
            // check requires the box to still hold all of it, so the refusal has to come from Save
            // and not from typing.
            const QString past = QString::number(entryBox.largest + 1);
            QCOMPARE(typeInto(window.get(), name, past)->text(), past);
            // The bytes are copied before Save so the last check can prove that the refused value
            // wrote nothing.
            const QByteArray before = t.rom.bytes();
            child<QAction>(window.get(), QLatin1String(entryBox.save))->trigger();
            // The error names the field, the typed value and the limit; a field HP with largest
            // 999 would give "HP: 1000 is above 999".
            QCOMPARE(t.dialogs.errors, QStringList{QStringLiteral("%1: %2 is above %3").arg(QLatin1String(entryBox.field), past, largest)});
            QCOMPARE(t.rom.bytes(), before);
        }
    }
};

QTEST_MAIN(TestNumberBoxes)
#include "test_number_boxes.moc"
