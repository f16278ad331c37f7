#pragma once

#include <QPointF>
#include <QSize>
#include <optional>

namespace vantor {

// A cell of the 8 x 8 grid laid over a world map, counted from 0 at the top left.
struct MapCell {
    int x = 0;
    int y = 0;
    bool operator==(const MapCell&) const = default;
};

// The cell under a point of the map area: the point rounded to whole pixels (halves to
// even), divided by the area's size div 8. A point off the grid (a release dragged out of
// the area) has no cell.
std::optional<MapCell> cellAt(QPointF point, QSize area);

// Where the grid lines fall: line i (1..7) at i * (outer size div 8).
int gridLinePosition(int line, int outerSize);

} // namespace vantor
