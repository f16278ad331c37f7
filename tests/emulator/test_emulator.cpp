/*
 * Checks EmulatorLauncher, which turns a command string and an image path into a program and its
 * arguments, detects a known emulator in given folders, and starts it. It also checks the Run
 * Emulator action and the Options window that use it. A fake emulator script records each argument
 * it receives, so the tests can see the exact words passed. The folder and image names hold shell
 * characters that must arrive as plain text. Runs through the main window cover the
 * unsaved-changes question with its Cancel, Discard and Save answers, and the errors shown when no
 * emulator is set or can be found.
 */
#include "core/editor_error.h"
#include "core/preferences.h"
#include "editors/registration.h"
#include "emulator/emulator_launcher.h"
#include "emulator/form_emulator.h"
#include "shell/form_main.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
using test::child;
using Launch = EmulatorLauncher::Launch;

// Lets Launch values be used as a QTest data column.
Q_DECLARE_METATYPE(Launch)

namespace {

// A name a shell would act on: blanks, quotes, a command substitution and a separator.
const QString hostileName = QStringLiteral("my rom; $(touch hacked) 'x' \"y\".smc");

// An executable script `name` in `folder` that writes each argument it is given on a line of
// args.txt beside it.
QString fakeEmulator(const QString& folder, const QString& name)
{
    // mkpath creates the folder and any parents it lacks.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The script writes to args.txt.part and then renames it, so a test polling args.txt never
    // reads a half-written list.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt.part\"\n"
                 "mv \"$(dirname \"$0\")/args.txt.part\" \"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    // Owner execute permission lets the script be started directly as a program.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

// Returns an empty list while args.txt does not exist, which means the emulator has not run yet.
// SkipEmptyParts drops the empty piece after the final newline.
QStringList recordedArguments(const QString& folder)
{
    QFile file(folder + QStringLiteral("/args.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct MainFixture {
    test::TestRom rom;
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    std::unique_ptr<form_Main> window;
    QString folder;  // the fake emulator's, with blanks and shell characters in its name
    QString image;

    MainFixture()
    {
        // Clearing the store keeps an emulator command left by an earlier test from applying here.
        preferences::store().clear();
        folder = rom.tempPath(QStringLiteral("emu $(touch hacked) dir"));
        const QString emulator = fakeEmulator(folder, QStringLiteral("fake emu;ls"));
        // Quoting keeps the blanks and semicolon in the script's path inside one word, and %f
        // marks where the image goes.
        preferences::setEmulatorCommand(EmulatorLauncher::quoted(emulator) + QStringLiteral(" --fullscreen %f"));
        image = rom.tempPath(hostileName);
        // The test ROM is copied under the hostile name, and that copy is the file the main window
        // opens.
        QFile::copy(rom.path(), image);
        registerAllWindows(windows);
        window = std::make_unique<form_Main>(context, windows);
        window->show();
        window->openRom(image);
    }
    // Triggers the menu action the way a user would.
    void runEmulator() { child<QAction>(window.get(), QStringLiteral("menu_Run_Emulator"))->trigger(); }
};

} // namespace

class TestEmulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCommandIsSplitOnceAndTheImageTakesThePlaceOfPercentF_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Launch>("expected");
        const QString image = QStringLiteral("/roms/a b;c.smc");
        QTest::newRow("program and image") << "mednafen %f" << Launch{"mednafen", {image}};
        // Without %f, the image is appended as the last argument.
        QTest::newRow("no %f: the image last") << "snes9x -fullscreen" << Launch{"snes9x", {"-fullscreen", image}};
        QTest::newRow("quoted words with blanks")
            << "\"/opt/my emu/retroarch\" -L \"/cores/snes 9x.so\" %f" << Launch{"/opt/my emu/retroarch", {"-L", "/cores/snes 9x.so", image}};
        // %f is replaced even in the middle of a word.
        QTest::newRow("inside an argument") << "emu --rom=%f --mute" << Launch{"emu", {"--rom=" + image, "--mute"}};
        // No shell is involved, so ";" and "~" reach the program as literal arguments.
        QTest::newRow("shell characters stay plain words") << "emu ; rm -rf ~ %f" << Launch{"emu", {";", "rm", "-rf", "~", image}};
    }

    void theCommandIsSplitOnceAndTheImageTakesThePlaceOfPercentF()
    {
        QFETCH(QString, command);
        QFETCH(Launch, expected);
        const Launch launch = EmulatorLauncher::launchFor(command, QStringLiteral("/roms/a b;c.smc"));
        QCOMPARE(launch.program, expected.program);
        QCOMPARE(launch.arguments, expected.arguments);
        // A detected path with a blank or a quote comes back whole.
        const QString odd = QStringLiteral("/opt/my \"best\" emu");
        // quoted and launchFor must round-trip a path that holds blanks and quotes.
        QCOMPARE(EmulatorLauncher::launchFor(EmulatorLauncher::quoted(odd) + QStringLiteral(" %f"), QStringLiteral("x")).program, odd);
        // A command made only of blanks has no program and throws EditorError.
        QVERIFY_THROWS_EXCEPTION(EditorError, EmulatorLauncher::launchFor(QStringLiteral("   "), QStringLiteral("x")));
    }

    void detectFindsTheFirstKnownEmulatorOnThePath()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("bin dir"));
        // A folder with no known emulator gives an empty string.
        QCOMPARE(EmulatorLauncher::detect({dir.path()}), QString());
        fakeEmulator(folder, QStringLiteral("snes9x"));
        const QString bsnes = fakeEmulator(folder, QStringLiteral("bsnes"));
        fakeEmulator(folder, QStringLiteral("notanemulator"));
        // The folder name has a blank, so the found path comes back quoted and followed by %f.
        QCOMPARE(EmulatorLauncher::detect({folder}), QLatin1Char('"') + bsnes + QStringLiteral("\" %f"));
    }

    void aFailureToStartSaysWhy()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("not a program"));
        // An empty file with no execute permission.
        QFile(plain).open(QIODevice::WriteOnly);
        const struct {
            Launch launch;
            const char* says;
        } cases[] = {
            {{QStringLiteral("no-such-emulator-here"), {}}, "was not found on PATH"},
            {{dir.filePath(QStringLiteral("gone/emu")), {}}, "is not there"},
            {{plain, {}}, "is not a program that can be run"},
        };
        // Every case must throw; QFAIL is reached only if start returned normally.
        for (const auto& c : cases) {
            try {
                EmulatorLauncher::start(c.launch);
                QFAIL("started");
            } catch (const EditorError& error) {
                QVERIFY2(error.message().contains(QLatin1String(c.says)), qPrintable(error.message()));
            }
        }
    }

    void runInEmulatorPassesTheImageAsOneArgument()
    {
        MainFixture f;
        const QByteArray before = test::readFile(f.image);
        f.runEmulator();
        QVERIFY(f.dialogs.errors.isEmpty());
        // QTRY_COMPARE polls because the emulator runs on its own. The image path must arrive as
        // one argument after --fullscreen.
        QTRY_COMPARE(recordedArguments(f.folder), (QStringList{QStringLiteral("--fullscreen"), f.image}));
        // No "hacked" file in either folder shows that the $(touch hacked) in the names was never
        // run by a shell.
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("hacked"))));
        QVERIFY(!QFile::exists(f.rom.tempPath(QStringLiteral("hacked"))));
        QCOMPARE(test::readFile(f.image), before);  // the editor writes nothing for this
        QCOMPARE(child<QAction>(f.window.get(), QStringLiteral("menu_Run_Emulator"))->shortcut(), QKeySequence(Qt::Key_F5));
    }

    void unsavedChangesAreAskedAbout()
    {
        MainFixture f;
        child<QAction>(f.window.get(), QStringLiteral("menu_Shop"))->trigger();
        // openWindow gives the Shop editor that the menu entry opened.
        QWidget* shop = f.window->openWindow();
        QVERIFY(shop);
        // F5 reaches the main window's entry from the editor too.
        QVERIFY(shop->actions().contains(child<QAction>(f.window.get(), QStringLiteral("menu_Run_Emulator"))));
        auto* slot = child<QLineEdit>(shop, QStringLiteral("txtShop(0)"));
        slot->selectAll();
        // Typing into the slot marks the editor modified, which is what makes the launch ask
        // first.
        QTest::keyClicks(slot, QStringLiteral("7"));
        QVERIFY(shop->isWindowModified());
        const QByteArray before = test::readFile(f.image);

        // Scripted answers are used in order: 2 cancels, 1 discards, 0 saves.
        f.dialogs.choiceAnswers.enqueue(2);  // Cancel
        f.runEmulator();
        QCOMPARE(f.dialogs.questions.size(), 1);
        QVERIFY(f.dialogs.questions.first().contains(QStringLiteral("unsaved changes")));
        // The wait gives a process that started by mistake time to write args.txt.
        QTest::qWait(200);
        QVERIFY(recordedArguments(f.folder).isEmpty());

        f.dialogs.choiceAnswers.enqueue(1);  // Discard: started on the file as it is
        f.runEmulator();
        QTRY_VERIFY(!recordedArguments(f.folder).isEmpty());
        QCOMPARE(test::readFile(f.image), before);
        QVERIFY(shop->isWindowModified());  // the edit is still there to save

        // Removing the record makes the next check see only the next run's arguments.
        QFile::remove(f.folder + QStringLiteral("/args.txt"));
        f.dialogs.choiceAnswers.enqueue(0);  // Save, then start
        f.runEmulator();
        QTRY_VERIFY(!recordedArguments(f.folder).isEmpty());
        // After Save, the image holds the typed 7 before the emulator starts.
        QCOMPARE(quint8(test::readFile(f.image).at(0x112D40 + 1)), quint8(7));
        QVERIFY(!shop->isWindowModified());
        // Each of the three runs asked once.
        QCOMPARE(f.dialogs.questions.size(), 3);
    }

    void aMissingEmulatorIsReported()
    {
        MainFixture f;
        preferences::setEmulatorCommand(QStringLiteral("\"/nowhere/at all/emu\" %f"));
        f.runEmulator();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains(QStringLiteral("/nowhere/at all/emu")));
        // An empty command reports that no emulator is set and points to the Options window.
        preferences::setEmulatorCommand(QString());
        f.runEmulator();
        QCOMPARE(f.dialogs.errors.last(), QStringLiteral("No emulator is set: choose one in Options > Emulator."));
    }

    void optionsDetectFillsTheCommandAndOkKeepsIt()
    {
        preferences::store().clear();
        QTemporaryDir dir;
        test::ScriptedDialogs dialogs;
        const QByteArray path = qgetenv("PATH");
        // PATH points at an empty folder, so detection cannot find any installed emulator.
        qputenv("PATH", dir.path().toLocal8Bit());
        {
            // The block ends the window's life before PATH is restored and a new window is opened.
            form_Emulator window(dialogs);
            child<QPushButton>(window, QStringLiteral("cmdDetect"))->click();
            QCOMPARE(dialogs.notices.size(), 1);
            QVERIFY(dialogs.notices.first().startsWith(QStringLiteral("No emulator was found")));

            const QString mednafen = fakeEmulator(dir.path(), QStringLiteral("mednafen"));
            child<QPushButton>(window, QStringLiteral("cmdDetect"))->click();
            // Detect fills the command box with the found path and %f.
            QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtCommand"))->text(), mednafen + QStringLiteral(" %f"));
            child<QPushButton>(window, QStringLiteral("cmdOK"))->click();
            // OK stores the command box's text in the preferences.
            QCOMPARE(preferences::emulatorCommand(), mednafen + QStringLiteral(" %f"));
        }
        qputenv("PATH", path);
        form_Emulator again(dialogs);
        // A new window starts from the stored command.
        QCOMPARE(child<QLineEdit>(again, QStringLiteral("txtCommand"))->text(), preferences::emulatorCommand());
    }
};

QTEST_MAIN(TestEmulator)
#include "test_emulator.moc"
