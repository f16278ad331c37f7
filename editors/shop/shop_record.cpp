/*
 * Converts shop records between bytes and ShopRecord: the first byte holds the type in its low
 * seven bits and the discount in its top bit, and each following byte holds one slot's goods
 * number. Reads throw EditorError on a bad shop number or a short record, while writes go into a
 * WriteBatch at the same offsets the reads use.
 */
#include "editors/shop/shop_record.h"

#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

ShopRecord decodeShopRecord(const QByteArray& record)
{
    if (record.size() < shopRecordSize)
        throw EditorError(QStringLiteral("A shop record needs %1 bytes, %2 were read.")
                              .arg(shopRecordSize).arg(record.size()));
    ShopRecord shop;
    const int type = quint8(record.at(0));
    shop.type = type & 0x7F;
    // discount keeps the bit itself, 0x80 or 0, not 1: byte 0x85 gives type 5 with discount 0x80,
    // and encoding treats any nonzero discount as set.
    shop.discount = type & 0x80;
    for (int k = 0; k < shopSlotCount; ++k)
        shop.goods[k] = quint8(record.at(1 + k));
    return shop;
}

ShopRecord readShopRecord(const RomSession& session, int shop)
{
    if (shop < 0 || shop >= shopCount)
        throw EditorError(QStringLiteral("There is no shop %1 (0..%2).").arg(shop).arg(shopCount - 1));
    RomFile file(session);
    requireTable(file, QStringLiteral("shop table"), shopRecordOffset(shopCount));
    return decodeShopRecord(file.readBytes(shopRecordOffset(shop), shopRecordSize));
}

std::array<ShopRecord, shopCount> readAllShops(const RomSession& session)
{
    // One read covers the whole table; if it comes back short, the size check in decodeShopRecord
    // throws at the first incomplete record.
    const QByteArray table = readRom(session, shopTableOffset, qint64(shopRecordSize) * shopCount);
    std::array<ShopRecord, shopCount> shops;
    for (int shop = 0; shop < shopCount; ++shop)
        shops[shop] = decodeShopRecord(table.mid(qsizetype(shopRecordSize) * shop, shopRecordSize));
    return shops;
}

void encodeShopRecord(const ShopRecord& record, int shop, WriteBatch& batch)
{
    const qint64 base = shopRecordOffset(shop);
    batch.writeByte(base, quint8((record.type & 0x7F) | (record.discount ? 0x80 : 0)));
    for (int k = 0; k < shopSlotCount; ++k)
        batch.writeByte(base + 1 + k, quint8(record.goods[k]));
}

} // namespace vantor
