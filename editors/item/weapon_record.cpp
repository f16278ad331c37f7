#include "editors/item/weapon_record.h"

#include "catalogue/name_table.h"
#include "core/conversions.h"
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

void encodeWeapon(const WeaponRecord& record, int weapon, WriteBatch& batch)
{
    const QString usedAsItemField = QStringLiteral("Used as Item");
    // The break flag is added before the number is reduced: a used-as-item number of 128
    // or more sets bit 7 itself, exactly as the byte has always been composed.
    const qint64 usedAsItem = WholeNumberFromText(record.usedAsItem, usedAsItemField)
                              + (record.breaksAfterUse ? 128 : 0);
    if (usedAsItem % 256 < 0) {
        throw ConversionError(QStringLiteral("%1: %2 is negative").arg(usedAsItemField, record.usedAsItem.trimmed()));
    }

    const std::array<quint8, WeaponRecord::size> bytes = {
        FlagByte(record.target),
        FlagByte(record.attackType),
        quint8(SelectorByte(record.weaponType, QStringLiteral("Weapon Type")) + bitValue(record.misc, 5)),
        FlagByte(record.elementStats),
        quint8((SelectorByte(record.description, QStringLiteral("Description")) & 0x3F)
               | (record.doubleGripOk ? 0x40 : 0) | (record.doubleGripOnly ? 0x80 : 0)),
        FlagByte(record.special),
        quint8(usedAsItem % 256),
        ByteFromText(record.attackPower, QStringLiteral("Attack Power")),
        ByteFromText(record.damageFormula, QStringLiteral("Damage Formula")),
        ByteFromText(record.parameter1, QStringLiteral("Parameter 1")),
        ByteFromText(record.parameter2, QStringLiteral("Parameter 2")),
        ByteFromText(record.parameter3, QStringLiteral("Parameter 3")),
    };
    const qint64 base = WeaponRecord::offset(weapon);
    for (int i = 0; i < WeaponRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
}

CastMode castModeFor(quint8 weaponSpecial)
{
    switch (weaponSpecial) {
    case 2: case 8: case 12:
        return CastMode::Spells;
    case 6:
        return CastMode::Abilities;
    default:
        return CastMode::Nothing;
    }
}

QString StatBonusText(quint8 elementStats)
{
    static const char* const texts[] = {"+1", "+2", "+3", "+1/-1", "x(-1)", "+5/-5", "x(-5)", "+5"};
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
