/*
 * Draws the world map with its encounter grid and turns mouse and keyboard input into pointerMoved
 * and released signals in widget pixels. The setters only store their value and schedule a
 * repaint, and paintEvent draws everything from the stored state, so the order of setter calls
 * does not change the picture. The keyboard cursor lives in keyboardCell_, which setMarkedCell
 * resets to the marked cell.
 */
#include "editors/encounter/world_map_view.h"

#include "tables/encounter/map_grid.h"
#include "tables/encounter/zone_table.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantor {

WorldMapView::WorldMapView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(mapSize, mapSize);
    setMouseTracking(true);  // moves without a button held update the coordinates too
    // paintEvent covers every pixel, with the picture or a dark fill, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Click a cell, or move with the arrow keys and press Enter"));
}

void WorldMapView::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void WorldMapView::setGridShown(bool shown)
{
    gridShown_ = shown;
    update();
}

void WorldMapView::setMarkedCell(MapCell cell)
{
    markedCell_ = cell;
    // Moving the cursor along means the arrow keys start from the cell just picked.
    keyboardCell_ = cell;
    update();
}

void WorldMapView::setCellNumbers(const std::optional<CellNumbers>& numbers)
{
    cellNumbers_ = numbers;
    update();
}

void WorldMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().dark());
    else
        painter.drawImage(rect(), picture_);
    const int w = width(), h = height();
    const int cellWidth = gridLinePosition(1, w), cellHeight = gridLinePosition(1, h);
    const auto cellRect = [&](int x, int y) {
        return QRect(gridLinePosition(x, w), gridLinePosition(y, h), cellWidth, cellHeight);
    };
    if (gridShown_) {
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        // Only the inner lines are drawn; the widget's own edges bound the outer cells.
        for (int line = 1; line < mapGridSize; ++line) {
            const int x = gridLinePosition(line, w);
            const int y = gridLinePosition(line, h);
            painter.drawLine(x, 0, x, h);
            painter.drawLine(0, y, w, y);
        }
        if (cellNumbers_) {
            QFont font = painter.font();
            font.setBold(true);
            painter.setFont(font);
            for (int y = 0; y < mapGridSize; ++y) {
                for (int x = 0; x < mapGridSize; ++x) {
                    // Numbers are stored row by row, so cell (x, y) reads entry y * mapGridSize +
                    // x.
                    const QString number = QString::number((*cellNumbers_)[y * mapGridSize + x]);
                    const QRect cell = cellRect(x, y).adjusted(3, 2, -3, -2);
                    // Dark under light, so the number reads on sea and snow alike.
                    painter.setPen(Qt::black);
                    painter.drawText(cell.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, number);
                    painter.setPen(Qt::white);
                    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, number);
                }
            }
        }
    }
    // The cell the zone view shows, outlined twice so it stands out on any ground.
    const QRect marked = cellRect(markedCell_.x, markedCell_.y);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(marked.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(QColor(255, 230, 0), 1));
    painter.drawRect(marked.adjusted(1, 1, -2, -2));
    // The dashed keyboard cursor shows only while the map has focus; focusInEvent and
    // focusOutEvent repaint so it appears and disappears.
    if (hasFocus()) {
        const QRect cursor = cellRect(keyboardCell_.x, keyboardCell_.y).adjusted(4, 4, -5, -5);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawRect(cursor);
    }
}

QPointF WorldMapView::cellCentre(MapCell cell) const
{
    const int cellWidth = gridLinePosition(1, width()), cellHeight = gridLinePosition(1, height());
    return {cell.x * cellWidth + cellWidth / 2.0, cell.y * cellHeight + cellHeight / 2.0};
}

void WorldMapView::keyPressEvent(QKeyEvent* event)
{
    MapCell next = keyboardCell_;
    switch (event->key()) {
    case Qt::Key_Left: --next.x; break;
    case Qt::Key_Right: ++next.x; break;
    case Qt::Key_Up: --next.y; break;
    case Qt::Key_Down: ++next.y; break;
    // Picking from the keyboard looks to the window like a click at the centre of the cursor cell.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT released(cellCentre(keyboardCell_));
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Clamped so the cursor stays on the grid; an arrow pressed at an edge re-reports the same
    // cell.
    keyboardCell_ = {qBound(0, next.x, mapGridSize - 1), qBound(0, next.y, mapGridSize - 1)};
    update();
    Q_EMIT pointerMoved(cellCentre(keyboardCell_));
}

void WorldMapView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void WorldMapView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void WorldMapView::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, this fires with or without a button held.
    Q_EMIT pointerMoved(event->position());
}

void WorldMapView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT released(event->position());
}

} // namespace vantor
