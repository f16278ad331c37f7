#include "core/editor_error.h"
#include "shell/form_about.h"
#include "shell/form_main.h"
#include "support/test_rom.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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
        about->close();
        QTRY_VERIFY(f.window->isVisible());
        QVERIFY(!f.session.isOpen());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
