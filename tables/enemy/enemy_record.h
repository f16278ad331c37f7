#pragma once

#include "core/record_layout.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

namespace vantor {

class ImageBytes;
class RomFile;
struct RomSession;

// Five tables indexed by the same enemy number; the count is the size of monsterNames.
constexpr int enemyCount = 368;
constexpr qint64 enemyStatsBase = 0x100000;      // 32 bytes per enemy
constexpr qint64 enemyLootBase = 0x105000;       // 4
constexpr qint64 enemyControlBase = 0x105600;    // 4
constexpr qint64 enemyReleaseBase = 0x108600;    // 1
constexpr qint64 enemySpecialtyBase = 0x109900;  // 2
constexpr int enemyStatsSize = 32;
constexpr int enemyLootSize = 4;
constexpr int enemyControlSize = 4;
constexpr int enemyReleaseSize = 1;
constexpr int enemySpecialtySize = 2;

// The five rows of one enemy seen together.
struct EnemyRecord {
    // EnemyStatsRecord
    quint8 speed = 0;
    quint8 attack = 0;
    quint8 attackMultiplier = 0;
    quint8 evade = 0;
    quint8 defense = 0;
    quint8 magicPower = 0;
    quint8 magicDefense = 0;
    quint8 magicEvade = 0;
    quint16 hp = 0;
    quint16 mp = 0;
    quint16 exp = 0;
    quint16 gil = 0;
    quint8 attackGfx = 0;
    quint8 elementImmunity = 0;
    quint8 statusImmunity1 = 0;
    quint8 statusImmunity2 = 0;
    quint8 statusImmunity3 = 0;
    quint8 elementAbsorb = 0;
    quint8 cantEvade = 0;
    quint8 elementWeakness = 0;
    quint8 creatureType = 0;
    quint8 commandImmunity = 0;
    quint8 initialStatus1 = 0;
    quint8 initialStatus2 = 0;
    quint8 initialStatus3 = 0;
    quint8 initialStatus4 = 0;
    quint8 enemyNumberLow = 0;  // loaded, never saved back: a save writes n modulo 256
    quint8 level = 0;
    // EnemyLootRecord
    quint8 rareSteal = 0;
    quint8 commonSteal = 0;
    quint8 rareDrop = 0;
    quint8 alwaysDrop = 0;
    // EnemyControlRecord
    std::array<quint8, 4> controlCommands{};
    // EnemyReleaseTable
    quint8 releaseSpell = 0;
    // EnemySpecialtyRecord
    quint8 specialtyFlags = 0;
    quint8 specialtyName = 0;

    // All 368 enemies from the five tables of the image.
    static std::vector<EnemyRecord> decodeAll(const ImageBytes& image);

    bool operator==(const EnemyRecord&) const = default;
};

// The regular fields of each of the five rows, in write order. Byte 30 of the stats row
// (enemyNumberLow) is decoded like any byte but a save writes n modulo 256 there: see encode.
const RecordLayout<EnemyRecord>& enemyStatsLayout();
const RecordLayout<EnemyRecord>& enemyLootLayout();
const RecordLayout<EnemyRecord>& enemyControlLayout();
const RecordLayout<EnemyRecord>& enemyReleaseLayout();
const RecordLayout<EnemyRecord>& enemySpecialtyLayout();

// The stored bytes of one enemy, one array per table.
struct EnemyRows {
    QByteArray stats, loot, control, release, specialty;
};

using EnemyFlagCaptions = std::array<const char*, 8>;

// One of the thirteen flag bytes 17..29 of the stats row as the window shows it: its field,
// the suffix of its check boxes (Check1EI..Check8EI) and the captions of bits 0..7.
struct EnemyFlagGroup {
    quint8 EnemyRecord::*field;
    const char* suffix;
    const EnemyFlagCaptions* captions;
};

const std::array<EnemyFlagGroup, 13>& enemyFlagGroups();  // in byte order 17..29
const EnemyFlagCaptions& specialtyFlagCaptions();              // CheckS(0)..CheckS(7)

// Throws EditorError outside 0..367.
void checkEnemyNumber(int n);

// Throws, naming the first of the five tables that the file is too short to hold.
void requireEnemyTables(const RomFile& file);
EnemyRows readEnemyRows(RomFile& file, int n);
// All 368 enemies from the five tables; `table(base, size)` gives a whole table's bytes.
std::vector<EnemyRecord> decodeAllEnemies(const std::function<QByteArray(qint64 base, qint64 size)>& table);
EnemyRecord decodeEnemy(const EnemyRows& rows);
EnemyRecord readEnemy(const RomSession& session, int n);
// All 368 enemies with one open and five reads.
std::vector<EnemyRecord> readAllEnemies(const RomSession& session);

// The 39 bytes of enemy n in the order they have always been written. Byte 30 is n
// modulo 256, whatever the record holds.
void encode(const EnemyRecord& record, int n, WriteBatch& batch);

// Worked out from the loaded magic power and level; shown, never stored.
int magicMultiplier(int magicPower, int level);

} // namespace vantor
