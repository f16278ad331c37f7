/*
 * Builds the "enemies" text report: each decoded enemy becomes a block of lines with its numbers,
 * the names of its items and spells from the name tables, and its flag bytes as lists of captions.
 * enemyReport gets every record from an image, or reads the image once from a session, and
 * enemyReportLines joins one enemyReportBlock per enemy in vector order. Each flag byte is paired
 * with its captions, looked up through enemyFlagGroups by member pointer, and those pairs are
 * flattened to text by enemyFlagList.
 */
#include "tables/enemy/enemy_report.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "core/report.h"

namespace vantor {

namespace {

// Linear search of the flag groups by member pointer. Only the thirteen flag fields of bytes
// 17..29 are passed from this file, and Q_UNREACHABLE declares that running past the loop cannot
// happen.
const EnemyFlagCaptions& captionsOf(quint8 EnemyRecord::*field)
{
    for (const EnemyFlagGroup& group : enemyFlagGroups()) {
        if (group.field == field)
            return *group.captions;
    }
    Q_UNREACHABLE();
}

// Gives the byte's current value with its captions, in the pair form that enemyFlagList takes.
std::pair<quint8, const EnemyFlagCaptions*> flags(const EnemyRecord& r, quint8 EnemyRecord::*field)
{
    return {r.*field, &captionsOf(field)};
}

} // namespace

// The value is range-checked before indexing, so a stored number the table has no row for, such as
// 70, comes back as "70 (no name)" and is not cut off.
QString specialtyEntryText(int value)
{
    const NameTable& names = NameTables::instance().specialtyNames();
    if (value >= 0 && value < names.size())
        return names[value];
    return QStringLiteral("%1 (no name)").arg(value);
}

// Bits are visited byte by byte from bit 0 up, and ", " follows every set bit except the one at
// the very last position. For one byte 0x81 this gives "c0, c7"; for 0x05 it gives "c0, c2, ". An
// empty vector gives an empty string.
QString enemyFlagList(const std::vector<std::pair<quint8, const EnemyFlagCaptions*>>& bytes)
{
    QString text;
    // Index of the group's final box across all bytes: three bytes give 23.
    const int last = int(bytes.size()) * 8 - 1;
    for (int b = 0; b < int(bytes.size()); ++b) {
        for (int bit = 0; bit < 8; ++bit) {
            if (!(bytes[b].first & (1u << bit)))
                continue;
            text += QLatin1String((*bytes[b].second)[bit]);
            if (b * 8 + bit != last)
                text += QLatin1String(", ");
        }
    }
    return text;
}

// The name tables are indexed by the stored bytes, and names.monsterNames() by n, so n must be the
// enemy's own number. Magic Mult is worked out from magic power and level at this point and never
// read from the record.
QStringList enemyReportBlock(const EnemyRecord& r, int n)
{
    const NameTables& names = NameTables::instance();
    const NameTable& items = names.itemNames();
    const NameTable& magic = names.magicNames();
    using R = EnemyRecord;

    QStringList lines;
    // Matches the count of lines appended below: 20 before the control commands, 4 commands, then
    // 22 more.
    lines.reserve(46);
    lines << QString()
          << QStringLiteral("Name: ") + names.monsterNames()[n]
          << QStringLiteral("Level: ") + QString::number(r.level)
          << QStringLiteral("Exp: ") + QString::number(r.exp)
          << QStringLiteral("Gil: ") + QString::number(r.gil)
          << QStringLiteral("Hp: ") + QString::number(r.hp)
          << QStringLiteral("Mp: ") + QString::number(r.mp)
          << QStringLiteral("Attack: ") + QString::number(r.attack)
          << QStringLiteral("Attack Mult: ") + QString::number(r.attackMultiplier)
          << QStringLiteral("Evade: ") + QString::number(r.evade)
          << QStringLiteral("Defense: ") + QString::number(r.defense)
          << QStringLiteral("Speed: ") + QString::number(r.speed)
          << QStringLiteral("Magic Power: ") + QString::number(r.magicPower)
          << QStringLiteral("Magic Mult: ") + QString::number(magicMultiplier(r.magicPower, r.level))
          << QStringLiteral("Magic Evade%: ") + QString::number(r.magicEvade)
          << QStringLiteral("Magic Defense: ") + QString::number(r.magicDefense)
          << QString()
          << QStringLiteral("Attack Index: (#") + upperHex(r.attackGfx) + QStringLiteral(") ")
                 + names.attackGfxNames()[r.attackGfx]
          << QString()
          << QStringLiteral("Control:");
    // All four control slots are listed, each through the magic names, whatever their value.
    for (quint8 command : r.controlCommands)
        lines << magic[command];
    lines << QString()
          << QStringLiteral("Drop (Always): ") + items[r.alwaysDrop]
          << QStringLiteral("Drop (Rare)  : ") + items[r.rareDrop]
          << QString()
          << QStringLiteral("Steal (Common): ") + items[r.commonSteal]
          << QStringLiteral("Steal (Rare)  : ") + items[r.rareSteal]
          << QString()
          << QStringLiteral("Release: ") + magic[r.releaseSpell]
          << QString()
          << QStringLiteral("Creature Type: ") + enemyFlagList({flags(r, &R::creatureType)})
          << QStringLiteral("Command Immunity: ") + enemyFlagList({flags(r, &R::commandImmunity)})
          << QStringLiteral("Can't Evade: ") + enemyFlagList({flags(r, &R::cantEvade)})
          << QStringLiteral("Elemental Immunity: ") + enemyFlagList({flags(r, &R::elementImmunity)})
          << QStringLiteral("Elemental Absorb: ") + enemyFlagList({flags(r, &R::elementAbsorb)})
          << QStringLiteral("Elemental Weakness: ") + enemyFlagList({flags(r, &R::elementWeakness)})
          << QStringLiteral("Status Immunity: ")
                 + enemyFlagList({flags(r, &R::statusImmunity1), flags(r, &R::statusImmunity2),
                             flags(r, &R::statusImmunity3)})
          << QStringLiteral("Initial Status: ")
                 + enemyFlagList({flags(r, &R::initialStatus1), flags(r, &R::initialStatus2),
                             flags(r, &R::initialStatus3), flags(r, &R::initialStatus4)})
          << QString()
          << QStringLiteral("Specialty Properties:")
          << QStringLiteral("      Name: ") + specialtyEntryText(r.specialtyName)
          << QStringLiteral("    Effect: ") + enemyFlagList({{r.specialtyFlags, &specialtyFlagCaptions()}})
          << QString(80, QLatin1Char('-'));
    return lines;
}

// The block index is the position in the vector, so the records must be in enemy order for each
// block to carry the right monster name.
QStringList enemyReportLines(const std::vector<EnemyRecord>& records)
{
    QStringList lines;
    // The capacity is an estimate of 46 lines per enemy, taken from enemyReportBlock.
    lines.reserve(qsizetype(records.size()) * 46);
    for (int n = 0; n < int(records.size()); ++n)
        lines += enemyReportBlock(records[n], n);
    return lines;
}

QStringList enemyReport(const ImageBytes& image)
{
    return enemyReportLines(EnemyRecord::decodeAll(image));
}

QStringList enemyReport(const RomSession& session)
{
    return enemyReport(ImageBytes::read(session));
}

} // namespace vantor
