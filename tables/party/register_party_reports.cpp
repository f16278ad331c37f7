#include "core/report_registry.h"
#include "tables/party/level_report.h"
#include "tables/party/party_report.h"
#include "tables/registration.h"

namespace vantor {

void registerPartyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("party"), [](const RomSession& session) { return partyReport(session); });
    reports.add(QStringLiteral("levels"), [](const RomSession& session) { return levelReport(session); });
}

} // namespace vantor
