/*
 * Provides the info, make-demo and dump verbs. info prints the image's internal name, header
 * offset and file size. make-demo writes a synthetic image, with or without a copier header. dump
 * looks up a report builder by name in a freshly filled ReportRegistry. It refuses an OUT that
 * conflicts with the ROM path, then writes what the builder produces for the opened image.
 */
#include "app/cli_verbs.h"

#include "tables/demo_image.h"
#include "core/editor_error.h"
#include "core/output_path.h"
#include "core/report.h"
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/registration.h"

#include <QFileInfo>

namespace vantor {

namespace {

int info(const CliCall& call)
{
    RomSession session{call.args[0], 0};
    const QString name = readInternalName(session);
    call.out << name << '\n'
             << "Header offset: " << session.headerOffset << '\n'
             << "File size: " << QFileInfo(call.args[0]).size() << '\n';
    return 0;
}

int makeDemo(const CliCall& call)
{
    // --header is a flag with no value; isSet alone decides whether the demo gets a copier header.
    writeDemoImage(call.args[0], call.options.isSet(QStringLiteral("header")));
    call.out << "Wrote " << call.args[0] << '\n';
    return 0;
}

// Each call fills a new registry. dump and the registration of dump's help text each build their
// own.
ReportRegistry allReports()
{
    ReportRegistry reports;
    registerAllReports(reports);
    return reports;
}

int dump(const CliCall& call)
{
    const ReportRegistry reports = allReports();
    // The names are joined before the lookup so that an unknown report can be answered with the
    // whole list.
    const QString available = reports.names().join(QStringLiteral(", "));
    const ReportBuilder* builder = reports.find(call.args[0]);
    if (!builder)
        throw EditorError(QStringLiteral("unknown report '%1' (available: %2)").arg(call.args[0], available));
    // The ROM path is protected twice: checked before the image is opened, and passed again to
    // writeReportFile at the write.
    const QStringList protectedPaths{call.args[1]};
    checkOutputPath(call.args[2], protectedPaths);
    const RomSession session = openCliImage(call.args[1]);
    writeReportFile(call.args[2], (*builder)(session), protectedPaths);
    call.out << "Wrote " << call.args[2] << '\n';
    return 0;
}

} // namespace

void registerFoundationVerbs(CliVerbs& verbs)
{
    verbs.push_back({QStringLiteral("info"), QStringLiteral("ROM"),
                     QStringLiteral("internal name, header offset and size of an image"), QString(), {}, 1, 1, info});
    verbs.push_back({QStringLiteral("make-demo"), QStringLiteral("OUT [--header]"),
                     QStringLiteral("write a synthetic demo image"),
                     QStringLiteral("The demo image has plausible values in every table, so every window opens on it."),
                     {QCommandLineOption(QStringLiteral("header"), QStringLiteral("Add a 512-byte copier header."))},
                     1, 1, makeDemo});
    // The help text is built at registration from the same registry, so "dump --help" lists every
    // report name.
    verbs.push_back({QStringLiteral("dump"), QStringLiteral("REPORT ROM OUT"),
                     QStringLiteral("write a table report, as the editor's Dump does"),
                     QStringLiteral("Reports: %1.").arg(allReports().names().join(QStringLiteral(", "))),
                     {}, 3, 3, dump});
}

} // namespace vantor
