#include "core/report_registry.h"
#include "tables/enemy/enemy_ai_report.h"
#include "tables/enemy/enemy_report.h"
#include "tables/registration.h"

namespace vantor {

void registerEnemyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("enemies"), [](const RomSession& session) { return EnemyReport(session); });
    reports.add(QStringLiteral("ai"), [](const RomSession& session) { return EnemyAiReport(session); });
}

} // namespace vantor
