/*
 * Converts between the raw bytes of the three per-level tables (experience, then base HP, then
 * base MP) and a LevelTable. The tables are read as one contiguous block that starts at
 * experienceTableOffset: readLevelTable checks the file is long enough, reads the block and hands
 * it to decodeLevelTable. encodeLevelTable queues every entry back into a WriteBatch.
 */
#include "editors/party/level_table.h"

#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

int byteAt(const QByteArray& bytes, qint64 romOffset)
{
    // The buffer starts at experienceTableOffset, so a ROM offset is turned into a buffer index by
    // subtracting it.
    return quint8(bytes.at(romOffset - experienceTableOffset));
}

int wordAt(const QByteArray& bytes, qint64 romOffset)
{
    // Little-endian, low byte first: bytes 0x34, 0x12 give 0x1234.
    return byteAt(bytes, romOffset) | byteAt(bytes, romOffset + 1) << 8;
}

} // namespace

LevelTable decodeLevelTable(const QByteArray& bytes)
{
    // A short buffer is refused before any index is touched.
    if (bytes.size() < levelTablesSize)
        throw EditorError(QStringLiteral("The level tables need %1 bytes, %2 were read.")
                              .arg(levelTablesSize).arg(bytes.size()));
    LevelTable table;
    for (int i = 0; i < levelCount; ++i) {
        const qint64 exp = experienceTableOffset + 3 * i;
        // Three bytes, low byte first, with level i+1 at 3*i: level 3 starts at
        // experienceTableOffset + 6.
        table.experience[i] = wordAt(bytes, exp) | byteAt(bytes, exp + 2) << 16;
        table.baseHp[i] = wordAt(bytes, baseHpTableOffset + 2 * i);
        table.baseMp[i] = wordAt(bytes, baseMpTableOffset + 2 * i);
    }
    return table;
}

LevelTable readLevelTable(const RomSession& session)
{
    RomFile file(session);
    requireTable(file, QStringLiteral("level table"), experienceTableOffset + levelTablesSize);
    return decodeLevelTable(file.readBytes(experienceTableOffset, levelTablesSize));
}

void encodeLevelTable(const LevelTable& table, WriteBatch& batch)
{
    for (int i = 0; i < levelCount; ++i)
        batch.writeInt24(experienceTableOffset + 3 * i, quint32(table.experience[i]) & 0xFFFFFF);
    for (int i = 0; i < levelCount; ++i)
        batch.writeWord(baseHpTableOffset + 2 * i, quint16(table.baseHp[i]));
    for (int i = 0; i < levelCount; ++i)
        batch.writeWord(baseMpTableOffset + 2 * i, quint16(table.baseMp[i]));
}

} // namespace vantor
