/*
 * Drives form_Main end to end through a Program fixture that clears stored preferences, registers
 * every window, shows the main window and opens the test ROM. The first test writes a ROM byte
 * behind the open Enemy and Magic windows. It checks that a Save in Enemy reloads Magic when Magic
 * has no edits, but keeps the user's typed text and modified mark when it has. The second test
 * checks that form_Find stays visible while Return in its text box or result tree opens records.
 * It also checks that a later hit reuses the Enemy window already open, so exactly three windows
 * exist.
 */
#include "core/preferences.h"
#include "editors/enemy/form_enemy.h"
#include "editors/item/form_magic.h"
#include "editors/registration.h"
#include "shell/form_main.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

using namespace vantor;
using test::child;

namespace {

// This is the ROM offset that the Magic window's txtParameter2 shows for the spell it opens on;
// the tests write it directly to change the data behind the window.
constexpr qint64 spell0Parameter2 = 0x110B80 + 6;

struct Program {
    test::TestContext t;
    WindowRegistry windows;
    std::unique_ptr<form_Main> main;

    Program()
    {
        // Clearing the store makes each Program start from the same settings, whatever an earlier
        // test left behind.
        preferences::store().clear();
        registerAllWindows(windows);
        // The main window takes the registry, so registration has to be done before it is built.
        main = std::make_unique<form_Main>(t.context, windows);
        main->show();
        main->openRom(t.rom.path());
    }
    void trigger(const char* entry) { child<QAction>(main.get(), QString::fromLatin1(entry))->trigger(); }
};

void saveHp(QWidget* enemy, const QString& hp)
{
    // setText is used instead of keystrokes, and the Save that follows is the event that makes the
    // other open editors reload.
    child<QLineEdit>(enemy, QStringLiteral("txtHP"))->setText(hp);
    child<QAction>(enemy, QStringLiteral("menu_Save"))->trigger();
}

} // namespace

class TestSeveralWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveInOneEditorReloadsTheOthersThatHoldNoEdits()
    {
        Program p;
        QWidget* enemy = p.main->openEditor(QStringLiteral("menu_Enemy"));
        QWidget* magic = p.main->openEditor(QStringLiteral("menu_Magic"));
        QVERIFY(enemy && magic);
        QVERIFY(p.main->isVisible() && enemy->isVisible() && magic->isVisible());
        auto* parameter = child<QLineEdit>(magic, QStringLiteral("txtParameter2"));

        // Changing the byte alone does nothing visible; only the save in Enemy makes Magic read it
        // again.
        p.t.rom.setByte(spell0Parameter2, 66);  // written under both windows
        saveHp(enemy, QStringLiteral("300"));
        QCOMPARE(parameter->text(), QStringLiteral("66"));
        QVERIFY(!magic->isWindowModified());

        parameter->selectAll();
        QTest::keyClicks(parameter, QStringLiteral("7"));
        QVERIFY(magic->isWindowModified());
        // The ROM now holds 67, but Magic has an unsaved edit, so the reload caused by the next
        // save must leave "7" in place.
        p.t.rom.setByte(spell0Parameter2, 67);
        saveHp(enemy, QStringLiteral("301"));
        QCOMPARE(parameter->text(), QStringLiteral("7"));  // the user's edit stays
        QVERIFY(magic->isWindowModified());
        QVERIFY(p.t.dialogs.errors.isEmpty());
    }

    void findStaysOpenAndOpensOneRecordAfterAnother()
    {
        Program p;
        p.trigger("menu_Find");
        QWidget* find = p.main->openWindow();
        QCOMPARE(find->objectName(), QStringLiteral("form_Find"));
        auto* text = child<QLineEdit>(find, QStringLiteral("txtFind"));

        QTest::keyClicks(text, QStringLiteral("300"));  // monster 300 comes first
        // Return in the text box opens the first result in the Enemy editor and makes it the open
        // window.
        QTest::keyClick(text, Qt::Key_Return);
        auto* enemy = qobject_cast<form_Enemy*>(p.main->openWindow());
        QVERIFY(enemy);
        QCOMPARE(enemy->currentEnemy(), 300);
        QVERIFY(find->isVisible());
        QCOMPARE(text->text(), QStringLiteral("300"));

        text->clear();
        QTest::keyClicks(text, QStringLiteral("250"));
        auto* results = child<QTreeView>(find, QStringLiteral("treeResults"));
        const QAbstractItemModel* model = results->model();
        QModelIndex spell;
        // Each top-level row is a result heading; the first child under the heading that starts
        // with "Spells" is chosen, and if several headings match, the last one wins.
        for (int heading = 0; heading < model->rowCount(); ++heading) {
            const QModelIndex group = model->index(heading, 0);
            if (model->data(group).toString().startsWith(QLatin1String("Spells")))
                spell = model->index(0, 0, group);
        }
        QVERIFY(spell.isValid());
        results->setCurrentIndex(spell);
        // Return on the selected tree row opens that result, here spell 250 in a new Magic window.
        QTest::keyClick(results, Qt::Key_Return);
        auto* magic = qobject_cast<form_Magic*>(p.main->openWindow());
        QVERIFY(magic);
        QCOMPARE(magic->currentSpell(), 250);

        text->clear();
        QTest::keyClicks(text, QStringLiteral("12"));
        QTest::keyClick(text, Qt::Key_Return);  // into the Enemy window already open
        QCOMPARE(p.main->openWindow(), enemy);
        QCOMPARE(enemy->currentEnemy(), 12);
        // Find, Enemy and Magic make three, so the third search brought an existing editor forward
        // instead of opening a fourth window.
        QCOMPARE(p.main->openWindows().windows().size(), 3);
        QVERIFY(find->isVisible());
        QVERIFY(p.t.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(TestSeveralWindows)
#include "test_several_windows.moc"
