/*
 * Starts the graphical editor. A throwaway QCoreApplication parses the command line first, so
 * --help and --version answer and exit before a display is needed. The real QApplication is then
 * built and every window is registered. After that the program either saves a screenshot of each
 * window and quits, or shows the main window, opens the ROM given on the command line, and runs
 * the event loop.
 */
#include "catalogue/picture_lists.h"
#include "core/editor_context.h"
#include "core/editor_error.h"
#include "editors/registration.h"
#include "shell/form_main.h"
#include "shell/screenshots.h"
#include "widgets/qt_dialogs.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace {

void nameTheProgram()
{
    // Called once for the probe and again after QApplication is built, so --version and the
    // running program report the same name and version.
    QCoreApplication::setApplicationName(QStringLiteral("Vantor Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(VANTOR_VERSION_MAJOR)
                                                .arg(VANTOR_VERSION_MINOR)
                                                .arg(VANTOR_VERSION_PATCH));
}

struct EditorOptions {
    QString rom;
    QString screenshots;
};

// --help and --version answer (and exit) here, before anything needs a display.
EditorOptions readOptions(int argc, char* argv[])
{
    // The probe is destroyed when this function returns, which lets main build its QApplication
    // afterwards.
    QCoreApplication probe(argc, argv);
    nameTheProgram();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the data tables of a Vantor ROM image."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Save a picture of every window, shown on a demo image, into <dir> and quit."),
        QStringLiteral("dir"));
    parser.addOption(screenshots);
    parser.addPositionalArgument(QStringLiteral("rom"), QStringLiteral("ROM image (.smc) to open at start."),
                                 QStringLiteral("[ROM.smc]"));
    // process() prints help or version and exits there when asked, and also exits on options it
    // does not know.
    parser.process(probe);
    // value(0) on an empty list gives an empty string, which main reads as "no ROM to open".
    return {parser.positionalArguments().value(0), parser.value(screenshots)};
}

// The offscreen platform warns about every window's size hints; nothing is wrong.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    // Every other message still goes to Qt's default output.
    qt_message_output(type, context, message);
}

int saveScreenshots(const vantor::WindowRegistry& windows, const QString& directory)
{
    try {
        for (const QString& path : vantor::takeScreenshots(windows, directory))
            std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return 0;
    } catch (const vantor::EditorError& error) {
        std::fprintf(stderr, "vantor-editor: %s\n", qPrintable(error.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const EditorOptions options = readOptions(argc, argv);
    // Screenshots need no screen; a platform chosen by the caller still wins.
    if (!options.screenshots.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietOffscreen);
    }

    QApplication app(argc, argv);
    nameTheProgram();
    QApplication::setWindowIcon(QPixmap::fromImage(vantor::Pictures::instance().appIcon()));

    vantor::WindowRegistry windows;
    vantor::registerAllWindows(windows);
    // Screenshot runs return before any session or main window exists.
    if (!options.screenshots.isEmpty())
        return saveScreenshots(windows, options.screenshots);

    vantor::RomSession session;
    vantor::QtDialogs dialogs;
    // The context ties the empty session and the Qt dialogs together for the main window; its
    // third member is left default.
    vantor::EditorContext context{session, dialogs, {}};
    vantor::form_Main window(context, windows);
    window.show();
    // The ROM is opened only after the window is shown.
    if (!options.rom.isEmpty())
        window.openRom(options.rom);
    return app.exec();
}
