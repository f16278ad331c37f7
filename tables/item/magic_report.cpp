/*
 * Builds the magic report. Each spell record becomes a ruled block listing the captions of its
 * checked flags and its numeric fields, and the whole-report functions decode the entire spell
 * table first and join one block per spell. The captions come from spell_record, so the window and
 * the report label the boxes alike.
 */
#include "tables/item/magic_report.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "core/report.h"
#include "tables/item/spell_record.h"

namespace vantor {

namespace {

// Adds one line, indented four spaces, for each checked box, using that box's caption. The
// captions list must have at least N entries, as the three spell lists (8, 8 and 4) do.
template <std::size_t N>
void addChecked(QStringList& lines, const std::array<bool, N>& boxes, const QStringList& captions)
{
    for (std::size_t k = 0; k < N; ++k) {
        if (boxes[k])
            lines << QStringLiteral("    ") + captions[int(k)];
    }
}

} // namespace

QStringList magicReportEntry(int spell, const QString& spellName, const QString& formulaName,
                             const SpellRecord& record)
{
    const QString ruler(49, QLatin1Char('-'));
    QStringList lines;
    lines << ruler << QStringLiteral(" %1) %2").arg(upperHex(spell), spellName) << ruler;
    lines << QStringLiteral("- Target");
    addChecked(lines, record.target, spellTargetCaptions());
    lines << QStringLiteral("- Attack Type");
    addChecked(lines, record.attackType, spellAttackTypeCaptions());
    lines << QStringLiteral("- Misc");
    addChecked(lines, record.misc, spellMiscCaptions());
    // The "Other" section lists the two flags and then the numbers; unshownBit is not printed.
    lines << QStringLiteral("- Other");
    if (record.cantReflect)
        lines << QStringLiteral("    Can't Reflect");
    if (record.cantAvoid)
        lines << QStringLiteral("    Can't Avoid");
    lines << QStringLiteral("    # of hits: ") + QString::number(record.hits)
          << QStringLiteral("    MP used: ") + QString::number(record.mp)
          << QStringLiteral("    Attack Formula: ") + formulaName
          << QStringLiteral("    Parameter 1: ") + QString::number(record.parameter1)
          << QStringLiteral("    Parameter 2: ") + QString::number(record.parameter2)
          << QStringLiteral("    Parameter 3: ") + QString::number(record.parameter3)
          << QString();
    return lines;
}

QStringList magicReportLines(const ImageBytes& image)
{
    // The whole table is decoded before any line is built, so an image that ends inside it fails
    // without a partial report. Each formula name is looked up by record.formula, which the layout
    // limits to 0..127.
    const std::vector<SpellRecord> spells = SpellRecord::decodeAll(image);
    const NameTables& names = NameTables::instance();
    QStringList lines;
    for (int spell = 0; spell < int(spells.size()); ++spell) {
        const SpellRecord& record = spells[size_t(spell)];
        lines += magicReportEntry(spell, names.magicNames()[spell], names.attackFormulaNames()[record.formula], record);
    }
    return lines;
}

QStringList magicReportLines(const RomSession& session)
{
    // Reads the image once and hands it to the overload that builds from image bytes.
    return magicReportLines(ImageBytes::read(session));
}

} // namespace vantor
