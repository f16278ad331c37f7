/*
 * Turns the user's emulator command into a program and an argument list, finds a likely emulator
 * when asked, and starts it detached. detect() writes its command through quoted(), and
 * launchFor() later splits that text with QProcess::splitCommand, so the two must agree on
 * quoting. start() resolves the program and checks that it can run before launching it.
 */
#include "emulator/emulator_launcher.h"

#include "core/editor_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vantor {

namespace {

// Folders where distributions and RetroArch itself keep the SNES cores.
QStringList libretroCoreFolders()
{
    return {QDir::homePath() + QStringLiteral("/.config/retroarch/cores"),
            QStringLiteral("/usr/lib/x86_64-linux-gnu/libretro"), QStringLiteral("/usr/lib/aarch64-linux-gnu/libretro"),
            QStringLiteral("/usr/lib/libretro"), QStringLiteral("/usr/local/lib/libretro")};
}

QString snesCore()
{
    static const char* const cores[] = {"snes9x_libretro.so", "bsnes_libretro.so", "bsnes_mercury_balanced_libretro.so",
                                        "mesen-s_libretro.so"};
    // Folders are the outer loop, so any listed core in an earlier folder wins over a core listed
    // before it that sits in a later folder.
    for (const QString& folder : libretroCoreFolders()) {
        for (const char* core : cores) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(core);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return QString();
}

} // namespace

QString EmulatorLauncher::quoted(const QString& word)
{
    // A word with no blank and no quote comes back unchanged; a path such as /opt/my emu/run comes
    // back wrapped in double quotes.
    if (!word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('"')))
        return word;
    QString escaped = word;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));  // how splitCommand reads a quote inside quotes
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

EmulatorLauncher::Launch EmulatorLauncher::launchFor(const QString& command, const QString& imagePath)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        throw EditorError(QStringLiteral("No emulator is set: choose one in Options > Emulator."));
    // The first word is the program: "retroarch -L core.so %f" with image /tmp/a.sfc gives program
    // retroarch and the arguments -L, core.so and /tmp/a.sfc.
    Launch launch{words.takeFirst(), {}};
    bool placed = false;
    for (QString word : std::as_const(words)) {
        if (word.contains(QStringLiteral("%f"))) {
            // The path goes in after splitting, so blanks in it never split it, and a %f inside a
            // longer word such as --rom=%f is replaced in place.
            word.replace(QStringLiteral("%f"), imagePath);
            placed = true;
        }
        launch.arguments << word;
    }
    if (!placed)
        launch.arguments << imagePath;
    return launch;
}

QString EmulatorLauncher::detect(const QStringList& folders)
{
    // findExecutable searches PATH when folders is empty.
    const auto find = [&](const char* name) { return QStandardPaths::findExecutable(QLatin1String(name), folders); };
    // Programs that take a SNES image as their only argument.
    for (const char* name : {"mednafen", "bsnes", "higan", "snes9x-gtk", "snes9x", "zsnes"}) {
        const QString program = find(name);
        if (!program.isEmpty())
            return quoted(program) + QStringLiteral(" %f");
    }
    // RetroArch needs a SNES core named on its command line.
    const QString retroarch = find("retroarch");
    // The core search ignores folders and looks only in the fixed core folders.
    const QString core = snesCore();
    if (!retroarch.isEmpty() && !core.isEmpty())
        return quoted(retroarch) + QStringLiteral(" -L ") + quoted(core) + QStringLiteral(" %f");
    return QString();
}

void EmulatorLauncher::start(const Launch& launch)
{
    QString program = launch.program;
    // A bare name is looked up on PATH; anything with a slash, relative or absolute, is checked as
    // given.
    if (!program.contains(QLatin1Char('/'))) {
        program = QStandardPaths::findExecutable(launch.program);
        if (program.isEmpty()) {
            throw EditorError(QStringLiteral("The emulator \"%1\" was not found on PATH; set it in Options > Emulator.")
                                  .arg(launch.program));
        }
    }
    const QFileInfo file(program);
    if (!file.exists())
        throw EditorError(QStringLiteral("The emulator \"%1\" is not there; set it in Options > Emulator.").arg(program));
    if (!file.isFile() || !file.isExecutable())
        throw EditorError(QStringLiteral("The emulator \"%1\" is not a program that can be run.").arg(program));
    QProcess process;
    process.setProgram(program);
    process.setArguments(launch.arguments);
    // The emulator gets an empty standard input instead of the editor's.
    process.setStandardInputFile(QProcess::nullDevice());
    // Started detached, the emulator keeps running after this QProcess goes out of scope;
    // errorString says why a start failed.
    if (!process.startDetached())
        throw EditorError(QStringLiteral("The emulator \"%1\" could not be started: %2").arg(program, process.errorString()));
}

} // namespace vantor
