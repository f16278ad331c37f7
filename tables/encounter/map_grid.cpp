/*
 * Maps a point in the map area to a cell of the 8 x 8 grid and places the grid lines, both using
 * the area's size divided by 8 with integer division.
 */
#include "tables/encounter/map_grid.h"

#include "tables/encounter/zone_table.h"

#include <cmath>

namespace vantor {

namespace {

std::optional<int> gridIndex(qreal coordinate, int outerSize)
{
    // Because of the integer division, a side under 8 pixels gives no cell. With a width of 300
    // the cell is 37 pixels, so x = 299 gives index 8 and no cell: the last 4 pixels fall outside
    // the grid.
    const int cellSize = outerSize / mapGridSize;
    if (cellSize <= 0 || !std::isfinite(coordinate))
        return std::nullopt;
    // nearbyint rounds halves to even under the default rounding mode.
    const qint64 rounded = qint64(std::nearbyint(coordinate));
    if (rounded < 0 || rounded >= outerSize)
        return std::nullopt;
    const qint64 index = rounded / cellSize;
    return index < mapGridSize ? std::optional<int>(int(index)) : std::nullopt;
}

} // namespace

std::optional<MapCell> cellAt(QPointF point, QSize area)
{
    const std::optional<int> x = gridIndex(point.x(), area.width());
    const std::optional<int> y = gridIndex(point.y(), area.height());
    if (!x || !y)
        return std::nullopt;
    return MapCell{*x, *y};
}

int gridLinePosition(int line, int outerSize)
{
    return line * (outerSize / mapGridSize);
}

} // namespace vantor
