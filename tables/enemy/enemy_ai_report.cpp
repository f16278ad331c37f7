#include "tables/enemy/enemy_ai_report.h"

#include "catalogue/name_table.h"
#include "core/report.h"
#include "core/image_bytes.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"

namespace vantor {

namespace {

// Through the given index rather than AiScriptRecord::decodeAll: the viewer keeps the index it
// built when it opened, and decodeAll leaves out a script that was cut short, which the report lists.
QByteArray scriptBytes(const ImageBytes& image, const AiScriptIndex& index, int k)
{
    const qint64 length = index.scriptLength(k);
    return length > 0 ? image.mid(index.entry(k), length) : QByteArray();
}

} // namespace

QStringList enemyAiReport(const ImageBytes& image, const AiScriptIndex& index)
{
    const NameTable& monsters = NameTables::instance().monsterNames();
    QStringList lines;
    for (int e = 0; e < enemyCount; ++e) {
        lines << QStringLiteral("Name: ") + monsters[e] + QStringLiteral(" [# ") + upperHex(e) + QLatin1Char(']')
              << QString();
        const int script = aiScriptForEnemy(e);
        const QStringList bytes = aiScriptLines(scriptBytes(image, index, script));
        lines += bytes.mid(1);
        if (index.isCut(script))
            lines << aiScriptCutNote(index);
        lines << QString();
    }
    return lines;
}

QStringList enemyAiReport(const ImageBytes& image)
{
    // As the viewer scans when it opens: up to the scan limit, or the image's end past the area.
    const qint64 end = qBound(aiScriptAreaEnd, image.size(), aiScriptScanLimit);
    return enemyAiReport(image, scanAiScripts(image.mid(aiScriptAreaStart, end - aiScriptAreaStart)));
}

QStringList enemyAiReport(const RomSession& session, const AiScriptIndex& index)
{
    return enemyAiReport(ImageBytes::read(session), index);
}

QStringList enemyAiReport(const RomSession& session)
{
    return enemyAiReport(ImageBytes::read(session));
}

} // namespace vantor
