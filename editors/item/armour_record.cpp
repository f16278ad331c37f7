#include "editors/item/armour_record.h"

#include "core/conversions.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/flag_bits.h"

namespace vantor {

ArmourRecord decodeArmour(const QByteArray& bytes)
{
    const auto at = [&](int index) { return quint8(bytes.at(index)); };
    ArmourRecord record;
    record.type = bitsOf<8>(at(0));
    record.weight = QString::number(at(1));
    record.usedBy = bitsOf<8>(at(2));
    record.elementStats = bitsOf<8>(at(3));
    record.description = at(4) & 0x3F;
    record.descriptionFlags = bitsOf<2>(at(4), 6);
    record.specialty = bitsOf<8>(at(5));
    record.evade = QString::number(at(6));
    record.defense = QString::number(at(7));
    record.magicEvade = QString::number(at(8));
    record.magicDefense = QString::number(at(9));
    record.elementDefense = bitsOf<8>(at(10));
    record.statusDefense = bitsOf<8>(at(11));
    return record;
}

ArmourRecord readArmour(const RomSession& session, int armour)
{
    RomFile file(session);
    requireTable(file, QStringLiteral("armour table"), ArmourRecord::offset(ArmourRecord::count));
    return decodeArmour(file.readBytes(ArmourRecord::offset(armour), ArmourRecord::size));
}

void encodeArmour(const ArmourRecord& record, int armour, WriteBatch& batch)
{
    const std::array<quint8, ArmourRecord::size> bytes = {
        FlagByte(record.type),
        quint8(FieldFromText(record.weight, 255, QStringLiteral("Weight"))),
        FlagByte(record.usedBy),
        FlagByte(record.elementStats),
        quint8((SelectorByte(record.description, QStringLiteral("Description")) & 0x3F)
               | bitValue(record.descriptionFlags, 6)),
        FlagByte(record.specialty),
        quint8(FieldFromText(record.evade, 255, QStringLiteral("Evade %"))),
        quint8(FieldFromText(record.defense, 255, QStringLiteral("Defense"))),
        quint8(FieldFromText(record.magicEvade, 255, QStringLiteral("Magic Evade"))),
        quint8(FieldFromText(record.magicDefense, 255, QStringLiteral("Magic Defense"))),
        FlagByte(record.elementDefense),
        FlagByte(record.statusDefense),
    };
    const qint64 base = ArmourRecord::offset(armour);
    for (int i = 0; i < ArmourRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
}

} // namespace vantor
