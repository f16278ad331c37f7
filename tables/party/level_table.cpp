/*
 * Reads and writes three parallel level tables of 99 entries each: 3-byte experience, then 2-byte
 * base HP, then 2-byte base MP, laid out back to back. Each table has a one-entry layout over
 * LevelRecord. decodeLevels reads all three tables from one block starting at
 * experienceTableOffset, and decodeLevelTable regroups the result into per-table arrays. Writes go
 * into a WriteBatch, either one level's three entries (encode) or each whole table in turn
 * (encodeLevelTable).
 */
#include "tables/party/level_table.h"

#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

qint64 experienceOffset(int index)
{
    // Index 0 (level 1) is at the table start, and index 98 is at +294, so the table spans 297
    // (0x129) bytes and ends where baseHpTableOffset begins.
    return experienceTableOffset + 3 * index;
}

qint64 baseHpOffset(int index)
{
    // Two bytes per entry: index 98 is at +196, and the 198-byte table ends at baseMpTableOffset.
    return baseHpTableOffset + 2 * index;
}

qint64 baseMpOffset(int index)
{
    return baseMpTableOffset + 2 * index;
}

// Level `index` from the tables' bytes, which start at experienceTableOffset.
LevelRecord levelAt(const QByteArray& bytes, int index)
{
    // Rebases an image offset onto the block: base HP of index 0 is at 0x129 within bytes, and
    // base MP of index 0 is at 0x1EF.
    const auto row = [&](qint64 romOffset, int size) { return bytes.mid(romOffset - experienceTableOffset, size); };
    LevelRecord level;
    decodeLayout(levelExperienceLayout(), row(experienceOffset(index), 3), level);
    decodeLayout(levelBaseHpLayout(), row(baseHpOffset(index), 2), level);
    decodeLayout(levelBaseMpLayout(), row(baseMpOffset(index), 2), level);
    return level;
}

std::vector<LevelRecord> decodeLevels(const QByteArray& bytes)
{
    // levelTablesSize is 693 bytes (297 + 198 + 198), so a short read throws here before any entry
    // is sliced.
    if (bytes.size() < levelTablesSize)
        throw EditorError(QStringLiteral("The level tables need %1 bytes, %2 were read.")
                              .arg(levelTablesSize).arg(bytes.size()));
    std::vector<LevelRecord> levels;
    levels.reserve(levelCount);
    for (int i = 0; i < levelCount; ++i)
        levels.push_back(levelAt(bytes, i));
    return levels;
}

} // namespace

const RecordLayout<LevelRecord>& levelExperienceLayout()
{
    // The layout's offset 0 is relative to one entry, because levelAt slices each entry and encode
    // passes that entry's start.
    static const RecordLayout<LevelRecord> layout{
        layoutNumber("experience", "Experience", 0, 0xFFFFFF, 0xFFFFFF, &LevelRecord::experience, 3),
    };
    return layout;
}

const RecordLayout<LevelRecord>& levelBaseHpLayout()
{
    static const RecordLayout<LevelRecord> layout{
        layoutNumber("baseHp", "Base HP", 0, 0xFFFF, 0xFFFF, &LevelRecord::baseHp, 2),
    };
    return layout;
}

const RecordLayout<LevelRecord>& levelBaseMpLayout()
{
    static const RecordLayout<LevelRecord> layout{
        layoutNumber("baseMp", "Base MP", 0, 0xFFFF, 0xFFFF, &LevelRecord::baseMp, 2),
    };
    return layout;
}

std::vector<LevelRecord> LevelRecord::decodeAll(const ImageBytes& image)
{
    // Slices the block by image offset; if the image ends early, decodeLevels throws on the short
    // size.
    return decodeLevels(image.mid(experienceTableOffset, levelTablesSize));
}

void encode(const LevelRecord& record, int index, WriteBatch& batch)
{
    // All three writes go to the same index in their tables.
    encodeLayout(levelExperienceLayout(), record, experienceOffset(index), batch);
    encodeLayout(levelBaseHpLayout(), record, baseHpOffset(index), batch);
    encodeLayout(levelBaseMpLayout(), record, baseMpOffset(index), batch);
}

LevelTable decodeLevelTable(const QByteArray& bytes)
{
    const std::vector<LevelRecord> levels = decodeLevels(bytes);
    LevelTable table;
    // decodeLevels returns exactly levelCount records, so every index here is in range.
    for (int i = 0; i < levelCount; ++i) {
        table.experience[i] = levels[i].experience;
        table.baseHp[i] = levels[i].baseHp;
        table.baseMp[i] = levels[i].baseMp;
    }
    return table;
}

LevelTable readLevelTable(const RomSession& session)
{
    RomFile file(session);
    // The end offset given to requireTable is just past the last base MP entry, so all three
    // tables must lie within the file.
    requireTable(file, QStringLiteral("level table"), experienceTableOffset + levelTablesSize);
    return decodeLevelTable(file.readBytes(experienceTableOffset, levelTablesSize));
}

void encodeLevelTable(const LevelTable& table, WriteBatch& batch)
{
    // Rebuilds a LevelRecord per level, because the layouts read LevelRecord members rather than
    // LevelTable arrays.
    const auto level = [&](int i) { return LevelRecord{table.experience[i], table.baseHp[i], table.baseMp[i]}; };
    // The window saves a table at a time, so the rows go table by table, not level by level.
    for (int i = 0; i < levelCount; ++i)
        encodeLayout(levelExperienceLayout(), level(i), experienceOffset(i), batch);
    // Starts only after every experience entry has been queued, keeping the table-by-table order.
    for (int i = 0; i < levelCount; ++i)
        encodeLayout(levelBaseHpLayout(), level(i), baseHpOffset(i), batch);
    for (int i = 0; i < levelCount; ++i)
        encodeLayout(levelBaseMpLayout(), level(i), baseMpOffset(i), batch);
}

} // namespace vantor
