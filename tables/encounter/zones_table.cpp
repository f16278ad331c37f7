/*
 * Registers the 192 encounter-zone cells as the project table "zones". Records come from
 * ZoneCell::decodeAll and fields from the cell layout, and each record is written back through
 * encode with its own index.
 */
#include "project/project_tables.h"

#include "tables/encounter/zone_table.h"
#include "project/record_table.h"

namespace vantor {

namespace {

constexpr int cellsPerWorld = mapGridSize * mapGridSize;

struct CellPlace {
    int world, x, y;
};

CellPlace placeOf(int index)
{
    // Index 75 gives world 75 / 64 = 1, column 75 % 8 = 3 and row 75 % 64 / 8 = 1. This is the
    // inverse of n = 64 × world + 8 × row + column.
    return {index / cellsPerWorld, index % mapGridSize, index % cellsPerWorld / mapGridSize};
}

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
        // Column and row are shown 1-based.
        return QStringLiteral("%1 (%2, %3)").arg(worldName(cell.world)).arg(cell.x + 1).arg(cell.y + 1);
    };
    definition.fields = layoutFields(zoneCellLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& cell, int index, WriteBatch& batch) { encode(cell, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
