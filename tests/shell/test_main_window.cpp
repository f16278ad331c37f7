/*
 * Tests the main window's shell behaviour with a fixture that registers fake editors in place of
 * real ones. The tests cover menu captions and shortcuts checked against the manual, what a load
 * enables and replaces, opening each editor once, and asking editors before exit or a new image.
 * They also cover the undo shared with editors, the close keys, the about box, titles, odd-sized
 * files, recent files, the checksum, patches, project import, the history switch and finishing a
 * half-written save. MainFixture owns the test image, scripted dialogs, session, context and
 * registry, and builds form_Main last from them. Each test queues dialog answers before triggering
 * the action that will ask.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_write.h"
#include "core/preferences.h"
#include "history/edit_history.h"
#include "patch/patch_file.h"
#include "project/text_project.h"
#include "shell/form_about.h"
#include "shell/form_main.h"
#include "shell/recent_files.h"
#include "support/test_rom.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTest>
#include "core/image_commands.h"

using namespace vantor;

namespace {

// An editor with unsaved changes whose user answers Cancel while `refuse` holds.
class RefusingWindow : public QMainWindow {
public:
    // Keeps a reference to the caller's flag, so a test can flip it between close attempts; the
    // flag must outlive the window. The File menu is named menuFile so the close test can check
    // that the shell appends menu_Close as its last entry.
    explicit RefusingWindow(const bool& refuse) : refuse_(refuse)
    {
        menuBar()->addMenu(QStringLiteral("&File"))->setObjectName(QStringLiteral("menuFile"));
        resize(200, 100);  // an empty window is never exposed, so never active
    }

protected:
    // Ignoring the close event stands for a user answering Cancel. With refuse_ false the window
    // closes normally.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse_); }

private:
    const bool& refuse_;
};

// A caption as the menu shows it: "&File" reads "File", "Mp && Exp" reads "Mp & Exp".
QString visibleText(QString caption)
{
    // Doubled ampersands are first parked as \x01 so that removing single markers cannot eat them.
    // For example, "Mp && Exp" becomes "Mp \x01 Exp" and then "Mp & Exp".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// Members are constructed in declaration order. context refers to session and dialogs, and window
// is built from context and windows, so those must come first.
struct MainFixture {
    test::TestRom rom;
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    std::unique_ptr<form_Main> window;
    // Counted by the menu_Table editor's save callback; the ask-before-leave test compares it with
    // the expected number of saves.
    int saves = 0;  // of the editor that tracks its edits

    MainFixture()
    {
        // Clears stored preferences so every fixture starts from the same settings.
        preferences::store().clear();
        // A plain top-level window with a known object name, so a test can tell the opened editor
        // apart.
        windows.add(QStringLiteral("menu_Enemy"), [](EditorContext&) -> QWidget* {
            auto* editor = new QWidget(nullptr, Qt::Window);
            editor->setObjectName(QStringLiteral("fakeEditor"));
            return editor;
        });
        // A factory that throws, used to check that a failing editor reports its message and opens
        // nothing.
        windows.add(QStringLiteral("menu_Shop"), [](EditorContext&) -> QWidget* {
            throw EditorError(QStringLiteral("Shop 3 cannot be shown"));
        });
        // An editor whose edits are tracked, so the shell has something to ask about. "[*]" in the
        // title lets Qt show the modified mark.
        windows.add(QStringLiteral("menu_Table"), [this](EditorContext& context) -> QWidget* {
            auto* editor = new QWidget(nullptr, Qt::Window);
            editor->setWindowTitle(QStringLiteral("Levels[*]"));
            auto* box = new QLineEdit(editor);
            auto* edits = new EditTracker(editor, context.dialogs);
            const int area = edits->addArea(editor);
            // Names the area "Level 7" for the save question. The save callback throws when the
            // box reads "refused", standing for a rejected value. Otherwise it counts the save and
            // marks the area clean so the question is not asked again.
            edits->describeArea(area, [] { return QStringLiteral("Level 7"); }, [this, edits, area, box] {
                if (box->text() == QStringLiteral("refused"))
                    throw EditorError(QStringLiteral("Hp: 70000 is above 65535"));
                ++saves;
                edits->markClean(area);
                return true;
            });
            return editor;
        });
        // A QMainWindow with File and Tools menus, so a test can see where the shell inserts its
        // Edit menu. The 5-character box shows the length limit and text-box undo.
        windows.add(QStringLiteral("menu_Job"), [](EditorContext&) -> QWidget* {
            auto* editor = new QMainWindow;
            editor->menuBar()->addMenu(QStringLiteral("&File"));
            editor->menuBar()->addMenu(QStringLiteral("&Tools"));
            editor->setCentralWidget(new LimitedLineEdit(5));
            return editor;
        });
        // Built after every registry entry is in place; later tests may still replace an entry by
        // name before triggering its action.
        window = std::make_unique<form_Main>(context, windows);
        window->show();
    }
    // These lookups go by object name and return null when nothing matches, which the menu test
    // checks with QVERIFY2.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QMenu* menu(const char* name) { return window->findChild<QMenu*>(QString::fromLatin1(name)); }
    QLabel* lblROM() { return window->findChild<QLabel*>(QStringLiteral("lblROM")); }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the user reads in the menus, access-key markers taken out, against the one table
    // the manual's menu table follows too.
    void menusAsTheUserSeesThem()
    {
        MainFixture f;
        // Before a load the title has no file name in front of it.
        QCOMPARE(f.window->windowTitle(), QStringLiteral(" Vantor editor"));
        // Each row gives the top menu, the action's object name, the caption without access
        // markers, and the shortcut. An empty QKeySequence means no shortcut.
        const struct { const char* menu; const char* name; const char* caption; QKeySequence shortcut; } entries[] = {
            {"File", "menu_Load", "Load", QKeySequence(QStringLiteral("Ctrl+L"))},
            {"File", "menu_Exit", "Exit", QKeySequence(QStringLiteral("Ctrl+X"))},
            {"Edit", "menu_Table", "Base Hp, Mp & Exp", {}},
            {"Edit", "menu_Character", "Character", {}},
            {"Edit", "menu_Job", "Job", {}},
            {"Edit", "menu_Item", "Item", {}},
            {"Edit", "menu_Enemy", "Enemy", {}},
            {"Edit", "menu_Enemy_Formation", "Enemy Formation", {}},
            {"Edit", "menu_Magic", "Magic", {}},
            {"Edit", "menu_Shop", "Shop", {}},
            {"Edit", "menu_Find", "Find...", QKeySequence(QStringLiteral("Ctrl+F"))},
            {"View", "menu_Enemy_AI", "Enemy AI", {}},
            {"View", "menu_Sprites", "Job Sprites", {}},
            {"View", "menu_Palette", "Palettes", {}},
            {"View", "menu_Problems", "Problems", QKeySequence(QStringLiteral("Ctrl+Shift+P"))},
            {"File", "menu_Run_Emulator", "Run in Emulator", QKeySequence(Qt::Key_F5)},
            {"Options", "menu_Emulator", "Emulator...", {}},
            {"Help", "menu_About", "About", QKeySequence(Qt::Key_F1)},
        };
        // QFINDTESTDATA resolves the manual's path relative to the test's source, so the check
        // runs from any build folder.
        QFile manualFile(QFINDTESTDATA("../../docs/manual.md"));
        QVERIFY(manualFile.open(QIODevice::ReadOnly));
        const QStringList manual = QString::fromUtf8(manualFile.readAll()).split(QLatin1Char('\n'));
        for (const auto& entry : entries) {
            QAction* action = f.action(entry.name);
            QVERIFY2(action, entry.name);
            QCOMPARE(visibleText(action->text()), QString::fromLatin1(entry.caption));
            QCOMPARE(action->shortcut(), entry.shortcut);
            // A matching manual row starts with, for example, "| Edit | ". section(…, 2, 2) takes
            // the text between the second and third bars, which is the second column, and it must
            // contain the caption.
            const QString row = QStringLiteral("| %1 | ").arg(QLatin1String(entry.menu));
            const bool inManual = std::any_of(manual.cbegin(), manual.cend(), [&](const QString& line) {
                return line.startsWith(row) && line.section(QLatin1Char('|'), 2, 2).contains(QLatin1String(entry.caption));
            });
            QVERIFY2(inManual, entry.caption);
        }
        QStringList titles;
        for (QAction* top : f.window->menuBar()->actions())
            titles << visibleText(top->text());
        // Window sits between Options and Help, although the table above has no entry for it.
        QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Options", "Window", "Help"}));
    }

    void nothingToEditBeforeARomIsOpen()
    {
        MainFixture f;
        QVERIFY(!f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(!f.menu("menuView")->menuAction()->isEnabled());
        QVERIFY(f.action("menu_Load")->isEnabled());
        QVERIFY(f.action("menu_About")->isEnabled());
        QVERIFY(!f.lblROM()->isVisible());
    }

    // No open answer is queued, so the file dialog returns nothing, as Cancel would. The filter it
    // offered is still recorded.
    void cancelledLoadChangesNothing()
    {
        MainFixture f;
        f.action("menu_Load")->trigger();
        QCOMPARE(f.dialogs.openFilters, QStringList{QStringLiteral("SNES images (*.smc *.sfc);;All files (*)")});
        QVERIFY(!f.session.isOpen());
        QVERIFY(!f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(!f.lblROM()->isVisible());
    }

    void loadShowsTheNameAndEnablesWhatIsBuilt()
    {
        MainFixture f;
        f.dialogs.openAnswers << f.rom.path();
        f.action("menu_Load")->trigger();
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(f.lblROM()->isVisible());
        // The internal name is shown with its padding spaces kept.
        QCOMPARE(f.lblROM()->text(), QStringLiteral("Internal ROM name: VANTOR DEMO     "));
        QVERIFY(f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(f.menu("menuView")->menuAction()->isEnabled());
        QVERIFY(f.action("menu_Enemy")->isEnabled());
        // This fixture registers no factory for menu_Magic, so its action stays disabled even with
        // an image open.
        QVERIFY(!f.action("menu_Magic")->isEnabled());  // no window registered for it
    }

    void secondRomReplacesTheFirst()
    {
        MainFixture f;
        // The second image carries a copier header; after the switch the session reports a
        // 512-byte header offset.
        test::TestRom second(true);
        second.setBytes(0xFFC0, QByteArray("SECOND IMAGE    "));
        QVERIFY(f.window->openRom(f.rom.path()));
        QVERIFY(f.window->openRom(second.path()));
        QCOMPARE(f.lblROM()->text(), QStringLiteral("Internal ROM name: SECOND IMAGE    "));
        QCOMPARE(f.session.headerOffset, 512);
    }

    void failedLoadKeepsTheOpenRom()
    {
        MainFixture f;
        QVERIFY(f.window->openRom(f.rom.path()));
        // Loading a missing file fails with one error and leaves the first image open. The failed
        // attempt must not create the file.
        QVERIFY(!f.window->openRom(f.rom.tempPath(QStringLiteral("gone.smc"))));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(!QFile::exists(f.rom.tempPath(QStringLiteral("gone.smc"))));
    }

    void editorsOpenBesideTheMainWindowEachOnce()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        f.action("menu_Enemy")->trigger();
        // openWindow gives the window last opened or raised through the shell.
        QPointer<QWidget> editor = f.window->openWindow();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("fakeEditor"));
        QVERIFY(editor->isVisible());
        QVERIFY(f.window->isVisible());
        QVERIFY(editor->isWindow());

        f.action("menu_About")->trigger();
        QWidget* about = f.window->openWindow();
        QVERIFY(about != editor);
        f.action("menu_Enemy")->trigger();  // raised, not opened twice
        QCOMPARE(f.window->openWindow(), editor.data());
        // The list keeps the order in which windows were opened; raising the editor again does not
        // move it.
        QCOMPARE(f.window->openWindows().windows(), (QList<QWidget*>{editor, about}));

        QMenu* windowMenu = f.menu("menuWindow");
        // The menu is never popped up, so aboutToShow is emitted by hand to make the slot build
        // its entries. An editor is listed by its image name and the about box by its title,
        // numbered &1 and &2.
        Q_EMIT windowMenu->aboutToShow();
        QStringList entries;
        for (QAction* entry : windowMenu->actions())
            entries << entry->text();
        QCOMPARE(entries, (QStringList{QStringLiteral("&1 \u2013 test.smc"), QStringLiteral("&2 ") + about->windowTitle()}));
        windowMenu->actions().at(1)->trigger();
        QCOMPARE(f.window->openWindow(), about);

        // Closing an editor deletes it later, so QTRY waits for the guarded pointer to clear. The
        // main window and the open image are unaffected.
        editor->close();
        QTRY_VERIFY(!editor);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.session.romPath, f.rom.path());
    }

    // Quitting, closing the main window and opening another image close the editors as their
    // close buttons do: each asks about its edits, and Cancel or a refused save stops it all.
    void editorsAreAskedBeforeQuitOrAnotherImage_data()
    {
        // Each way of leaving is crossed with answer 0 Save, 1 Discard and 2 Cancel. "refused" is
        // only combined with Save.
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        for (const char* leave : {"exit", "close", "another image"}) {
            QTest::addRow("%s, save", leave) << leave << 0 << false;
            QTest::addRow("%s, save refused", leave) << leave << 0 << true;
            QTest::addRow("%s, discard", leave) << leave << 1 << false;
            QTest::addRow("%s, cancel", leave) << leave << 2 << false;
        }
    }

    void editorsAreAskedBeforeQuitOrAnotherImage()
    {
        QFETCH(QString, leave);
        QFETCH(int, answer);
        QFETCH(bool, refused);
        MainFixture f;
        test::TestRom second;
        f.window->openRom(f.rom.path());
        QPointer<QWidget> editor = f.window->openEditor(QStringLiteral("menu_Table"));
        QVERIFY(editor);
        // The editor is a parentless top-level window, so the guard deletes it if the test left it
        // alive.
        const auto closeAtTheEnd = qScopeGuard([&] { delete editor.data(); });
        // Typing marks the area modified; "refused" makes the save callback throw.
        QTest::keyClicks(editor->findChild<QLineEdit*>(), refused ? "refused" : "58");
        f.dialogs.choiceAnswers << answer;
        bool opened = false;
        if (leave == "exit")
            f.action("menu_Exit")->trigger();
        else if (leave == "close")
            f.window->close();
        else
            opened = f.window->openRom(second.path());
        QCOMPARE(f.dialogs.questions, QStringList{"Save the changes to Level 7?"});
        QCOMPARE(f.saves, answer == 0 && !refused ? 1 : 0);
        QCOMPARE(f.dialogs.errors, refused ? QStringList{"Hp: 70000 is above 65535"} : QStringList());
        // Leaving goes on only after Discard or a save that succeeded. Cancel, or a refused save,
        // keeps the editor and stops the exit, close or load.
        const bool goesOn = answer == 1 || (answer == 0 && !refused);
        QTRY_COMPARE(editor.isNull(), goesOn);
        // Only openRom returns a result, so only that way of leaving checks which image is open.
        if (leave == "another image") {
            QCOMPARE(opened, goesOn);
            QCOMPARE(f.session.romPath, goesOn ? second.path() : f.rom.path());
        }
    }

    // An editor has the main window's Undo, Redo and History in an Edit menu after its File
    // menu; Ctrl+Z undoes a text box's typing first, then the last save; the status bars say
    // what was undone or redone.
    void editorsUndoLikeTheMainWindow()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        QPointer<QMainWindow> editor = qobject_cast<QMainWindow*>(f.window->openEditor(QStringLiteral("menu_Job")));
        QVERIFY(editor);
        const auto closeAtTheEnd = qScopeGuard([&] { delete editor.data(); });
        QStringList menus;
        for (QAction* top : editor->menuBar()->actions())
            menus << top->text();
        // The shell's Edit menu goes right after the editor's first menu.
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Tools"}));
        const QList<QAction*> entries = editor->findChild<QMenu*>(QStringLiteral("menuEdit"))->actions();
        QAction* undo = entries.value(0);
        QAction* redo = entries.value(1);
        QCOMPARE(entries.last()->text(), QStringLiteral("History..."));
        QCOMPARE(undo->text(), QStringLiteral("Undo Save"));
        // Nothing has been saved yet, so both actions are disabled even though Undo already reads
        // "Undo Save".
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        const QByteArray before = f.rom.bytes();
        WriteRequest request;
        // Record 12 at 32 bytes each: 0x100000 + 384 + 8 = 0x100188. Two bytes change and one is
        // rewritten unchanged, and the later status reports 2 bytes.
        request.batch.writeByte(0x100000 + 32 * 12 + 8, quint8(f.rom.byteAt(0x100000 + 32 * 12 + 8) + 1));
        request.batch.writeByte(0x100000 + 32 * 12 + 9, quint8(f.rom.byteAt(0x100000 + 32 * 12 + 9) + 1));
        request.batch.writeByte(0x100000 + 32 * 12, f.rom.byteAt(0x100000 + 32 * 12));  // rewritten as it was
        request.what = QStringLiteral("Enemy 12 Drip Bat");
        // Goes through the shared write path with this editor as the window, so the save enters
        // the main window's history.
        commitWrite(f.context, editor, request);
        const QByteArray saved = f.rom.bytes();
        QCOMPARE(undo->text(), QStringLiteral("Undo Save: Enemy 12 Drip Bat"));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        auto* box = editor->findChild<QLineEdit*>();
        // Six keys are typed but the box keeps five, and the editor's status bar says why.
        QTest::keyClicks(box, "123456");
        QCOMPARE(box->text(), QStringLiteral("12345"));
        QCOMPARE(editor->statusBar()->currentMessage(), QStringLiteral("This box takes at most 5 characters."));
        box->setText(QString());  // as a load leaves it: nothing to undo
        QTest::keyClick(box, Qt::Key_7);
        // The first Ctrl+Z undoes the box's own typing and leaves the image alone. The second has
        // no typing left and reaches the shared Undo.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.rom.bytes(), saved);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.rom.bytes(), before);
        const QString undid = QStringLiteral("Undid: Enemy 12 Drip Bat (2 bytes)");
        QCOMPARE(editor->statusBar()->currentMessage(), undid);
        QCOMPARE(f.window->statusBar()->currentMessage(), undid);
        QCOMPARE(redo->text(), QStringLiteral("Redo Save: Enemy 12 Drip Bat"));
        QVERIFY(redo->isEnabled());

        // Redo restores the saved bytes and updates both captions.
        redo->trigger();
        QCOMPARE(f.rom.bytes(), saved);
        QCOMPARE(editor->statusBar()->currentMessage(), QStringLiteral("Redid: Enemy 12 Drip Bat (2 bytes)"));
        QCOMPARE(undo->text(), QStringLiteral("Undo Save: Enemy 12 Drip Bat"));
        QCOMPARE(f.dialogs.errors, QStringList());
    }

    void quitAndOpeningAnotherImageCloseEveryWindowUnlessOneRefuses()
    {
        MainFixture f;
        bool refuse = true;
        // Replaces menu_Job after the window was built; the test's refuse flag decides each close.
        f.windows.add(QStringLiteral("menu_Job"), [&refuse](EditorContext&) -> QWidget* { return new RefusingWindow(refuse); });
        test::TestRom second;
        f.window->openRom(f.rom.path());
        f.action("menu_Job")->trigger();
        QPointer<QWidget> job = f.window->openWindow();
        f.action("menu_Enemy")->trigger();
        QPointer<QWidget> enemy = f.window->openWindow();

        QVERIFY(!f.window->openRom(second.path()));  // the job window's Cancel keeps the image
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(job && job->isVisible());
        // Exit is stopped by the same Cancel. qWait(0) lets any queued close run before the
        // windows are checked.
        f.action("menu_Exit")->trigger();
        QTest::qWait(0);
        QVERIFY(f.window->isVisible());
        QVERIFY(job->isVisible());

        refuse = false;
        // With the flag cleared every window closes, and the new image opens.
        QVERIFY(f.window->openRom(second.path()));
        QTRY_VERIFY(!job && !enemy);
        QCOMPARE(f.session.romPath, second.path());

        f.action("menu_Enemy")->trigger();
        enemy = f.window->openWindow();
        // close() returns true once every window has agreed, and the editors are then deleted.
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
        QTRY_VERIFY(!enemy);
    }

    void escAndCtrlWCloseAWindowThatAgrees()
    {
        MainFixture f;
        bool refuse = true;
        f.windows.add(QStringLiteral("menu_Job"), [&refuse](EditorContext&) -> QWidget* { return new RefusingWindow(refuse); });
        f.window->openRom(f.rom.path());
        f.action("menu_Job")->trigger();
        QPointer<QWidget> job = f.window->openWindow();
        // The shell adds menu_Close to an editor's File menu; Esc and Ctrl+W both close through
        // it.
        QAction* close = job->findChild<QAction*>(QStringLiteral("menu_Close"));
        QVERIFY(close);
        // Key clicks go to the active window, so the test waits until the job window is active.
        QVERIFY(QTest::qWaitForWindowActive(job));
        QCOMPARE(job->findChild<QMenu*>(QStringLiteral("menuFile"))->actions().last(), close);
        QTest::keyClick(job, Qt::Key_Escape);
        QVERIFY(job->isVisible());  // unsaved changes, Cancel
        refuse = false;
        QTest::keyClick(job, Qt::Key_Escape);
        QTRY_VERIFY(!job);

        f.action("menu_Job")->trigger();
        job = f.window->openWindow();
        QVERIFY(QTest::qWaitForWindowActive(job));
        // Ctrl+W closes the same way as Esc, and the main window stays open.
        QTest::keyClick(job, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!job);
        QVERIFY(f.window->isVisible());
    }

    void editorThatCannotOpenLeavesTheMainWindow()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        // The factory throws; its message becomes one error and no window is opened.
        f.action("menu_Shop")->trigger();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("Shop 3 cannot be shown")});
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->openWindow());
    }

    void aboutBox()
    {
        MainFixture f;
        f.action("menu_About")->trigger();
        QPointer<QWidget> about = f.window->openWindow();
        QVERIFY(about);
        // The version string is built from the build's version macros.
        const QString version = QStringLiteral("ver. %1.%2.%3")
                                    .arg(VANTOR_VERSION_MAJOR).arg(VANTOR_VERSION_MINOR).arg(VANTOR_VERSION_PATCH);
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), version);
        QCOMPARE(about->windowTitle(), QStringLiteral("Vantor Editor ") + version);
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Program made by:"));
        QVERIFY(!about->findChild<QLabel*>(QStringLiteral("lblDescription"))->text().isEmpty());
        // Esc and Return both close the about box, which needs no open image.
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!about);
        QVERIFY(!f.session.isOpen());

        f.action("menu_About")->trigger();
        about = f.window->openWindow();
        QTest::keyClick(about, Qt::Key_Return);
        QTRY_VERIFY(!about);
    }

    void titlesNameTheOpenFile()
    {
        MainFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral(" Vantor editor"));
        f.window->openRom(f.rom.path());
        // After a load the title reads "file – Editor". A headed image adds "(copier header)".
        QCOMPARE(f.window->windowTitle(), QStringLiteral("test.smc \u2013 Vantor Editor"));
        test::TestRom headed(true);
        f.window->openRom(headed.path());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("test.smc (copier header) \u2013 Vantor Editor"));
        f.action("menu_Enemy")->trigger();
        // The fake editor has no title, so only the shell's " – file[*]" suffix is left.
        QCOMPARE(f.window->openWindow()->windowTitle(), QStringLiteral(" \u2013 test.smc[*]"));
    }

    void internalNameIsPlainText()
    {
        MainFixture f;
        // Sixteen bytes of markup in the name field. The label must use plain text so the tags
        // show as typed.
        f.rom.setBytes(0xFFC0, QByteArray("<b>BOLD</b>    !"));
        f.window->openRom(f.rom.path());
        QCOMPARE(f.lblROM()->textFormat(), Qt::PlainText);
        QCOMPARE(f.lblROM()->text(), QStringLiteral("Internal ROM name: <b>BOLD</b>    !"));
    }

    void fileOfAnUnexpectedSizeIsOpenedOnlyWhenTheUserSaysSo()
    {
        MainFixture f;
        const QString odd = f.rom.tempPath(QStringLiteral("random.bin"));
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 70,000 filler bytes, which is neither of the two sizes the question names.
        file.write(QByteArray(70000, '\x5A'));
        file.close();

        // No answer is queued, so the size question is answered No and nothing opens.
        QVERIFY(!f.window->openRom(odd));  // No
        QCOMPARE(f.dialogs.questions,
                 QStringList{QStringLiteral("random.bin is 70,000 bytes; an image of the game is 2,097,152 bytes "
                                            "(2,097,664 with a copier header). Open it anyway?")});
        QVERIFY(!f.session.isOpen());
        f.dialogs.questionAnswers.enqueue(true);
        QVERIFY(f.window->openRom(odd));
        QCOMPARE(f.session.romPath, odd);
        // A normal-sized image asks nothing, so the count stays at 2.
        QVERIFY(f.window->openRom(f.rom.path()));  // the right size asks nothing
        QCOMPARE(f.dialogs.questions.size(), 2);
    }

    void recentFilesNewestFirstAndMissingOnesDropped()
    {
        MainFixture f;
        std::vector<std::unique_ptr<test::TestRom>> roms;
        // maximum + 1 opens push the oldest image out of the list.
        for (int i = 0; i < RecentFiles::maximum + 1; ++i) {
            roms.push_back(std::make_unique<test::TestRom>());
            QVERIFY(f.window->openRom(roms.back()->path()));
        }
        QStringList recent = RecentFiles::list();
        QCOMPARE(recent.size(), RecentFiles::maximum);
        QCOMPARE(recent.first(), roms.back()->path());
        QVERIFY(!recent.contains(roms.front()->path()));
        // Reopening an image moves it to the front without duplicating it.
        QVERIFY(f.window->openRom(roms[3]->path()));  // opened again: first, and only once
        recent = RecentFiles::list();
        QCOMPARE(recent.first(), roms[3]->path());
        QCOMPARE(recent.count(roms[3]->path()), 1);

        const QString gone = roms[5]->path();
        QFile::remove(gone);
        QMenu* menu = f.menu("menu_Recent");
        Q_EMIT menu->aboutToShow();
        // The menu's entries follow the list's order, so the index in the list picks the entry to
        // trigger.
        const int row = int(RecentFiles::list().indexOf(gone));
        menu->actions().at(row)->trigger();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(QStringLiteral("no longer there")));
        // Choosing a file that is gone reports an error and drops it from the list; the image that
        // was open stays open.
        QVERIFY(!RecentFiles::list().contains(gone));
        QCOMPARE(f.session.romPath, roms[3]->path());
    }

    void checksumLineAndFix()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        QLabel* checksum = f.window->findChild<QLabel*>(QStringLiteral("lblChecksum"));
        QCOMPARE(checksum->text(), QStringLiteral("Checksum: correct"));
        QVERIFY(!f.action("menu_Fix_Checksum")->isEnabled());

        WriteRequest request;
        // Changes one byte through the write path with no window, so the stored checksum no longer
        // matches.
        request.batch.writeByte(0x100000, quint8(f.rom.byteAt(0x100000) + 1));
        request.what = QStringLiteral("Enemy 0");
        commitWrite(f.context, nullptr, request);
        QVERIFY2(checksum->text().startsWith(QStringLiteral("Checksum: wrong (stored ")), qPrintable(checksum->text()));
        QVERIFY(f.action("menu_Fix_Checksum")->isEnabled());
        f.action("menu_Fix_Checksum")->trigger();
        QCOMPARE(checksum->text(), QStringLiteral("Checksum: correct"));
        // The fix itself is written through the write path, so it appears as an undoable save.
        QCOMPARE(f.action("menu_Undo")->text(), QStringLiteral("Undo Save: Fix checksum"));
    }

    void patchAppliedToANewFileOrToTheOpenImage()
    {
        MainFixture f;
        test::TestRom modified;
        modified.setByte(0x100008, 0x42);
        modified.setByte(0x110000, 0x43);
        const QString patch = f.rom.tempPath(QStringLiteral("mod.bps"));
        // The patch holds the differences between the test image and a copy with two changed
        // bytes.
        createPatchFile(f.rom.path(), modified.path(), patch);
        f.window->openRom(f.rom.path());

        const QByteArray before = f.rom.bytes();
        f.dialogs.openAnswers << patch;
        // No choice is queued, so the first question is answered Cancel and nothing is written or
        // saved.
        f.action("menu_Apply_Patch")->trigger();  // Cancel
        QVERIFY(f.dialogs.questions.first().startsWith(QStringLiteral("Apply mod.bps to the open image test.smc")));
        QCOMPARE(f.rom.bytes(), before);
        QVERIFY(f.dialogs.saveSuggestions.isEmpty());

        const QString out = f.rom.tempPath(QStringLiteral("patched.smc"));
        f.dialogs.openAnswers << patch;
        // Choice 1 writes to a new file. The path comes from saveAnswers, and with no question
        // answer the offer to open it gets No.
        f.dialogs.choiceAnswers << 1;
        f.dialogs.saveAnswers << out;
        f.action("menu_Apply_Patch")->trigger();  // a new file; No to opening it
        QCOMPARE(test::readFile(out), modified.bytes());
        QCOMPARE(f.rom.bytes(), before);
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(f.dialogs.questions.last().endsWith(QStringLiteral("Open the patched image now?")));

        f.dialogs.openAnswers << patch;
        f.dialogs.choiceAnswers << 0;  // the open image itself: through its write path
        f.dialogs.questionAnswers << true;  // after the list of what it changes
        f.action("menu_Apply_Patch")->trigger();
        // One heading line, then one line per changed record, weapon and enemy, each naming the
        // table, the index and the name.
        const QStringList asked = f.dialogs.questions.last().split(QLatin1Char('\n'));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0], QStringLiteral("Apply mod.bps to the open image? It changes:"));
        QVERIFY(asked[1].startsWith(QStringLiteral("Weapons / 0 ")));
        QVERIFY(asked[2].startsWith(QStringLiteral("Enemies / 0 ") + NameTables::instance().monsterNames()[0] + QStringLiteral(" / HP: ")));
        QCOMPARE(f.rom.bytes(), modified.bytes());
        // Applying the patch to the open image is recorded as a single history entry.
        const EditHistory history = EditHistory::read(f.session);
        QCOMPARE(int(history.entries().size()), 1);
        QCOMPARE(history.entries()[0].what, QStringLiteral("Apply patch mod.bps"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void projectImportAsksBeforeWriting()
    {
        MainFixture f;
        test::TestRom edited;
        edited.setByte(0x100008, 0x42);
        const QString dir = f.rom.tempPath(QStringLiteral("mod"));
        // Exports a project from an image with one enemy byte changed; importing it should report
        // 1 record and 1 byte.
        exportProject(edited.session(), dir);
        f.window->openRom(f.rom.path());
        const QByteArray before = f.rom.bytes();

        f.dialogs.folderAnswers << dir;  // No
        f.action("menu_Import_Project")->trigger();
        QVERIFY2(f.dialogs.questions.last().startsWith(QStringLiteral("Importing mod changes enemies: 1 record, 1 byte.")),
                 qPrintable(f.dialogs.questions.last()));
        QCOMPARE(f.rom.bytes(), before);

        f.dialogs.folderAnswers << dir;
        // Yes this time, so the byte is written and the import becomes an undoable save.
        f.dialogs.questionAnswers << true;
        f.action("menu_Import_Project")->trigger();
        QCOMPARE(f.rom.byteAt(0x100008), 0x42);
        QCOMPARE(f.action("menu_Undo")->text(), QStringLiteral("Undo Save: Import mod"));
    }

    // Turning the history off while it holds entries says what that means first; No keeps it on.
    void historyOffAsksWhileItHoldsEntries()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        QAction* keep = f.action("menu_Keep_History");
        // With no entries yet, turning history off asks nothing.
        keep->trigger();  // no entries yet: no question
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(!f.session.policy.keepHistory);
        keep->trigger();
        QVERIFY(f.session.policy.keepHistory);

        WriteRequest request;
        request.batch.writeByte(0x100008, quint8(f.rom.byteAt(0x100008) ^ 1));
        request.what = QStringLiteral("Enemy 0");
        commitWrite(f.context, nullptr, request);
        keep->trigger();  // No
        QCOMPARE(f.dialogs.questions.size(), 1);
        // The question gives the number of entries, here the one save just made.
        QVERIFY2(f.dialogs.questions[0].startsWith(QStringLiteral("The edit history of this image holds 1 entries.")),
                 qPrintable(f.dialogs.questions[0]));
        QVERIFY(keep->isChecked());
        QVERIFY(f.session.policy.keepHistory);
        // No also keeps the stored preference on, not only the session's setting.
        QVERIFY(preferences::writePolicy().keepHistory);
        f.dialogs.questionAnswers << true;
        keep->trigger();
        QVERIFY(!keep->isChecked());
        QVERIFY(!f.session.policy.keepHistory);
    }

    void halfWrittenSaveIsOfferedForCompletion()
    {
        MainFixture f;
        // A history entry for a two-byte save whose old values come from the image. Only the first
        // new byte is put in the file, as if writing had stopped halfway.
        HistoryEntry entry;
        entry.number = 1;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.what = QStringLiteral("Enemy 0");
        entry.kind = HistoryKind::Save;
        entry.bytes = {{0x100008, f.rom.byteAt(0x100008), 0x11}, {0x100009, f.rom.byteAt(0x100009), 0x22}};
        appendHistoryEntry(historyPathFor(f.rom.path()), entry);
        f.rom.setByte(0x100008, 0x11);  // the machine stopped after the first byte
        f.dialogs.choiceAnswers.enqueue(0);  // Complete
        // Opening the image finds the unfinished entry and asks once. Choice 0 writes the missing
        // second byte.
        QVERIFY(f.window->openRom(f.rom.path()));
        QCOMPARE(f.dialogs.questions.size(), 1);
        QVERIFY(f.dialogs.questions.first().contains(QStringLiteral("entry 1, \"Enemy 0\"")));
        QCOMPARE(f.rom.byteAt(0x100009), 0x22);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
