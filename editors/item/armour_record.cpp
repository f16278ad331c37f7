/*
 * Converts an armour record between its 12 bytes and ArmourRecord fields, and provides the
 * captions for each flag bit. Decoding splits flag bytes into bits and turns number bytes into
 * decimal text. Encoding checks each value and queues the bytes into a WriteBatch in the same
 * order as decoding. Caption lists are function statics built on their first call.
 */
#include "editors/item/armour_record.h"

#include "catalogue/name_table.h"
#include "core/conversions.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/flag_bits.h"

namespace vantor {

ArmourRecord decodeArmour(const QByteArray& bytes)
{
    // Indices 0 to 11 are read, so bytes must hold a whole record.
    const auto at = [&](int index) { return quint8(bytes.at(index)); };
    ArmourRecord record;
    record.type = bitsOf<8>(at(0));
    record.weight = QString::number(at(1));
    record.usedBy = bitsOf<8>(at(2));
    record.elementStats = bitsOf<8>(at(3));
    // Byte 4 packs the description index into bits 0 to 5 and two flags into bits 6 and 7. For
    // example, 0xC5 gives description 5 with both flags set.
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
    // The check covers the end of the whole table, offset(count), before one record is read.
    requireTable(file, QStringLiteral("armour table"), ArmourRecord::offset(ArmourRecord::count));
    return decodeArmour(file.readBytes(ArmourRecord::offset(armour), ArmourRecord::size));
}

void encodeArmour(const ArmourRecord& record, int armour, WriteBatch& batch)
{
    // Each number field is bounded by 255 and named by its caption for an error. The order of
    // entries must match decodeArmour's indices.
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
    // The record is queued byte by byte from its start offset; nothing is written until the batch
    // is committed.
    for (int i = 0; i < ArmourRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
}

namespace {

// Our own reading of the bits the game uses without a documented meaning, in bit order; the
// remaining bits of those bytes are "Not used?".
QStringList guessedThenNotUsed(QStringList captions)
{
    // Pads the list to one caption per bit. Four element guesses, for example, are followed by
    // four "Not used?" entries.
    while (captions.size() < 8)
        captions << QStringLiteral("Not used?");
    return captions;
}

} // namespace

const QStringList& armourTypeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Accessory"), QStringLiteral("Bodywear"),  QStringLiteral("Headgear"),  QStringLiteral("Shield"),
        QStringLiteral("Not used?"), QStringLiteral("Not used?"), QStringLiteral("Not used?"), QStringLiteral("Not used?"),
    };
    return captions;
}

const QStringList& armourUsedByCaptions()
{
    // One bit per playable character, in their order.
    static const QStringList captions =
        guessedThenNotUsed(NameTables::instance().CharacterNames().rows().mid(0, 5));
    return captions;
}

const QStringList& armourDescriptionFlagCaptions()
{
    static const QStringList captions = {QStringLiteral("Not used?"), QStringLiteral("Not used?")};
    return captions;
}

const QStringList& armourSpecialtyCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Catch Up"),         QStringLiteral("Become Undead"),     QStringLiteral("Sword Dance Up"),
        QStringLiteral("Half MP (Battle)"), QStringLiteral("Steal Up"),          QStringLiteral("Brawl Up"),
        QStringLiteral("Physical Evade Up"), QStringLiteral("Magical Evade Up"),
    };
    return captions;
}

const QStringList& armourElementDefenseCaptions()
{
    static const QStringList captions = guessedThenNotUsed(
        {QStringLiteral("Fire?"), QStringLiteral("Ice?"), QStringLiteral("Lightning?"), QStringLiteral("Poison?")});
    return captions;
}

const QStringList& armourStatusDefenseCaptions()
{
    static const QStringList captions =
        guessedThenNotUsed({QStringLiteral("Darkness?"), QStringLiteral("Zombie?"), QStringLiteral("Poison?"),
                            QStringLiteral("Float?"), QStringLiteral("Mini?")});
    return captions;
}

} // namespace vantor
