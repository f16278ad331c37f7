#pragma once

#include "core/image_bytes.h"
#include "core/record_layout.h"
#include "core/rom_session.h"
#include "core/write_batch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vantor {

constexpr int formationCount = 512;
constexpr int formationSlotCount = 8;
constexpr qint64 formationTableOffset = 0x103000;
constexpr qint64 formationPositionTableOffset = 0x108900;
constexpr int formationRecordSize = 16;
constexpr int formationPositionSize = 8;

// Bit 5 of the battle flags: slot bytes below 112 then stand for monsters 256 and up.
constexpr quint8 bossFormationFlag = 0x20;
constexpr int bossMonsterBase = 256;
constexpr int bossLowLimit = 112;
constexpr int monsterCount = 368;

struct SlotPosition {
    int x = 0;  // 0..15
    int y = 0;  // 0..15
    bool operator==(const SlotPosition&) const = default;
};

struct FormationRecord {
    quint8 visualFx = 0;
    quint8 escape = 0;  // as stored: the chance in bits 0..6, bit 7 set for "no escape chance"
    quint8 abp = 0;
    quint8 visibleFlags = 0;  // bit 7 - i belongs to slot i
    std::array<quint8, formationSlotCount> monsterLow{};
    quint8 paletteFlags1 = 0;
    quint8 paletteFlags2 = 0;
    quint8 musicFlags = 0;
    quint8 battleFlags = 0;
    std::array<SlotPosition, formationSlotCount> positions{};
    std::array<int, formationSlotCount> monsterNumbers{};

    bool isBoss() const { return (battleFlags & bossFormationFlag) != 0; }
    bool isVisible(int slot) const { return (visibleFlags >> (7 - slot)) & 1; }
    int escapeChance() const { return escape % 128; }

    // All 512 formations with their positions.
    static std::vector<FormationRecord> decodeAll(const ImageBytes& image);
};

// The regular bytes of a formation's 16: bytes 0..3 before the slot monsters and 12..15 after
// them. The slot bytes (4..11) are not in a layout: the monster a byte names depends on the boss
// flag. Nor are the positions, one byte a slot holding x and y as nibbles, given as pairs.
const RecordLayout<FormationRecord>& formationFrontLayout();
const RecordLayout<FormationRecord>& formationBackLayout();

qint64 formationOffset(int number);
qint64 formationPositionOffset(int number);

// The monster a slot byte names in an ordinary or a boss formation.
int monsterNumberOf(quint8 low, bool boss);
// Whether the formation's kind can hold the monster at all: ordinary 0..255, boss 112..367.
bool formationCanHold(int monster, bool boss);

// 16 formation bytes and 8 position bytes.
FormationRecord decodeFormation(const QByteArray& record, const QByteArray& positions);
FormationRecord loadFormation(const RomSession& session, int number);
// All 512 formations with one open and two reads.
std::vector<FormationRecord> readAllFormations(const RomSession& session);

// The 16 formation bytes in order, then the 8 position bytes. The slot bytes are the low bytes
// of the monster numbers (monsterLow follows from them).
void encode(const FormationRecord& record, int number, WriteBatch& batch);
WriteBatch encodeFormation(int number, const FormationRecord& record);

// "Slot 3": slots are counted from 1 wherever the user reads them.
QString slotName(int slot);

// Captions of the flag boxes, bit 0 first. The "Visible" and palette boxes have none.
const QStringList& formationVisualFxCaptions();
const QStringList& formationMusicCaptions();
const QStringList& formationBattleCaptions();

} // namespace vantor
