#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vantor {

// The job sprite viewer's drawing surface: its background colour with the sprite's picture
// at the top-left corner, drawn in one piece. It is at least as large as the picture, so
// a scroll area around it never cuts the sprite off.
class SpriteCanvas : public QWidget {
    Q_OBJECT

public:
    explicit SpriteCanvas(QWidget* parent = nullptr);

    void showPicture(const QImage& picture, const QColor& background);
    const QImage& picture() const { return picture_; }
    QColor background() const { return background_; }

    QSize sizeHint() const override { return picture_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QColor background_ = Qt::black;
};

} // namespace vantor
