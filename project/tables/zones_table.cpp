/*
 * Maps each encounter-zone cell of every world map to a record of four encounter group numbers,
 * one for each kind of ground, and registers it as the "zones" table. placeOf turns a record index
 * into a world and a cell position. Decoding and encoding both walk the grounds array in the same
 * order, so ground index g always means the same member and the same zoneOffset or encodeZoneGroup
 * slot. Each group is shown and edited as a number from 0 to 255.
 */
#include "project/tables/project_tables.h"

#include "editors/encounter/zone_table.h"
#include "project/record_table.h"

namespace vantor {

namespace {

// One cell of one world map: the encounter group of each kind of ground. Record index =
// 64 × world + 8 × row + column.
struct ZoneCell {
    int plains = 0;
    int forest = 0;
    int desertSwamp = 0;
    int sea = 0;
};

constexpr int cellsPerWorld = mapGridSize * mapGridSize;

struct CellPlace {
    int world, x, y;
};

// Splits a record index into world, column and row. With a grid of 8, index 75 gives world 75 / 64
// = 1, x = 75 % 8 = 3 and y = 75 % 64 / 8 = 1.
CellPlace placeOf(int index)
{
    return {index / cellsPerWorld, index % mapGridSize, index % cellsPerWorld / mapGridSize};
}

// Ground index g, as passed to zoneOffset and encodeZoneGroup, selects member grounds[g]. The
// entries must stay in that order, or groups would be read into and written from the wrong field.
const std::array<int ZoneCell::*, groundKindCount> grounds = {&ZoneCell::plains, &ZoneCell::forest,
                                                               &ZoneCell::desertSwamp, &ZoneCell::sea};

} // namespace

// The odd byte after each group byte is never read or written, by the window or here.
std::unique_ptr<ProjectTable> zonesTable()
{
    using R = ZoneCell;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("zones");
    definition.caption = QStringLiteral("Encounter Zones");
    definition.recordName = [](int index) {
        const CellPlace cell = placeOf(index);
        // Columns and rows are shown counted from 1. Index 75 with a grid of 8 reads as "<world
        // name> (4, 2)".
        return QStringLiteral("%1 (%2, %3)").arg(worldName(cell.world)).arg(cell.x + 1).arg(cell.y + 1);
    };
    definition.fields = {
        numberField("plains", &R::plains, 255),
        numberField("forest", &R::forest, 255),
        numberField("desertSwamp", &R::desertSwamp, 255),
        numberField("sea", &R::sea, 255),
    };
    definition.decode = [](const ImageBytes& image) {
        // One record per cell of every world, in index order, so the vector position is the record
        // index that placeOf decodes.
        std::vector<R> cells(worldCount * cellsPerWorld);
        for (int index = 0; index < int(cells.size()); ++index) {
            const CellPlace cell = placeOf(index);
            for (int ground = 0; ground < groundKindCount; ++ground)
                cells[index].*grounds[ground] = image.at(zoneOffset(cell.world, ground, cell.x, cell.y));
        }
        return cells;
    };
    // Writes all four ground groups of every cell handed over. Each value is narrowed to a byte,
    // which the 255 limit on the fields keeps in range.
    definition.encode = encodeEach<R>([](const R& zone, int index, WriteBatch& batch) {
        const CellPlace cell = placeOf(index);
        for (int ground = 0; ground < groundKindCount; ++ground)
            batch.append(encodeZoneGroup(cell.world, ground, cell.x, cell.y, quint8(zone.*grounds[ground])));
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
