/*
 * Maps the 128 twelve-byte weapon records of the item attribute table to WeaponRecord and back,
 * and holds the captions the editor shows for their flag boxes. One static layout, weaponLayout,
 * gives every field its byte, bits and range. decodeWeapon, decodeAll and readWeapon read through
 * that layout, and encode writes through it into a WriteBatch, so a field added there is read and
 * written alike. castModeFor and weaponCast read parameter 3 according to the special byte, and
 * statBonusText turns the low bits of the element byte into bonus text.
 */
#include "tables/item/weapon_record.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "tables/item/flag_bits.h"

namespace vantor {

// Built once on first call and then shared. Where one byte holds two fields, the masks do not
// overlap: 0x1F with bits 5..7 in byte 2, 0x3F with 0x40 and 0x80 in byte 4, and 0x7F with 0x80 in
// byte 6.
const RecordLayout<WeaponRecord>& weaponLayout()
{
    using R = WeaponRecord;
    static const RecordLayout<R> layout{
        layoutFlags("target", "Target", 0, 0, &R::target, weaponTargetCaptions()),
        layoutFlags("attackType", "Attack Type", 1, 0, &R::attackType, weaponAttackTypeCaptions()),
        layoutNumber("weaponType", "Weapon Type", 2, 0x1F, 0x1F, &R::weaponType),
        layoutFlags("misc", "Misc", 2, 5, &R::misc, weaponMiscCaptions()),
        layoutFlags("elementStats", "Element Stats", 3, 0, &R::elementStats, elementStatsCaptions()),
        layoutNumber("description", "Description", 4, 0x3F, 0x3F, &R::description),
        layoutFlag("doubleGripOk", "Double Grip Ok", 4, 0x40, &R::doubleGripOk),
        layoutFlag("doubleGripOnly", "Double Grip Only", 4, 0x80, &R::doubleGripOnly),
        layoutFlags("special", "Special", 5, 0, &R::special, weaponSpecialCaptions()),
        layoutNumber("usedAsItem", "Used As Item", 6, 0x7F, 0x7F, &R::usedAsItem),
        layoutFlag("breaksAfterUse", "Breaks After Use", 6, 0x80, &R::breaksAfterUse),
        layoutNumber("attackPower", "Attack Power", 7, 0xFF, 255, &R::attackPower),
        layoutNumber("damageFormula", "Damage Formula", 8, 0xFF, 255, &R::damageFormula),
        layoutNumber("parameter1", "Parameter 1", 9, 0xFF, 255, &R::parameter1),
        layoutNumber("parameter2", "Parameter 2", 10, 0xFF, 255, &R::parameter2),
        layoutNumber("parameter3", "Parameter 3", 11, 0xFF, 255, &R::parameter3),
    };
    return layout;
}

WeaponRecord decodeWeapon(const QByteArray& bytes)
{
    WeaponRecord record;
    decodeLayout(weaponLayout(), bytes, record);
    return record;
}

std::vector<WeaponRecord> WeaponRecord::decodeAll(const ImageBytes& image)
{
    std::vector<WeaponRecord> weapons;
    // Record k starts at tableOffset + 12·k, so weapon 3 is read from 0x110024 and the last, 127,
    // from 0x1105F4.
    weapons.reserve(count);
    for (int weapon = 0; weapon < count; ++weapon)
        weapons.push_back(decodeWeapon(image.mid(offset(weapon), size)));
    return weapons;
}

WeaponRecord readWeapon(const RomSession& session, int weapon)
{
    RomFile file(session);
    // Requires the image to reach the end of the whole table, offset(128) = 0x110600, not only the
    // requested record, before reading its 12 bytes; weapon is expected in 0..127.
    requireTable(file, QStringLiteral("weapon table"), WeaponRecord::offset(WeaponRecord::count));
    return decodeWeapon(file.readBytes(WeaponRecord::offset(weapon), WeaponRecord::size));
}

void encode(const WeaponRecord& record, int weapon, WriteBatch& batch)
{
    // Writes at the same offset decodeAll reads from, so weapon k's bytes land at 0x110000 + 12·k.
    encodeLayout(weaponLayout(), record, WeaponRecord::offset(weapon), batch);
}

CastMode castModeFor(quint8 weaponSpecial)
{
    // Only the whole-byte values 2, 8 and 12 mean spells, and 6 means abilities. Any other
    // combination of bits casts nothing, including one of these values with another bit added.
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
    // The special flags go back into their byte through bitValue before the choice, so the mode
    // depends on all eight boxes together; the number is parameter 3 unchanged.
    return {castModeFor(quint8(bitValue(record.special))), record.parameter3};
}

QString statBonusText(quint8 elementStats)
{
    static const char* const texts[] = {"+1", "+2", "+3", "+1/-1", "x(-1)", "+5/-5", "x(-5)", "+5"};
    // Only bits 0..2 index the eight texts and the upper bits are ignored: 0x0D gives index 5 and
    // so "+5/-5".
    return QString::fromLatin1(texts[elementStats & 0x07]);
}

const QStringList& weaponTargetCaptions()
{
    // Each caption list is a static built on its first call and returned by reference; entry k
    // captions bit k.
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

// The bit 0 caption is read from the item name table on the first call and kept afterwards, so
// whatever that table holds then stays the caption.
const QStringList& weaponSpecialCaptions()
{
    // Bit 0 is named after the rod whose effect it marks.
    static const QStringList captions = {
        NameTables::instance().itemNames()[96], QStringLiteral("FX instead of attack"),
        QStringLiteral("Magic Sword OK"),       QStringLiteral("FX after attack"),
        QStringLiteral("Not used?"),            QStringLiteral("Initiative"),
        QStringLiteral("Knife Parry"),          QStringLiteral("Sword Parry"),
    };
    return captions;
}

const QStringList& elementStatsCaptions()
{
    // A change here relabels the element boxes of both weapons and armour, since both take this
    // list.
    static const QStringList captions = {
        QStringLiteral("Fire / *"),        QStringLiteral("Ice / *"),
        QStringLiteral("Lightning / *"),   QStringLiteral("Poison / Mg Power"),
        QStringLiteral("Holy / Vitality"), QStringLiteral("Earth / Speed"),
        QStringLiteral("Wind / Strength"), QStringLiteral("[Stats Up]"),
    };
    return captions;
}

} // namespace vantor
