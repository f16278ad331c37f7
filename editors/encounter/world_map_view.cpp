#include "editors/encounter/world_map_view.h"

#include "editors/encounter/map_grid.h"
#include "editors/encounter/zone_table.h"

#include <QMouseEvent>
#include <QPainter>

namespace vantor {

WorldMapView::WorldMapView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(mapSize, mapSize);
    setMouseTracking(true);  // moves without a button held update the coordinates too
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void WorldMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().dark());
    else
        painter.drawImage(rect(), picture_);
    if (!gridShown_)
        return;
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    const int w = width(), h = height();
    for (int line = 1; line < mapGridSize; ++line) {
        const int x = gridLinePosition(line, w);
        const int y = gridLinePosition(line, h);
        painter.drawLine(x, 0, x, h);
        painter.drawLine(0, y, w, y);
    }
}

void WorldMapView::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointerMoved(event->position());
}

void WorldMapView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT released(event->position());
}

} // namespace vantor
