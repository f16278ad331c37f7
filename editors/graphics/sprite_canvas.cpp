/*
 * A widget that paints its background colour and then the sprite picture at its top-left corner.
 * Its minimum size follows the picture, so a scroll area around it can always reach the whole
 * sprite.
 */
#include "editors/graphics/sprite_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vantor {

SpriteCanvas::SpriteCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);  // the pointer position shows without a button held
    // paintEvent() fills the whole update rect itself, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpriteCanvas::showPicture(const QImage& picture, const QColor& background)
{
    const bool resized = picture.size() != picture_.size();
    picture_ = picture;
    background_ = background;
    // Geometry is updated only when the picture's size changes, such as on a new zoom. A new
    // colour alone just repaints.
    if (resized) {
        setMinimumSize(picture_.size());
        updateGeometry();
    }
    update();
}

void SpriteCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    painter.drawImage(0, 0, picture_);
}

void SpriteCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QString text = QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y());
    setToolTip(text);
    // This moves a tooltip that is already showing; otherwise the new text waits for the next
    // hover.
    if (QToolTip::isVisible())
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    QWidget::mouseMoveEvent(event);
}

} // namespace vantor
