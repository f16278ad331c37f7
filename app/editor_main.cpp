#include "catalogue/picture_lists.h"
#include "core/editor_context.h"
#include "shell/form_main.h"
#include "widgets/qt_dialogs.h"
#include "widgets/window_registry.h"
#include "editors/registration.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor Editor"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(VANTOR_VERSION_MAJOR)
                                            .arg(VANTOR_VERSION_MINOR)
                                            .arg(VANTOR_VERSION_PATCH));
    QApplication::setWindowIcon(QPixmap::fromImage(vantor::Pictures::instance().appIcon()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the data tables of a Vantor ROM image."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("rom"), QStringLiteral("ROM image (.smc) to open at start."),
                                 QStringLiteral("[ROM.smc]"));
    parser.process(app);

    vantor::RomSession session;
    vantor::QtDialogs dialogs;
    vantor::EditorContext context{session, dialogs, {}};
    vantor::WindowRegistry windows;
    vantor::registerAllWindows(windows);

    vantor::form_Main window(context, windows);
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openRom(parser.positionalArguments().constFirst());
    return app.exec();
}
