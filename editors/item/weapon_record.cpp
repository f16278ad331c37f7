/*
 * Converts weapon table records to and from WeaponRecord and works out values the weapon tab
 * shows. decodeWeapon splits packed bytes into flags, selector indexes and text fields.
 * readAllWeapons reads the whole table in one call, while readWeapon checks the table against the
 * file and reads one record. encodeWeapon converts every field before appending any byte to the
 * WriteBatch. castModeFor and weaponCast decide from the special byte whether parameter 3 names a
 * spell, an ability or nothing, and the caption lists name the flag bits, bit 0 first.
 */
#include "editors/item/weapon_record.h"

#include "catalogue/name_table.h"
#include "core/conversions.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/flag_bits.h"

namespace vantor {

namespace {

quint8 at(const QByteArray& bytes, int index)
{
    return quint8(bytes.at(index));
}

} // namespace

WeaponRecord decodeWeapon(const QByteArray& bytes)
{
    WeaponRecord record;
    record.target = bitsOf<8>(at(bytes, 0));
    record.attackType = bitsOf<8>(at(bytes, 1));
    // Byte 2 packs the weapon type in bits 0..4 and three misc flags in bits 5..7; bytes 4 and 6
    // likewise share their top bits with flags.
    record.weaponType = at(bytes, 2) & 0x1F;
    record.misc = bitsOf<3>(at(bytes, 2), 5);
    record.elementStats = bitsOf<8>(at(bytes, 3));
    record.description = at(bytes, 4) & 0x3F;
    record.doubleGripOk = at(bytes, 4) & 0x40;
    record.doubleGripOnly = at(bytes, 4) & 0x80;
    record.special = bitsOf<8>(at(bytes, 5));
    record.usedAsItem = QString::number(at(bytes, 6) & 0x7F);
    record.breaksAfterUse = at(bytes, 6) & 0x80;
    record.attackPower = QString::number(at(bytes, 7));
    record.damageFormula = QString::number(at(bytes, 8));
    record.parameter1 = QString::number(at(bytes, 9));
    record.parameter2 = QString::number(at(bytes, 10));
    record.parameter3 = QString::number(at(bytes, 11));
    return record;
}

std::vector<WeaponRecord> readAllWeapons(const RomSession& session)
{
    const QByteArray table = readRom(session, WeaponRecord::tableOffset, qint64(WeaponRecord::size) * WeaponRecord::count);
    std::vector<WeaponRecord> weapons;
    weapons.reserve(WeaponRecord::count);
    for (int weapon = 0; weapon < WeaponRecord::count; ++weapon)
        weapons.push_back(decodeWeapon(table.mid(qsizetype(WeaponRecord::size) * weapon, WeaponRecord::size)));
    return weapons;
}

WeaponRecord readWeapon(const RomSession& session, int weapon)
{
    RomFile file(session);
    requireTable(file, QStringLiteral("weapon table"), WeaponRecord::offset(WeaponRecord::count));
    return decodeWeapon(file.readBytes(WeaponRecord::offset(weapon), WeaponRecord::size));
}

void encodeWeapon(const WeaponRecord& record, int weapon, WriteBatch& batch)
{
    // Bit 7 of byte 6 is "Breaks after use"; the number beside it has the other seven bits.
    const int usedAsItem = FieldFromText(record.usedAsItem, 127, QStringLiteral("Used as Item"));
    // Every byte is converted before the loop below writes any, so a conversion error leaves the
    // batch unchanged.
    const std::array<quint8, WeaponRecord::size> bytes = {
        FlagByte(record.target),
        FlagByte(record.attackType),
        quint8(SelectorByte(record.weaponType, QStringLiteral("Weapon Type")) + bitValue(record.misc, 5)),
        FlagByte(record.elementStats),
        quint8((SelectorByte(record.description, QStringLiteral("Description")) & 0x3F)
               | (record.doubleGripOk ? 0x40 : 0) | (record.doubleGripOnly ? 0x80 : 0)),
        FlagByte(record.special),
        quint8(usedAsItem | (record.breaksAfterUse ? 0x80 : 0)),
        quint8(FieldFromText(record.attackPower, 255, QStringLiteral("Attack Power"))),
        quint8(FieldFromText(record.damageFormula, 255, QStringLiteral("Damage Formula"))),
        quint8(FieldFromText(record.parameter1, 255, QStringLiteral("Parameter 1"))),
        quint8(FieldFromText(record.parameter2, 255, QStringLiteral("Parameter 2"))),
        quint8(FieldFromText(record.parameter3, 255, QStringLiteral("Parameter 3"))),
    };
    const qint64 base = WeaponRecord::offset(weapon);
    for (int i = 0; i < WeaponRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
}

CastMode castModeFor(quint8 weaponSpecial)
{
    // The whole special byte is compared, not single bits. 2 (bit 1 alone), 8 (bit 3 alone) and 12
    // (bits 2 and 3) cast spells, and 6 (bits 1 and 2) casts abilities. Adding any other bit, such
    // as 0x40 to 2, gives 66 and so Nothing.
    switch (weaponSpecial) {
    case 2: case 8: case 12:
        return CastMode::Spells;
    case 6:
        return CastMode::Abilities;
    default:
        return CastMode::Nothing;
    }
}

WeaponCast weaponCast(const WeaponRecord& record)
{
    // QString::toInt gives 0 for text that is not a number, so such a parameter 3 yields entry 0.
    return {castModeFor(quint8(bitValue(record.special))), record.parameter3.toInt()};
}

QString StatBonusText(quint8 elementStats)
{
    static const char* const texts[] = {"+1", "+2", "+3", "+1/-1", "x(-1)", "+5/-5", "x(-5)", "+5"};
    // Only bits 0..2 pick the text: an element/stats byte of 0x0D has low bits 5 and gives
    // "+5/-5".
    return QString::fromLatin1(texts[elementStats & 0x07]);
}

const QStringList& weaponTargetCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Not used?"),       QStringLiteral("Not used?"),
        QStringLiteral("Roulette"),        QStringLiteral("Target Enemy"),
        QStringLiteral("Side Selectable"), QStringLiteral("Target Selectable"),
        QStringLiteral("Hits all targets"), QStringLiteral("Multi-target (Opt.)"),
    };
    return captions;
}

