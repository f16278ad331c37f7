#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRandomGenerator>
#include <QTransform>

#include <initializer_list>

namespace vantor::pictures {

// Pixel-art painter: every part is rasterised without antialiasing, then
// shaded per pixel (light from the top left) and rimmed with a 1-pixel ink
// line, so overlapping parts stay readable at 16..96 pixels.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, QColor ink);

    void setInk(QColor ink) { ink_ = ink; }
    // Maps every later path and point, e.g. to draw a smaller creature.
    void setTransform(const QTransform& t) { transform_ = t; }
    QColor ink() const { return ink_; }

    // Shaded, ink-rimmed shape.
    void part(const QPainterPath& path, QColor base, bool inked = true);
    // Flat colour, no shading, no rim: small details such as eyes and stripes.
    void flat(const QPainterPath& path, QColor colour);
    // Flat colour limited to the inside of `clip`, leaving its rim alone.
    void flatClipped(const QPainterPath& path, const QPainterPath& clip, QColor colour);
    // A line drawn as a shaded part of the given width.
    void limb(const QPainterPath& centreLine, qreal width, QColor base, bool inked = true);
    // A flat line (antennae, strings, whiskers).
    void line(QPointF a, QPointF b, QColor colour, qreal width = 1.0);
    void dot(int x, int y, QColor colour);

    const QImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    QImage mask(const QPainterPath& path, const QPainterPath* clip) const;
    void shadeInto(const QImage& mask, QColor base, bool inked);

    QImage image_;
    QColor ink_;
    QTransform transform_;
};

// Path helpers in pixel coordinates.
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry);
QPainterPath rotatedEllipse(qreal cx, qreal cy, qreal rx, qreal ry, qreal degrees);
QPainterPath box(qreal x, qreal y, qreal w, qreal h, qreal radius = 0);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath stroked(const QPainterPath& centreLine, qreal width);

// Seeded helper around QRandomGenerator; the seed fixes the picture.
class Dice {
public:
    explicit Dice(quint32 seed) : rng_(seed) {}
    double real(double lo, double hi) { return lo + (hi - lo) * rng_.generateDouble(); }
    int integer(int lo, int hiInclusive) { return lo + int(rng_.bounded(hiInclusive - lo + 1)); }
    bool chance(double p) { return rng_.generateDouble() < p; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[rng_.bounded(int(N))]; }

private:
    QRandomGenerator rng_;
};

QColor hsv(double h, double s, double v, double a = 1.0);  // h in turns, wraps
QColor shadeOf(QColor c, double valueFactor, double hueShift = 0.0);
QColor inkFor(QColor c);

// Adds a 1-pixel outline of `ink` (or a dark tint of the neighbour when ink is
// invalid) around every opaque pixel, in place.
void outlineOpaque(QImage& image, QColor ink = QColor());

}  // namespace vantor::pictures
