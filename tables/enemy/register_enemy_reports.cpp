/*
 * Registers the two enemy reports, each with a generator that works on image bytes and a check on
 * the file that the stretch the report reads is present. The check for the AI report spans the
 * script area up to a bound that depends on the file's size.
 */
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_ai_report.h"
#include "tables/enemy/enemy_record.h"
#include "tables/enemy/enemy_report.h"
#include "tables/registration.h"

namespace vantor {

void registerEnemyReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("enemies"), [](const ImageBytes& image) { return enemyReport(image); },
                requireEnemyTables);
    reports.add(QStringLiteral("ai"), [](const ImageBytes& image) { return enemyAiReport(image); },
                [](const RomFile& file) {
                    // The stretch the viewer's scan reads.
                    const qint64 end = qBound(aiScriptAreaEnd, file.romSize(), aiScriptScanLimit);
                    // qBound makes the checked end at least aiScriptAreaEnd and at most
                    // aiScriptScanLimit, and in between it is the file's own size.
                    file.checkRange(aiScriptAreaStart, end - aiScriptAreaStart, "read");
                });
}

} // namespace vantor
