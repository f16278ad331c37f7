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

// One armour piece (item number 128 + a): flag bytes as their boxes, numbers as numbers.
struct ArmourRecord {
    static constexpr qint64 tableOffset = 0x110600;
    static constexpr int size = 12;
    static constexpr int count = 96;
    static constexpr int firstItem = 128;

    std::array<bool, 8> type{};            // byte 0, CheckType1..CheckType8
    int weight = 0;                        // byte 1
    std::array<bool, 8> usedBy{};          // byte 2, CheckU1..CheckU8
    std::array<bool, 8> elementStats{};    // byte 3, CheckES1..CheckES8
    int description = 0;                   // byte 4 bits 0..5, cbMSA entry
    std::array<bool, 2> descriptionFlags{};// byte 4 bits 6, 7, CheckMS7, CheckMS8
    std::array<bool, 8> specialty{};       // byte 5, CheckEQ1..CheckEQ8
    int evade = 0;                         // byte 6
    int defense = 0;                       // byte 7
    int magicEvade = 0;                    // byte 8
    int magicDefense = 0;                  // byte 9
    std::array<bool, 8> elementDefense{};  // byte 10, CheckE1..CheckE8
    std::array<bool, 8> statusDefense{};   // byte 11, CheckSD1..CheckSD8

    static qint64 offset(int armour) { return tableOffset + qint64(size) * armour; }
    // All 96 armour pieces; throws when the image ends inside the table.
    static std::vector<ArmourRecord> decodeAll(const ImageBytes& image);
};

// Every field of the 12 bytes, in write order (0..11).
const RecordLayout<ArmourRecord>& armourLayout();

ArmourRecord decodeArmour(const QByteArray& bytes);
ArmourRecord readArmour(const RomSession& session, int armour);

// Appends the 12 bytes of armour index `armour` in write order; the values must be in the
// layout's ranges.
void encode(const ArmourRecord& record, int armour, WriteBatch& batch);

// Captions of the Armor tab's check boxes, bit 0 first (descriptionFlags: bits 6 and 7).
// Bits the game uses without a known meaning have an empty caption. The element / stats-up
// captions are elementStatsCaptions() (weapon_record.h).
const QStringList& armourTypeCaptions();
const QStringList& armourUsedByCaptions();
const QStringList& armourDescriptionFlagCaptions();
const QStringList& armourSpecialtyCaptions();
const QStringList& armourElementDefenseCaptions();
const QStringList& armourStatusDefenseCaptions();

} // namespace vantor
