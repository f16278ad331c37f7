#include "core/report_registry.h"
#include "tables/job/job_report.h"
#include "tables/registration.h"

namespace vantor {

void registerJobReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("jobs"), [](const ImageBytes& image) { return jobReport(image); });
}

} // namespace vantor
