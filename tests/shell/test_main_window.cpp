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

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include "core/image_commands.h"

using namespace vantor;

namespace {

struct MainFixture {
    test::TestRom rom;
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    std::unique_ptr<form_Main> window;

    MainFixture()
    {
        preferences::store().clear();
        windows.add(QStringLiteral("menu_Enemy"), [](EditorContext&) -> QWidget* {
            auto* editor = new QWidget(nullptr, Qt::Window);
            editor->setObjectName(QStringLiteral("fakeEditor"));
            return editor;
        });
        windows.add(QStringLiteral("menu_Shop"), [](EditorContext&) -> QWidget* {
            throw EditorError(QStringLiteral("Shop 3 cannot be shown"));
        });
        window = std::make_unique<form_Main>(context, windows);
        window->show();
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QMenu* menu(const char* name) { return window->findChild<QMenu*>(QString::fromLatin1(name)); }
    QLabel* lblROM() { return window->findChild<QLabel*>(QStringLiteral("lblROM")); }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menusAsTheUserSeesThem()
    {
        MainFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral(" Vantor editor"));
        const struct { const char* name; const char* caption; QKeySequence shortcut; } entries[] = {
            {"menu_Load", "Load", QKeySequence(QStringLiteral("Ctrl+L"))},
            {"menu_Exit", "Exit", QKeySequence(QStringLiteral("Ctrl+X"))},
            {"menu_Table", "Base Hp, Mp & Exp", {}},     {"menu_Character", "Character", {}},
            {"menu_Job", "Job", {}},                     {"menu_Item", "Item", {}},
            {"menu_Enemy", "Enemy", {}},                 {"menu_Enemy_Formation", "Enemy Formation", {}},
            {"menu_Magic", "Magic", {}},                 {"menu_Shop", "Shop", {}},
            {"menu_Enemy_AI", "Enemy AI", {}},           {"menu_Sprites", "Job Sprites", {}},
            {"menu_Palette", "Palettes", {}},            {"menu_About", "About", QKeySequence(Qt::Key_F1)},
        };
        for (const auto& entry : entries) {
            QAction* action = f.action(entry.name);
            QVERIFY2(action, entry.name);
            QCOMPARE(action->text(), QString::fromLatin1(entry.caption));
            QCOMPARE(action->shortcut(), entry.shortcut);
        }
        QStringList titles;
        for (QAction* top : f.window->menuBar()->actions())
            titles << top->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Options", "&Help"}));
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
        QCOMPARE(f.lblROM()->text(), QStringLiteral("Internal ROM name: VANTOR DEMO     "));
        QVERIFY(f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(f.menu("menuView")->menuAction()->isEnabled());
        QVERIFY(f.action("menu_Enemy")->isEnabled());
        QVERIFY(!f.action("menu_Magic")->isEnabled());  // no window registered for it
    }

    void secondRomReplacesTheFirst()
    {
        MainFixture f;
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
        QVERIFY(!f.window->openRom(f.rom.tempPath(QStringLiteral("gone.smc"))));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(f.menu("menuEdit")->menuAction()->isEnabled());
        QVERIFY(!QFile::exists(f.rom.tempPath(QStringLiteral("gone.smc"))));
    }

    void editorHidesTheMainWindowUntilClosed()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
        f.action("menu_Enemy")->trigger();
        QPointer<QWidget> editor = f.window->openWindow();
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("fakeEditor"));
        QVERIFY(editor->isVisible());
        QVERIFY(!f.window->isVisible());
        editor->close();
        QTRY_VERIFY(!editor);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.session.romPath, f.rom.path());
    }

    void editorThatCannotOpenLeavesTheMainWindow()
    {
        MainFixture f;
        f.window->openRom(f.rom.path());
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
        const QString version = QStringLiteral("ver. %1.%2.%3")
                                    .arg(VANTOR_VERSION_MAJOR).arg(VANTOR_VERSION_MINOR).arg(VANTOR_VERSION_PATCH);
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), version);
        QCOMPARE(about->windowTitle(), QStringLiteral("Vantor Editor ") + version);
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Program made by:"));
        QVERIFY(!about->findChild<QLabel*>(QStringLiteral("lblDescription"))->text().isEmpty());
        QVERIFY(!f.window->isVisible());
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(f.window->isVisible());
        QVERIFY(!f.session.isOpen());

        f.action("menu_About")->trigger();
        QTest::keyClick(f.window->openWindow(), Qt::Key_Return);
        QTRY_VERIFY(f.window->isVisible());
    }

    void titlesNameTheOpenFile()
    {
        MainFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral(" Vantor editor"));
        f.window->openRom(f.rom.path());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("test.smc \u2013 Vantor Editor"));
        test::TestRom headed(true);
        f.window->openRom(headed.path());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("test.smc (copier header) \u2013 Vantor Editor"));
        f.action("menu_Enemy")->trigger();
        QCOMPARE(f.window->openWindow()->windowTitle(), QStringLiteral(" \u2013 test.smc[*]"));
    }

    void internalNameIsPlainText()
    {
        MainFixture f;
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
        file.write(QByteArray(70000, '\x5A'));
        file.close();

        QVERIFY(!f.window->openRom(odd));  // No
        QCOMPARE(f.dialogs.questions,
                 QStringList{QStringLiteral("random.bin is 70,000 bytes; an image of the game is 2,097,152 bytes "
                                            "(2,097,664 with a copier header). Open it anyway?")});
        QVERIFY(!f.session.isOpen());
        f.dialogs.questionAnswers.enqueue(true);
        QVERIFY(f.window->openRom(odd));
        QCOMPARE(f.session.romPath, odd);
        QVERIFY(f.window->openRom(f.rom.path()));  // the right size asks nothing
        QCOMPARE(f.dialogs.questions.size(), 2);
    }

    void recentFilesNewestFirstAndMissingOnesDropped()
    {
        MainFixture f;
        std::vector<std::unique_ptr<test::TestRom>> roms;
        for (int i = 0; i < RecentFiles::maximum + 1; ++i) {
            roms.push_back(std::make_unique<test::TestRom>());
            QVERIFY(f.window->openRom(roms.back()->path()));
        }
        QStringList recent = RecentFiles::list();
        QCOMPARE(recent.size(), RecentFiles::maximum);
        QCOMPARE(recent.first(), roms.back()->path());
        QVERIFY(!recent.contains(roms.front()->path()));
        QVERIFY(f.window->openRom(roms[3]->path()));  // opened again: first, and only once
        recent = RecentFiles::list();
        QCOMPARE(recent.first(), roms[3]->path());
        QCOMPARE(recent.count(roms[3]->path()), 1);

        const QString gone = roms[5]->path();
        QFile::remove(gone);
        QMenu* menu = f.menu("menu_Recent");
        Q_EMIT menu->aboutToShow();
        const int row = int(RecentFiles::list().indexOf(gone));
        menu->actions().at(row)->trigger();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(QStringLiteral("no longer there")));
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
        request.batch.writeByte(0x100000, quint8(f.rom.byteAt(0x100000) + 1));
        request.what = QStringLiteral("Enemy 0");
        commitWrite(f.context, nullptr, request);
        QVERIFY2(checksum->text().startsWith(QStringLiteral("Checksum: wrong (stored ")), qPrintable(checksum->text()));
        QVERIFY(f.action("menu_Fix_Checksum")->isEnabled());
        f.action("menu_Fix_Checksum")->trigger();
        QCOMPARE(checksum->text(), QStringLiteral("Checksum: correct"));
        QCOMPARE(f.action("menu_Undo")->text(), QStringLiteral("Undo Save: Fix checksum"));
    }

    void patchAppliedToANewFileOrToTheOpenImage()
    {
        MainFixture f;
        test::TestRom modified;
        modified.setByte(0x100008, 0x42);
        modified.setByte(0x110000, 0x43);
        const QString patch = f.rom.tempPath(QStringLiteral("mod.bps"));
        createPatchFile(f.rom.path(), modified.path(), patch);
        f.window->openRom(f.rom.path());

        const QString out = f.rom.tempPath(QStringLiteral("patched.smc"));
        f.dialogs.openAnswers << patch;
        f.dialogs.saveAnswers << out;
        f.action("menu_Apply_Patch")->trigger();  // a new file; No to opening it
        QCOMPARE(test::readFile(out), modified.bytes());
        QCOMPARE(f.session.romPath, f.rom.path());
        QVERIFY(f.dialogs.questions.last().endsWith(QStringLiteral("Open the patched image now?")));

        f.dialogs.openAnswers << patch;
        f.dialogs.saveAnswers << f.rom.path();  // the open image itself: asked first, by name
        f.dialogs.questionAnswers << true;
        f.action("menu_Apply_Patch")->trigger();
        const QStringList asked = f.dialogs.questions.last().split(QLatin1Char('\n'));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0], QStringLiteral("Apply mod.bps to the open image? It changes:"));
        QVERIFY(asked[1].startsWith(QStringLiteral("Weapons / 0 ")));
        QVERIFY(asked[2].startsWith(QStringLiteral("Enemies / 0 ") + NameTables::instance().MonsterNames()[0] + QStringLiteral(" / HP: ")));
        QCOMPARE(f.rom.bytes(), modified.bytes());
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
        exportProject(edited.session(), dir);
        f.window->openRom(f.rom.path());
        const QByteArray before = f.rom.bytes();

        f.dialogs.folderAnswers << dir;  // No
        f.action("menu_Import_Project")->trigger();
        QVERIFY2(f.dialogs.questions.last().startsWith(QStringLiteral("Importing mod changes enemies: 1 record, 1 byte.")),
                 qPrintable(f.dialogs.questions.last()));
        QCOMPARE(f.rom.bytes(), before);

        f.dialogs.folderAnswers << dir;
        f.dialogs.questionAnswers << true;
        f.action("menu_Import_Project")->trigger();
        QCOMPARE(f.rom.byteAt(0x100008), 0x42);
        QCOMPARE(f.action("menu_Undo")->text(), QStringLiteral("Undo Save: Import mod"));
    }

    void halfWrittenSaveIsOfferedForCompletion()
    {
        MainFixture f;
        HistoryEntry entry;
        entry.number = 1;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.what = QStringLiteral("Enemy 0");
        entry.kind = QStringLiteral("save");
        entry.bytes = {{0x100008, f.rom.byteAt(0x100008), 0x11}, {0x100009, f.rom.byteAt(0x100009), 0x22}};
        appendHistoryEntry(historyPathFor(f.rom.path()), entry);
        f.rom.setByte(0x100008, 0x11);  // the machine stopped after the first byte
        f.dialogs.choiceAnswers.enqueue(0);  // Complete
        QVERIFY(f.window->openRom(f.rom.path()));
        QCOMPARE(f.dialogs.questions.size(), 1);
        QVERIFY(f.dialogs.questions.first().contains(QStringLiteral("entry 1, \"Enemy 0\"")));
        QCOMPARE(f.rom.byteAt(0x100009), 0x22);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
