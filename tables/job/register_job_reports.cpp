/*
 * Registers the "jobs" report: a builder that turns the image into the job report, and a check
 * that the file reaches jobTables::end.
 */
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/job/job_record.h"
#include "tables/job/job_report.h"
#include "tables/registration.h"

namespace vantor {

void registerJobReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("jobs"), [](const ImageBytes& image) { return jobReport(image); },
                [](const RomFile& file) { requireTable(file, QStringLiteral("job table"), jobTables::end); });
}

} // namespace vantor
