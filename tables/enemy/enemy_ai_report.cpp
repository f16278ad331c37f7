#include "tables/enemy/enemy_ai_report.h"

#include "catalogue/name_table.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"

namespace vantor {

QStringList EnemyAiReport(const RomSession& session, const AiScriptIndex& index)
{
    const NameTable& monsters = NameTables::instance().MonsterNames();
    RomFile file(session);
    QStringList lines;
    for (int e = 0; e < enemyCount; ++e) {
        lines << QStringLiteral("Name: ") + monsters[e] + QStringLiteral(" [# ") + upperHex(e) + QLatin1Char(']')
              << QString();
        const int script = aiScriptForEnemy(e);
        const QStringList bytes = aiScriptLines(readAiScript(file, index, script));
        lines += bytes.mid(1);
        if (index.isCut(script))
            lines << aiScriptCutNote(index);
        lines << QString();
    }
    return lines;
}

QStringList EnemyAiReport(const RomSession& session)
{
    return EnemyAiReport(session, BuildAiScriptIndex(session));
}

} // namespace vantor
