#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace vantor {

class WriteBatch;
struct RomSession;

// One usable item (item number 224 + u) as the Usable Items tab shows it.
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
    // Byte 4 whole, bit 7 included (133 for formula 5 that can't be avoided). A save takes
    // 0..127 as the formula with bit 7 from the box; 128..255 only with the box ticked.
    QString damageFormula;
    bool cantAvoid = false;              // byte 4 bit 7, CheckAvoid
    QString parameter1;                  // byte 5
    QString parameter2;                  // byte 6
    QString parameter3;                  // byte 7

    static qint64 offset(int item) { return tableOffset + qint64(size) * item; }
};

ItemRecord decodeItem(const QByteArray& bytes);
ItemRecord readItem(const RomSession& session, int item);

// Appends the 8 bytes of usable item index `item` in write order; throws ConversionError
// before appending anything when a box does not convert.
void encodeItem(const ItemRecord& record, int item, WriteBatch& batch);

// Captions of the Usable Items tab's check boxes, bit 0 first.
const QStringList& itemTargetCaptions();
const QStringList& itemAttackTypeCaptions();
const QStringList& itemRestrictionCaptions();

} // namespace vantor
