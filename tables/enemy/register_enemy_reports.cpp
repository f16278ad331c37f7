#include "core/report_registry.h"
#include "tables/enemy/enemy_ai_report.h"
#include "tables/enemy/enemy_report.h"
#include "tables/registration.h"

namespace vantor {

void registerEnemyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("enemies"), [](const ImageBytes& image) { return EnemyReport(image); });
    reports.add(QStringLiteral("ai"), [](const ImageBytes& image) { return EnemyAiReport(image); });
}

} // namespace vantor
