#pragma once

#include "tables/encounter/map_grid.h"
#include "tables/encounter/zone_table.h"

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>
#include <optional>

namespace vantor {

// The world map picture with the cell on show outlined, and on request the encounter grid with
// each cell's group number. Reports where the pointer moves and where a button is released, in
// its own pixels. From the keyboard, the arrow keys move a cursor over the cells (reported as
// a pointer move to the cell's centre) and Enter or Space picks the cell under it (a release
// there).
class WorldMapView : public QWidget {
    Q_OBJECT

public:
    static constexpr int mapSize = 384;

    explicit WorldMapView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setGridShown(bool shown);
    bool gridShown() const { return gridShown_; }
    void setMarkedCell(MapCell cell);
    MapCell markedCell() const { return markedCell_; }
    MapCell keyboardCell() const { return keyboardCell_; }
    // Row by row (cell (x, y) at 8y + x); drawn in the cells while the grid is shown.
    using CellNumbers = std::array<int, mapGridSize * mapGridSize>;
    void setCellNumbers(const std::optional<CellNumbers>& numbers);
    const std::optional<CellNumbers>& cellNumbers() const { return cellNumbers_; }

    QSize sizeHint() const override { return {mapSize, mapSize}; }

Q_SIGNALS:
    void pointerMoved(QPointF position);
    void released(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage picture_;
    bool gridShown_ = false;
    QPointF cellCentre(MapCell cell) const;

    MapCell markedCell_;
    MapCell keyboardCell_;
    std::optional<CellNumbers> cellNumbers_;
};

} // namespace vantor
