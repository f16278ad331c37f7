#include "core/report_registry.h"
#include "tables/party/level_report.h"
#include "tables/party/party_report.h"
#include "tables/registration.h"

namespace vantor {

void registerPartyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("party"), [](const ImageBytes& image) { return partyReport(image); });
    reports.add(QStringLiteral("levels"), [](const ImageBytes& image) { return levelReport(image); });
}

} // namespace vantor