const QStringList& weaponAttackTypeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Blue"),   QStringLiteral("White"), QStringLiteral("Black"),  QStringLiteral("Dimen"),
        QStringLiteral("Summon"), QStringLiteral("Song"),  QStringLiteral("Aerial"), QStringLiteral("Physical"),
    };
    return captions;
}

const QStringList& weaponMiscCaptions()
{
    static const QStringList captions = {QStringLiteral("Not Used?"), QStringLiteral("Can't Throw"),
                                         QStringLiteral("Not Used?")};
    return captions;
}

// The list is built on the first call, so the item name for bit 0 is read from the name table
// once, and later renames do not reach it.
const QStringList& weaponSpecialCaptions()
{
    // Bit 0 is named after the rod whose effect it marks.
    static const QStringList captions = {
        NameTables::instance().ItemNames()[96], QStringLiteral("FX instead of attack"),
        QStringLiteral("Magic Sword OK"),       QStringLiteral("FX after attack"),
        QStringLiteral("Not used?"),            QStringLiteral("Initiative"),
        QStringLiteral("Knife Parry"),          QStringLiteral("Sword Parry"),
    };
    return captions;
}

const QStringList& elementStatsCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Fire / *"),        QStringLiteral("Ice / *"),
        QStringLiteral("Lightning / *"),   QStringLiteral("Poison / Mg Power"),
        QStringLiteral("Holy / Vitality"), QStringLiteral("Earth / Speed"),
        QStringLiteral("Wind / Strength"), QStringLiteral("[Stats Up]"),
    };
    return captions;
}

} // namespace vantor
