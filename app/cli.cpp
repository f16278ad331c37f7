#include "app/cli.h"

#include "core/demo_image.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "editors/registration.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace vantor {

namespace {

int info(const QStringList& args, QTextStream& out)
{
    if (args.size() != 1)
        throw EditorError(QStringLiteral("usage: vantor-cli info ROM"));
    RomSession session{args[0], 0};
    const QString name = ReadInternalName(session);
    out << name << '\n'
        << "Header offset: " << session.headerOffset << '\n'
        << "File size: " << QFileInfo(args[0]).size() << '\n';
    return 0;
}

int makeDemo(const QStringList& args, bool header, QTextStream& out)
{
    if (args.size() != 1)
        throw EditorError(QStringLiteral("usage: vantor-cli make-demo OUT.smc [--header]"));
    writeDemoImage(args[0], header);
    out << "Wrote " << args[0] << '\n';
    return 0;
}

int dump(const QStringList& args, QTextStream& out)
{
    ReportRegistry reports;
    registerAllReports(reports);
    const QString available = reports.names().isEmpty() ? QStringLiteral("none yet")
                                                        : reports.names().join(QStringLiteral(", "));
    if (args.size() != 3)
        throw EditorError(QStringLiteral("usage: vantor-cli dump REPORT ROM OUT (reports: %1)").arg(available));
    const ReportBuilder* builder = reports.find(args[0]);
    if (!builder)
        throw EditorError(QStringLiteral("unknown report '%1' (available: %2)").arg(args[0], available));
    RomSession session{args[1], 0};
    ReadInternalName(session);  // sets the header offset exactly as opening it in the editor does
    writeReportFile(args[2], (*builder)(session));
    out << "Wrote " << args[2] << '\n';
    return 0;
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Vantor Editor command-line tool.\n\n"
        "Commands:\n"
        "  info ROM                  internal name, header offset and size of an image\n"
        "  make-demo OUT [--header]  write a synthetic demo image\n"
        "  dump REPORT ROM OUT       write a table report, as the editor's Dump does"));
    parser.addHelpOption();
    const QCommandLineOption header(QStringLiteral("header"), QStringLiteral("make-demo: add a 512-byte copier header."));
    parser.addOption(header);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("info, make-demo or dump"));
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        err << "no command given; try --help\n";
        return 2;
    }
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("info"))
            return info(args, out);
        if (command == QLatin1String("make-demo"))
            return makeDemo(args, parser.isSet(header), out);
        if (command == QLatin1String("dump"))
            return dump(args, out);
        err << "unknown command '" << command << "'; try --help\n";
        return 2;
    } catch (const EditorError& error) {
        err << error.message() << '\n';
        return 1;
    }
}

} // namespace vantor
