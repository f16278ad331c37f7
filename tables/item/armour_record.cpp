/*
 * Describes the 96-record, 12-byte armour table once, as a RecordLayout, and sends decoding,
 * whole-table reading, single-record reading and encoding through that one layout, so each field's
 * position is set in one place. The caption functions give the labels for each flag byte's boxes,
 * and the layout ties them to fields when it is first built. Record a starts 12 × a bytes past
 * tableOffset, for both reading and writing.
 */
#include "tables/item/armour_record.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "tables/item/weapon_record.h"

namespace vantor {

// Built once, on the first call, as a function-local static. Byte 4 is split in two: description
// takes the bits under mask 0x3F (bits 0..5), and descriptionFlags takes the two bits starting at
// bit 6.
const RecordLayout<ArmourRecord>& armourLayout()
{
    using R = ArmourRecord;
    static const RecordLayout<R> layout{
        layoutFlags("type", "Type", 0, 0, &R::type, armourTypeCaptions()),
        layoutNumber("weight", "Weight", 1, 0xFF, 255, &R::weight),
        layoutFlags("usedBy", "Used By", 2, 0, &R::usedBy, armourUsedByCaptions()),
        layoutFlags("elementStats", "Element Stats", 3, 0, &R::elementStats, elementStatsCaptions()),
        layoutNumber("description", "Description", 4, 0x3F, 0x3F, &R::description),
        layoutFlags("descriptionFlags", "Description Flags", 4, 6, &R::descriptionFlags,
                    armourDescriptionFlagCaptions()),
        layoutFlags("specialty", "Specialty", 5, 0, &R::specialty, armourSpecialtyCaptions()),
        layoutNumber("evade", "Evade", 6, 0xFF, 255, &R::evade),
        layoutNumber("defense", "Defense", 7, 0xFF, 255, &R::defense),
        layoutNumber("magicEvade", "Magic Evade", 8, 0xFF, 255, &R::magicEvade),
        layoutNumber("magicDefense", "Magic Defense", 9, 0xFF, 255, &R::magicDefense),
        layoutFlags("elementDefense", "Element Defense", 10, 0, &R::elementDefense, armourElementDefenseCaptions()),
        layoutFlags("statusDefense", "Status Defense", 11, 0, &R::statusDefense, armourStatusDefenseCaptions()),
    };
    return layout;
}

ArmourRecord decodeArmour(const QByteArray& bytes)
{
    ArmourRecord record;
    decodeLayout(armourLayout(), bytes, record);
    return record;
}

std::vector<ArmourRecord> ArmourRecord::decodeAll(const ImageBytes& image)
{
    std::vector<ArmourRecord> armour;
    armour.reserve(count);
    for (int a = 0; a < count; ++a)
        armour.push_back(decodeArmour(image.mid(offset(a), size)));
    return armour;
}

ArmourRecord readArmour(const RomSession& session, int armour)
{
    RomFile file(session);
    // The end passed is that of the whole table, 0x110600 + 12 × 96 = 0x110A80, which is where the
    // usable item table starts. An image cut short anywhere in the table therefore fails, even
    // when the chosen record lies inside it.
    requireTable(file, QStringLiteral("armour table"), ArmourRecord::offset(ArmourRecord::count));
    return decodeArmour(file.readBytes(ArmourRecord::offset(armour), ArmourRecord::size));
}

void encode(const ArmourRecord& record, int armour, WriteBatch& batch)
{
    // Armour index 3, for example, is written starting at 0x110600 + 3 × 12 = 0x110624.
    encodeLayout(armourLayout(), record, ArmourRecord::offset(armour), batch);
}

namespace {

// Our own reading of the bits the game uses without a documented meaning, in bit order; the
// remaining bits of those bytes are "Not used?".
QStringList guessedThenNotUsed(QStringList captions)
{
    // Pads to exactly eight captions, one per bit of a flag byte. A list that already has eight or
    // more comes back unchanged.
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

// The first five character names label bits 0..4 and the padding fills bits 5..7 with "Not used?".
// If fewer than five names exist, the padding still makes eight. The list is copied once, on the
// first call, so later changes to the name table do not reach it.
const QStringList& armourUsedByCaptions()
{
    // One bit per playable character, in their order.
    static const QStringList captions =
        guessedThenNotUsed(NameTables::instance().characterNames().rows().mid(0, 5));
    return captions;
}

const QStringList& armourDescriptionFlagCaptions()
{
    // Two entries, matching the two boxes of descriptionFlags for bits 6 and 7 of byte 4.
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
    // Four guessed meanings for bits 0..3, then padding for bits 4..7.
    static const QStringList captions = guessedThenNotUsed(
        {QStringLiteral("Fire?"), QStringLiteral("Ice?"), QStringLiteral("Lightning?"), QStringLiteral("Poison?")});
    return captions;
}

const QStringList& armourStatusDefenseCaptions()
{
    // Five guessed meanings for bits 0..4, then padding for bits 5..7.
    static const QStringList captions =
        guessedThenNotUsed({QStringLiteral("Darkness?"), QStringLiteral("Zombie?"), QStringLiteral("Poison?"),
                            QStringLiteral("Float?"), QStringLiteral("Mini?")});
    return captions;
}

} // namespace vantor
