/*
 * Checks how a save handles changes that another program made to the image after the enemy editor
 * loaded it, and how the shared undo reaches an open editor. The first two tests build a
 * TestContext and a form_Enemy on its image. They type into the editor, change bytes in the file
 * behind its back, queue the scripted dialog's answer and only then trigger Save. The queued
 * answer has to be in place before Save is triggered, because the dialog takes it when the
 * question comes up. The third test runs the real main window with every editor registered. It
 * checks that undoing a save refreshes the editor, so that a later save writes the restored value.
 */
#include "catalogue/name_table.h"
#include "core/preferences.h"
#include "editors/enemy/form_enemy.h"
#include "editors/registration.h"
#include "shell/form_main.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using namespace vantor;
using test::child;

namespace {

// Image offsets of enemy 0's HP and Gil. Each is a two-byte value stored low byte first, which is
// how the checks below read it back.
constexpr qint64 enemy0Hp = 0x100008;
constexpr qint64 enemy0Gil = 0x10000E;

// Finds the HP box by its object name and sets its text; the next save writes what the box shows.
void typeHp(QWidget* window, const QString& hp)
{
    child<QLineEdit>(window, QStringLiteral("txtHP"))->setText(hp);
}

// Fires the Save action itself, so the save takes the same path as the menu entry.
void save(QWidget* window)
{
    child<QAction>(window, QStringLiteral("menu_Save"))->trigger();
}

} // namespace

// The windows and the one write path together: what another program wrote is never overwritten
// without a question, and an undo shows in the open editor at once.
class TestImageSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears stored preferences once, before any test, so settings left by earlier runs cannot
    // change what is asked or written.
    void initTestCase() { preferences::store().clear(); }

    void anotherProgramsEditOfAnotherFieldIsKeptWithoutAQuestion()
    {
        test::TestContext t;
        form_Enemy window(t.context);
        typeHp(&window, QStringLiteral("1234"));
        t.rom.setBytes(enemy0Gil, QByteArray("\x09\x03", 2));  // another program: Gil 777, after the load

        // The window changed only HP and the file changed only Gil, so no question is expected. HP
        // becomes 1234 = 0x04D2 (bytes 0xD2, 0x04) and Gil stays 0x0309 = 777.
        save(&window);
        QVERIFY(t.dialogs.questions.isEmpty());
        QCOMPARE(t.rom.byteAt(enemy0Hp), quint8(1234 & 0xFF));
        QCOMPARE(t.rom.byteAt(enemy0Hp + 1), quint8(1234 >> 8));
        QCOMPARE(t.rom.byteAt(enemy0Gil), quint8(0x09));
        QCOMPARE(t.rom.byteAt(enemy0Gil + 1), quint8(0x03));
        // The kept value arrives as a notice rather than a question, and the Gil box is expected
        // to show the file's value afterwards.
        QCOMPARE(t.dialogs.notices.first(), QStringLiteral("Gil was changed in the file since it was loaded and was kept: 777."));
        QCOMPARE(child<QLineEdit>(&window, QStringLiteral("txtGil"))->text(), QStringLiteral("777"));

        // The window's own earlier save is no conflict.
        typeHp(&window, QStringLiteral("4321"));
        // The file's HP now matches what this window last saved, so a second save is expected to
        // write 4321 without asking.
        save(&window);
        QVERIFY(t.dialogs.questions.isEmpty());
        QCOMPARE(t.rom.byteAt(enemy0Hp), quint8(4321 & 0xFF));
    }

    // Answer index 0, 1 and 2 maps to Overwrite, Reload and Cancel. The row then gives the HP the
    // file and the box hold afterwards. Cancel leaves the file at 30583 and the box at 1234.
    void aFieldBothChangedIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("fileHp");  // afterwards
        QTest::addColumn<QString>("shownHp");
        QTest::newRow("Overwrite") << 0 << "1234" << "1234";
        QTest::newRow("Reload") << 1 << "30583" << "30583";
        QTest::newRow("Cancel") << 2 << "30583" << "1234";
    }

    void aFieldBothChangedIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(QString, fileHp);
        QFETCH(QString, shownHp);
        test::TestContext t;
        form_Enemy window(t.context);
        typeHp(&window, QStringLiteral("1234"));
        t.rom.setBytes(enemy0Hp, QByteArray("\x77\x77", 2));  // another program: HP 30583
        t.rom.setBytes(enemy0Gil, QByteArray("\x09\x03", 2));

        // The answer is queued before Save, because the scripted dialog takes it the moment the
        // question is asked.
        t.dialogs.choiceAnswers.enqueue(answer);
        save(&window);
        QCOMPARE(t.dialogs.questions,
                 QStringList{QStringLiteral("Enemy 0 was changed in the file since it was loaded, and so were the values "
                                            "shown: HP (shown: 1234, in the file: 30583). Overwrite writes the values "
                                            "shown; Reload shows the file's values instead of the ones shown.")});
        // Rebuilds HP as low | high << 8; with both bytes 0x77 this is 0x7777 = 30583.
        QCOMPARE(QString::number(t.rom.byteAt(enemy0Hp) | (t.rom.byteAt(enemy0Hp + 1) << 8)), fileHp);
        QCOMPARE(child<QLineEdit>(&window, QStringLiteral("txtHP"))->text(), shownHp);
    }

    // Uses the full main window with every real editor registered, so the save goes into the main
    // window's edit history.
    void undoInTheMainWindowShowsInTheOpenEditor()
    {
        test::TestContext t;
        WindowRegistry windows;
        registerAllWindows(windows);
        form_Main main(t.context, windows);
        main.show();
        QVERIFY(main.openRom(t.rom.path()));
        // HP as the image held it before any edit; both the undo and the later save are compared
        // against it.
        const QString original = QString::number(t.rom.byteAt(enemy0Hp) | (t.rom.byteAt(enemy0Hp + 1) << 8));

        QWidget* editor = main.openEditor(QStringLiteral("menu_Enemy"));
        QVERIFY(editor);
        typeHp(editor, QStringLiteral("999"));
        save(editor);
        // The Undo caption names the saved record and its monster name. This shows the editor's
        // save landed in the main window's history.
        QCOMPARE(child<QAction>(&main, QStringLiteral("menu_Undo"))->text(), QStringLiteral("Undo Save: Enemy 0 ") +
                                                                                   NameTables::instance().monsterNames()[0]);
        // Ctrl+Z in the editor reaches the main window's undo: the same action, added to it.
        QVERIFY(editor->actions().contains(child<QAction>(&main, QStringLiteral("menu_Undo"))));
        // Undo restores the old bytes. The open editor is expected to show them at once and to
        // clear its modified mark.
        child<QAction>(&main, QStringLiteral("menu_Undo"))->trigger();
        QCOMPARE(child<QLineEdit>(editor, QStringLiteral("txtHP"))->text(), original);
        QVERIFY(!editor->isWindowModified());

        // A save from the editor now cannot put the undone value back: it writes what it shows.
        save(editor);
        // The second save writes the original HP that the editor now shows, not 999, and asks
        // nothing.
        QCOMPARE(QString::number(t.rom.byteAt(enemy0Hp) | (t.rom.byteAt(enemy0Hp + 1) << 8)), original);
        QVERIFY(t.dialogs.questions.isEmpty());
    }
};

QTEST_MAIN(TestImageSafety)
#include "test_image_safety.moc"
