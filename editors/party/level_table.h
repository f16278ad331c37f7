#pragma once

#include <QByteArray>
#include <array>

namespace vantor {

class WriteBatch;
struct RomSession;

constexpr int levelCount = 99;
constexpr qint64 experienceTableOffset = 0x115000;  // 24-bit entries
constexpr qint64 baseHpTableOffset = 0x115129;      // 16-bit entries, right after experience
constexpr qint64 baseMpTableOffset = 0x1151EF;      // 16-bit entries, right after base HP
constexpr qint64 levelTablesSize = baseMpTableOffset + 2 * levelCount - experienceTableOffset;

// The three tables indexed by level - 1.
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
