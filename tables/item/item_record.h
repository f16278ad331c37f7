#pragma once

#include "core/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vantor {

class ImageBytes;
struct RomSession;

// One usable item (item number 224 + u): flag bytes as their boxes, numbers as numbers.
struct ItemRecord {
    static constexpr qint64 tableOffset = 0x110A80;
    static constexpr int size = 8;
    static constexpr int count = 32;
    static constexpr int firstItem = 224;

    std::array<bool, 8> target{};        // byte 0, CheckT1..CheckT8
    std::array<bool, 8> attackType{};    // byte 1, CheckNU1..CheckNU8
    std::array<bool, 8> restrictions{};  // byte 2, CheckA1..CheckA8
    int description = 0;                 // byte 3 bits 0..5, cbMSI entry
    bool notUsed = false;                // byte 3 bit 6, Check7
    bool cantBeReflected = false;        // byte 3 bit 7, Check8
    int damageFormula = 0;               // byte 4 bits 0..6; txtDamageFormulaI shows the whole byte
    bool cantAvoid = false;              // byte 4 bit 7, CheckAvoid
    int parameter1 = 0;                  // byte 5
    int parameter2 = 0;                  // byte 6
    int parameter3 = 0;                  // byte 7

    static qint64 offset(int item) { return tableOffset + qint64(size) * item; }
    // All 32 usable items; throws when the image ends inside the table.
    static std::vector<ItemRecord> decodeAll(const ImageBytes& image);
};

// Every field of the 8 bytes, in write order (0..7).
const RecordLayout<ItemRecord>& itemLayout();

ItemRecord decodeItem(const QByteArray& bytes);
ItemRecord readItem(const RomSession& session, int item);

// Appends the 8 bytes of usable item index `item` in write order; the values must be in
// the layout's ranges.
void encode(const ItemRecord& record, int item, WriteBatch& batch);

// Captions of the Usable Items tab's check boxes, bit 0 first.
const QStringList& itemTargetCaptions();
const QStringList& itemAttackTypeCaptions();
const QStringList& itemRestrictionCaptions();

} // namespace vantor
