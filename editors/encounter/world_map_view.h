#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace vantor {

// The world map picture with the encounter grid drawn over it on request. Reports where
// the pointer moves and where a button is released, in its own pixels.
class WorldMapView : public QWidget {
    Q_OBJECT

public:
    static constexpr int mapSize = 384;

    explicit WorldMapView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setGridShown(bool shown);
    bool gridShown() const { return gridShown_; }

    QSize sizeHint() const override { return {mapSize, mapSize}; }

Q_SIGNALS:
    void pointerMoved(QPointF position);
    void released(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool gridShown_ = false;
};

} // namespace vantor
