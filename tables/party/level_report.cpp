/*
 * Turns the level tables into report text, one block per level giving its number, base HP, base MP
 * and experience. Rows come from the LevelRecords decoded from an image or from an edited
 * LevelTable, and both paths feed levelReportLines.
 */
#include "tables/party/level_report.h"

#include "core/image_bytes.h"
#include "tables/party/level_table.h"

namespace vantor {

namespace {

QString aligned(qint64 value)
{
    // Without truncation, rightJustified only pads: 42 becomes six spaces then 42, and a
    // nine-digit number stays nine characters.
    return QString::number(value).rightJustified(8, QLatin1Char(' '));
}

} // namespace

QStringList levelReportLines(const QList<LevelReportRow>& rows)
{
    QStringList lines;
    // Four labelled lines and one blank line per row.
    lines.reserve(5 * rows.size());
    for (const LevelReportRow& row : rows) {
        lines << QStringLiteral("Level: ") + aligned(row.level) << QStringLiteral("   Hp: ") + aligned(row.baseHp)
              << QStringLiteral("   Mp: ") + aligned(row.baseMp)
              << QStringLiteral("  Exp: ") + aligned(row.experience) << QString();
    }
    return lines;
}

QList<LevelReportRow> levelReportRows(const LevelTable& table)
{
    QList<LevelReportRow> rows;
    rows.reserve(levelCount);
    // Level numbers start at 1, so array index 0 is level 1 and index 98 is level 99.
    for (int i = 0; i < levelCount; ++i)
        rows.append({i + 1, table.baseHp[i], table.baseMp[i], table.experience[i]});
    return rows;
}

QStringList levelReport(const ImageBytes& image)
{
    const std::vector<LevelRecord> levels = LevelRecord::decodeAll(image);
    QList<LevelReportRow> rows;
    rows.reserve(qsizetype(levels.size()));
    // decodeAll returns levelCount entries, and each entry's position becomes its level number as
    // in levelReportRows.
    for (int i = 0; i < int(levels.size()); ++i)
        rows.append({i + 1, levels[size_t(i)].baseHp, levels[size_t(i)].baseMp, levels[size_t(i)].experience});
    return levelReportLines(rows);
}

QStringList levelReport(const RomSession& session)
{
    return levelReport(ImageBytes::read(session));
}

} // namespace vantor
