/*
 * Handles the 32 eight-byte usable-item records at 0x110A80 the same way as the armour table: one
 * layout drives decoding, whole-table reading, single reads and encoding. Three caption lists
 * label the boxes of the three flag bytes.
 */
#include "tables/item/item_record.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"

namespace vantor {

const RecordLayout<ItemRecord>& itemLayout()
{
    using R = ItemRecord;
    // Bytes 3 and 4 each hold a number beside flags. Byte 3 splits into description (mask 0x3F),
    // notUsed (0x40) and cantBeReflected (0x80). Byte 4 splits into damageFormula (0x7F) and
    // cantAvoid (0x80), so damageFormula is at most 127.
    static const RecordLayout<R> layout{
        layoutFlags("target", "Target", 0, 0, &R::target, itemTargetCaptions()),
        layoutFlags("attackType", "Attack Type", 1, 0, &R::attackType, itemAttackTypeCaptions()),
        layoutFlags("restrictions", "Restrictions", 2, 0, &R::restrictions, itemRestrictionCaptions()),
        layoutNumber("description", "Description", 3, 0x3F, 0x3F, &R::description),
        layoutFlag("notUsed", "Not Used", 3, 0x40, &R::notUsed),
        layoutFlag("cantBeReflected", "Cant Be Reflected", 3, 0x80, &R::cantBeReflected),
        layoutNumber("damageFormula", "Damage Formula", 4, 0x7F, 0x7F, &R::damageFormula),
        layoutFlag("cantAvoid", "Cant Avoid", 4, 0x80, &R::cantAvoid),
        layoutNumber("parameter1", "Parameter 1", 5, 0xFF, 255, &R::parameter1),
        layoutNumber("parameter2", "Parameter 2", 6, 0xFF, 255, &R::parameter2),
        layoutNumber("parameter3", "Parameter 3", 7, 0xFF, 255, &R::parameter3),
    };
    return layout;
}

ItemRecord decodeItem(const QByteArray& bytes)
{
    ItemRecord record;
    decodeLayout(itemLayout(), bytes, record);
    return record;
}

std::vector<ItemRecord> ItemRecord::decodeAll(const ImageBytes& image)
{
    std::vector<ItemRecord> items;
    items.reserve(count);
    for (int u = 0; u < count; ++u)
        items.push_back(decodeItem(image.mid(offset(u), size)));
    return items;
}

ItemRecord readItem(const RomSession& session, int item)
{
    RomFile file(session);
    // Checks the whole table before any single record is read. The table ends at 0x110A80 + 8 × 32
    // = 0x110B80, which is where the spell table begins.
    requireTable(file, QStringLiteral("usable item table"), ItemRecord::offset(ItemRecord::count));
    return decodeItem(file.readBytes(ItemRecord::offset(item), ItemRecord::size));
}

void encode(const ItemRecord& record, int item, WriteBatch& batch)
{
    // Usable item 5, for example, starts at 0x110A80 + 5 × 8 = 0x110AA8.
    encodeLayout(itemLayout(), record, ItemRecord::offset(item), batch);
}

const QStringList& itemTargetCaptions()
{
    // Eight captions, bit 0 first, one for each box of target.
    static const QStringList captions = {
        QStringLiteral("Not used?"),       QStringLiteral("Not used?"),
        QStringLiteral("Roulette?"),       QStringLiteral("Target Enemy"),
        QStringLiteral("Side Selectable"), QStringLiteral("Target Selectable"),
        QStringLiteral("Hits all targets"), QStringLiteral("Multi-target (Opt.)"),
    };
    return captions;
}

const QStringList& itemAttackTypeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Blue?"),   QStringLiteral("White?"), QStringLiteral("Black?"),  QStringLiteral("Dimen?"),
        QStringLiteral("Summon?"), QStringLiteral("Song?"),  QStringLiteral("Aerial?"), QStringLiteral("Physical?"),
    };
    return captions;
}

// Bit 3's caption is item name 250 (usable item index 26) followed by a question mark. The list is
// a function-local static, so this name is fixed at the first call.
const QStringList& itemRestrictionCaptions()
{
    // Bit 3 is named after the summoning item it was first seen on.
    static const QStringList captions = {
        QStringLiteral("Not used?"),   QStringLiteral("Can't Mix"),
        QStringLiteral("Not used?"),   NameTables::instance().itemNames()[250] + QLatin1Char('?'),
        QStringLiteral("Can't Drink"), QStringLiteral("Can't use in battle"),
        QStringLiteral("Can't Throw"), QStringLiteral("Not used?"),
    };
    return captions;
}

} // namespace vantor
