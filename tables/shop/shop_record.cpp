/*
 * Decodes and encodes the 65 nine-byte shop records through one layout. Each record is a type
 * byte, with the type in its low seven bits and the discount in the top bit, followed by eight
 * goods bytes. readShopRecord checks the shop index and the file size before fetching one shop,
 * while decodeAll slices every shop from an image.
 */
#include "tables/shop/shop_record.h"

#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

const RecordLayout<ShopRecord>& shopLayout()
{
    using R = ShopRecord;
    static const RecordLayout<R> layout{
        layoutNumber("type", "Type", 0, 0x7F, 0x7F, &R::type),
        layoutFlag("discount", "Discount", 0, 0x80, &R::discount),
        layoutList("goods", "Goods", 1, 255, &R::goods),
    };
    return layout;
}

ShopRecord decodeShopRecord(const QByteArray& record)
{
    if (record.size() < shopRecordSize)
        throw EditorError(QStringLiteral("A shop record needs %1 bytes, %2 were read.")
                              .arg(shopRecordSize).arg(record.size()));
    ShopRecord shop;
    decodeLayout(shopLayout(), record, shop);
    return shop;
}

ShopRecord readShopRecord(const RomSession& session, int shop)
{
    // Valid shops are 0..64; a bad index throws before the file is opened.
    if (shop < 0 || shop >= shopCount)
        throw EditorError(QStringLiteral("There is no shop %1 (0..%2).").arg(shop).arg(shopCount - 1));
    RomFile file(session);
    // shopRecordOffset(65) is just past the last record, so the whole table must be present even
    // to read one shop.
    requireTable(file, QStringLiteral("shop table"), shopRecordOffset(shopCount));
    return decodeShopRecord(file.readBytes(shopRecordOffset(shop), shopRecordSize));
}

std::vector<ShopRecord> ShopRecord::decodeAll(const ImageBytes& image)
{
    std::vector<ShopRecord> shops;
    shops.reserve(shopCount);
    for (int shop = 0; shop < shopCount; ++shop)
        shops.push_back(decodeShopRecord(image.mid(shopRecordOffset(shop), shopRecordSize)));
    return shops;
}

void encode(const ShopRecord& record, int shop, WriteBatch& batch)
{
    // Nine bytes from the shop's start; shop 2, for example, starts at shopTableOffset + 18.
    encodeLayout(shopLayout(), record, shopRecordOffset(shop), batch);
}

} // namespace vantor
