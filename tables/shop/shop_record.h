#pragma once

#include "core/image_bytes.h"
#include "core/record_layout.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace vantor {

struct RomSession;

constexpr qint64 shopTableOffset = 0x112D40;
constexpr int shopRecordSize = 9;
constexpr int shopCount = 65;
constexpr int shopSlotCount = 8;
constexpr int shopTypeCount = 8;  // 0 "Magic", 1..7 the item shops

// One shop: its type, whether it sells at a discount, and the eight goods on its shelf.
struct ShopRecord {
    int type = 0;  // the type byte's low 7 bits; a game type is 0..7
    bool discount = false;
    std::array<int, shopSlotCount> goods{};  // spell numbers for magic shops, item numbers otherwise

    bool operator==(const ShopRecord&) const = default;

    // All 65 shops.
    static std::vector<ShopRecord> decodeAll(const ImageBytes& image);
};

// The type byte (type in bits 0..6, discount in bit 7), then the goods of slots 1 to 8. A type
// above 7 has no button in the window, which keeps it; it still takes the 7 bits it is stored in.
const RecordLayout<ShopRecord>& shopLayout();

constexpr qint64 shopRecordOffset(int shop)
{
    return shopTableOffset + qint64(shopRecordSize) * shop;
}

// Only types 1..7 sell items; type 0 and the types without a button list spells.
constexpr bool shopSellsMagic(int type)
{
    return type == 0 || type >= shopTypeCount;
}

ShopRecord decodeShopRecord(const QByteArray& record);
ShopRecord readShopRecord(const RomSession& session, int shop);

// The type byte, then slots 1 to 8.
void encode(const ShopRecord& record, int shop, WriteBatch& batch);

} // namespace vantor
