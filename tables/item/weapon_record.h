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

// One weapon of the item attribute table: flag bytes as their eight boxes (bit k is box k),
// selectors as entry indexes, numbers as numbers.
struct WeaponRecord {
    static constexpr qint64 tableOffset = 0x110000;
    static constexpr int size = 12;
    static constexpr int count = 128;

    std::array<bool, 8> target{};        // byte 0, CheckC1..CheckC8
    std::array<bool, 8> attackType{};    // byte 1, CheckAT1..CheckAT8
    int weaponType = 0;                  // byte 2 bits 0..4, cbWType entry
    std::array<bool, 3> misc{};          // byte 2 bits 5..7, CheckMW6..CheckMW8
    std::array<bool, 8> elementStats{};  // byte 3, CheckESW1..CheckESW8
    int description = 0;                 // byte 4 bits 0..5, cbMSW entry
    bool doubleGripOk = false;           // byte 4 bit 6, CheckMSW7
    bool doubleGripOnly = false;         // byte 4 bit 7, CheckMSW8
    std::array<bool, 8> special{};       // byte 5, CheckWS1..CheckWS8
    int usedAsItem = 0;                  // byte 6 bits 0..6, txtUsedItem (0..127)
    bool breaksAfterUse = false;         // byte 6 bit 7, CheckBreak
    int attackPower = 0;                 // byte 7
    int damageFormula = 0;               // byte 8
    int parameter1 = 0;                  // byte 9
    int parameter2 = 0;                  // byte 10
    int parameter3 = 0;                  // byte 11, also picked through cbCast

    static qint64 offset(int weapon) { return tableOffset + qint64(size) * weapon; }
    // All 128 weapons; throws when the image ends inside the table.
    static std::vector<WeaponRecord> decodeAll(const ImageBytes& image);
};

// Every field of the 12 bytes, in write order (0..11).
const RecordLayout<WeaponRecord>& weaponLayout();

// `bytes` holds the 12 bytes of the record.
WeaponRecord decodeWeapon(const QByteArray& bytes);

// Weapon `weapon` read from the image; throws, naming the table, when the file is too short.
WeaponRecord readWeapon(const RomSession& session, int weapon);

// Appends the 12 bytes of weapon `weapon` in write order (0..11). The values must be in the
// layout's ranges: the window and the text project check them before they get here.
void encode(const WeaponRecord& record, int weapon, WriteBatch& batch);

// What a cbCast entry stands for, decided by the whole weapon special byte.
enum class CastMode { Spells, Abilities, Nothing };
CastMode castModeFor(quint8 weaponSpecial);

// The spell or ability a weapon casts: parameter 3 read through its cast mode. The number
// means nothing in mode Nothing.
struct WeaponCast {
    CastMode mode = CastMode::Nothing;
    int number = 0;
};
WeaponCast weaponCast(const WeaponRecord& record);

// The stat bonus text of an element / stats-up byte: only bits 0..2 count.
QString statBonusText(quint8 elementStats);

// Captions of the Weapons tab's check boxes, bit 0 first; misc holds bits 5..7 of byte 2.
// The window and the JSON project both take them from here.
const QStringList& weaponTargetCaptions();
const QStringList& weaponAttackTypeCaptions();
const QStringList& weaponMiscCaptions();
const QStringList& weaponSpecialCaptions();
// The element / stats-up captions that weapons and armour share.
const QStringList& elementStatsCaptions();

} // namespace vantor
