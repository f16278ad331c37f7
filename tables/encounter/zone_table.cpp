/*
 * Reads and writes the zone table, which holds one encounter-group byte for each world, each cell
 * of the 8 x 8 map grid and each of four kinds of ground. A world's block is laid out row by row
 * at eight bytes a cell, with the group for each kind of ground at cell bytes 0, 2, 4 and 6.
 * zoneOffset checks every index before it computes an address, and single-cell reads and writes
 * all go through it. Whole-world and whole-table reads take raw bytes and decode them by cell.
 */
#include "tables/encounter/zone_table.h"

#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"

namespace vantor {

namespace {

void checkRange(int value, int count, const char* what)
{
    if (value < 0 || value >= count)
        throw EditorError(QStringLiteral("The zone table has no %1 %2.").arg(QLatin1String(what)).arg(value));
}

} // namespace

qint64 zoneOffset(int world, int ground, int x, int y)
{
    checkRange(world, worldCount, "world");
    checkRange(ground, groundKindCount, "kind of ground");
    checkRange(x, mapGridSize, "column");
    checkRange(y, mapGridSize, "row");
    // A row is 64 bytes, eight cells of 8. World 1, ground 2, x 3, y 4 gives zoneTableOffset +
    // zoneWorldSize + 256 + 24 + 4.
    return zoneTableOffset + qint64(zoneWorldSize) * world + 64 * y + 8 * x + 2 * ground;
}

const RecordLayout<ZoneCell>& zoneCellLayout()
{
    using R = ZoneCell;
    // The fields are listed in ground order, because loadZoneGroups indexes this layout by the
    // ground number.
    static const RecordLayout<R> layout{
        layoutNumber("plains", "Plains", 0, 0xFF, 255, &R::plains),
        layoutNumber("forest", "Forest", 2, 0xFF, 255, &R::forest),
        layoutNumber("desertSwamp", "Desert Swamp", 4, 0xFF, 255, &R::desertSwamp),
        layoutNumber("sea", "Sea", 6, 0xFF, 255, &R::sea),
    };
    return layout;
}

std::vector<ZoneCell> ZoneCell::decodeAll(const ImageBytes& image)
{
    const QByteArray table = image.mid(zoneTableOffset, qint64(zoneCellSize) * zoneCellCount);
    std::vector<ZoneCell> cells(zoneCellCount);
    for (int index = 0; index < zoneCellCount; ++index)
        decodeLayout(zoneCellLayout(), table.mid(qsizetype(zoneCellSize) * index, zoneCellSize), cells[index]);
    return cells;
}

void encode(const ZoneCell& cell, int index, WriteBatch& batch)
{
    // The index counts cells across all worlds, so this check and the offset both cover the whole
    // table.
    checkRange(index, zoneCellCount, "cell");
    encodeLayout(zoneCellLayout(), cell, zoneTableOffset + qint64(zoneCellSize) * index, batch);
}

namespace {

QByteArray readZoneWorld(const RomSession& session, int world)
{
    RomFile file(session);
    requireTable(file, QStringLiteral("zone table"), zoneTableOffset + qint64(zoneWorldSize) * worldCount);
    return file.readBytes(zoneOffset(world, 0, 0, 0), zoneWorldSize);
}

} // namespace

int loadZoneGroup(const RomSession& session, int world, int ground, int x, int y)
{
    const qint64 offset = zoneOffset(world, ground, x, y);
    RomFile file(session);
    requireTable(file, QStringLiteral("zone table"), zoneTableOffset + qint64(zoneWorldSize) * worldCount);
    // The byte is read as unsigned, so groups 128..255 come back as they are rather than as
    // negative numbers.
    return quint8(file.readBytes(offset, 1).at(0));
}

ZoneGroups loadZoneGroups(const RomSession& session, int world, int ground)
{
    // Called only for its range checks. Column 0 and row 0 are always valid, so only the world and
    // the ground can throw here.
    zoneOffset(world, ground, 0, 0);  // checks both
    const QByteArray bytes = readZoneWorld(session, world);
    // The layout lists the kinds of ground in their order.
    const LayoutField<ZoneCell>& field = zoneCellLayout()[ground];
    ZoneGroups groups{};
    for (int cell = 0; cell < mapGridSize * mapGridSize; ++cell) {
        ZoneCell decoded;
        decodeLayout(zoneCellLayout(), bytes.mid(qsizetype(zoneCellSize) * cell, zoneCellSize), decoded);
        // Cells advance 8 bytes each, so index y * 8 + x holds the cell in column x, row y.
        groups[cell] = int(field.get(decoded, 0));
    }
    return groups;
}

QByteArray readZoneTable(const RomSession& session)
{
    return readRom(session, zoneTableOffset, qint64(zoneWorldSize) * worldCount);
}

int zoneGroupIn(const QByteArray& table, int world, int ground, int x, int y)
{
    const qint64 at = zoneOffset(world, ground, x, y) - zoneTableOffset;
    // Only the upper end needs checking here, because zoneOffset has already rejected any negative
    // index. A short table throws instead of being read past its end.
    if (at >= table.size())
        throw EditorError(QStringLiteral("The zone table is cut short."));
    return quint8(table.at(at));
}

WriteBatch encodeZoneGroup(int world, int ground, int x, int y, quint8 group)
{
    WriteBatch batch;
    batch.writeByte(zoneOffset(world, ground, x, y), group);
    return batch;
}

void saveZoneGroup(const RomSession& session, int world, int ground, int x, int y, quint8 group)
{
    applyBatch(session, encodeZoneGroup(world, ground, x, y, group), zoneLabel(world, ground, x, y));
}

QString worldName(int world)
{
    return QStringLiteral("World %1").arg(world + 1);
}

QString groundName(int ground)
{
    // The backslash is escaped, so the name is shown as Desert\Swamp.
    static const char* const names[groundKindCount] = {"Plains", "Forest", "Desert\\Swamp", "Sea"};
    checkRange(ground, groundKindCount, "kind of ground");
    return QLatin1String(names[ground]);
}

QString zoneLabel(int world, int ground, int x, int y)
{
    // World, column and row are shown counted from 1; world 0, ground 1, x 2, y 3 gives "Zone
    // World 1 Forest (3, 4)".
    return QStringLiteral("Zone %1 %2 (%3, %4)").arg(worldName(world), groundName(ground)).arg(x + 1).arg(y + 1);
}

} // namespace vantor
