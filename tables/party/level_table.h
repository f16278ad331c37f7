#pragma once

#include "core/record_layout.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace vantor {

class ImageBytes;
struct RomSession;

constexpr int levelCount = 99;
constexpr qint64 experienceTableOffset = 0x115000;  // 24-bit entries
constexpr qint64 baseHpTableOffset = 0x115129;      // 16-bit entries, right after experience
constexpr qint64 baseMpTableOffset = 0x1151EF;      // 16-bit entries, right after base HP
constexpr qint64 levelTablesSize = baseMpTableOffset + 2 * levelCount - experienceTableOffset;

// One level of the three tables: the entry of each at index level - 1.
struct LevelRecord {
    int experience = 0;
    int baseHp = 0;
    int baseMp = 0;

    // All 99 levels from the image.
    static std::vector<LevelRecord> decodeAll(const ImageBytes& image);

    bool operator==(const LevelRecord&) const = default;
};

// One layout a table, each entry one row of it.
const RecordLayout<LevelRecord>& levelExperienceLayout();
const RecordLayout<LevelRecord>& levelBaseHpLayout();
const RecordLayout<LevelRecord>& levelBaseMpLayout();

// The three entries of level index + 1: experience, base HP, base MP.
void encode(const LevelRecord& record, int index, WriteBatch& batch);

// The three tables indexed by level - 1, as the level window edits them.
struct LevelTable {
    std::array<int, levelCount> experience{};
    std::array<int, levelCount> baseHp{};
    std::array<int, levelCount> baseMp{};

    bool operator==(const LevelTable&) const = default;
};

// The levelTablesSize bytes from experienceTableOffset.
LevelTable decodeLevelTable(const QByteArray& bytes);
LevelTable readLevelTable(const RomSession& session);

// All experience entries, then all base HP, then all base MP.
void encodeLevelTable(const LevelTable& table, WriteBatch& batch);

} // namespace vantor
