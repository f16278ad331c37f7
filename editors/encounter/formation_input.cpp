/*
 * Turns the encounter window's typed formation into a FormationRecord, checking each field in
 * order and stopping at the first one that cannot be stored, then hands the encoded record to
 * applyBatch; encodeGroup builds the write batch for one group's formation numbers.
 */
#include "editors/encounter/formation_input.h"

#include "catalogue/name_table.h"
#include "core/conversions.h"
#include "core/image_write.h"

namespace vantor {

namespace {

// Names the monster from the name table when the table has an entry for it, otherwise by number
// alone; used only inside error messages.
QString monsterLabel(int monster)
{
    const NameTable& names = NameTables::instance().monsterNames();
    return monster < names.size() ? QStringLiteral("monster %1 (%2)").arg(monster).arg(names[monster])
                                  : QStringLiteral("monster %1").arg(monster);
}

// Converts one slot's text to a monster number; throws ConversionError when it is outside 0 to
// monsterCount - 1 or when the boss flag puts it in the other half.
int slotMonster(const QString& text, int slot, bool boss)
{
    const QString field = slotName(slot);
    const qint64 monster = wholeNumberFromText(text, field);
    if (monster < 0 || monster >= monsterCount)
        throw ConversionError(QStringLiteral("%1: there is no monster %2").arg(field).arg(monster));
    // The stored byte keeps only 8 bits; the boss flag alone says which half it meant.
    if (!formationCanHold(int(monster), boss)) {
        throw ConversionError(
            boss ? QStringLiteral("%1: a boss formation cannot hold %2; it holds monsters %3 to %4 only.")
                       .arg(field, monsterLabel(int(monster))).arg(bossLowLimit).arg(monsterCount - 1)
                 : QStringLiteral("%1: an ordinary formation cannot hold %2; it holds monsters 0 to 255 only "
                                  "(tick \"Boss Battle formation\" for monsters from 256 on).")
                       .arg(field, monsterLabel(int(monster))));
    }
    return int(monster);
}

} // namespace

FormationRecord formationFromInput(const FormationInput& input)
{
    FormationRecord formation;
    formation.visualFx = input.visualFx;
    // The chance has seven bits; bit 7 is set for a chance of 0 and for nothing else.
    const int escape = fieldFromText(input.escape, 127, QStringLiteral("Escape%"));
    // A typed 0 becomes 0x80; 1 to 127 are stored as they are, so 25 gives 0x19.
    formation.escape = escape == 0 ? 0x80 : quint8(escape);
    const LayoutField<FormationRecord>& abp = layoutField(formationFrontLayout(), "abp");
    formation.abp = quint8(fieldFromText(input.abp, int(abp.maximum), QString::fromUtf8(abp.label)));
    formation.visibleFlags = input.visibleFlags;
    formation.paletteFlags1 = input.paletteFlags1;
    formation.paletteFlags2 = input.paletteFlags2;
    formation.musicFlags = input.musicFlags;
    formation.battleFlags = input.battleFlags;
    // Read only after the flag bytes are copied in, since isBoss looks at the record's own flags.
    const bool boss = formation.isBoss();
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        const int monster = slotMonster(input.monsters[slot], slot, boss);
        formation.monsterNumbers[slot] = monster;
        // Only the low byte is stored: monster 300 keeps 44, and the boss flag supplies the rest.
        formation.monsterLow[slot] = quint8(monster % 256);
        // Each coordinate is one nibble of the position byte.
        const int x = fieldFromText(input.x[slot], 15, slotName(slot) + QStringLiteral(" X"));
        const int y = fieldFromText(input.y[slot], 15, slotName(slot) + QStringLiteral(" Y"));
        formation.positions[slot] = {x, y};
    }
    return formation;
}

void saveFormation(const RomSession& session, int number, const FormationInput& input)
{
    applyBatch(session, encodeFormation(number, formationFromInput(input)), QStringLiteral("Formation %1").arg(number));
}

WriteBatch encodeGroup(int group, const std::array<QString, groupFormationCount>& numbers)
{
    // Each formation number is a 16-bit word after the group's base, so slot 2 goes to base + 4.
    const qint64 base = encounterGroupOffset(group);
    WriteBatch batch;
    for (int slot = 0; slot < groupFormationCount; ++slot)
        writeWord(batch, base + 2 * slot, numbers[slot], groupFormationField(group, slot));
    return batch;
}

} // namespace vantor
