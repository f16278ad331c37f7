/*
 * Implements PixelCanvas and the path and colour helpers declared beside it. Each drawing call
 * maps its path through the canvas transform and rasterises it without antialiasing. The call then
 * writes pixels straight into the ARGB32 image, so later calls overwrite earlier ones and call
 * order is the layering order. part and limb shade a throwaway white mask pixel by pixel, flat and
 * line paint in Source mode, and flatClipped combines two masks. The colour helpers work in HSV
 * with hue measured in turns.
 */
#include "pixel_canvas.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vantor::pictures {

PixelCanvas::PixelCanvas(int width, int height, QColor ink)
    : image_(width, height, QImage::Format_ARGB32), ink_(ink)
{
    // Starts fully transparent; pixels that no call covers stay empty.
    image_.fill(Qt::transparent);
}

// Antialiasing is off, so each mask pixel is either empty or fully covered by the mapped path.
QImage PixelCanvas::mask(const QPainterPath& path, const QPainterPath* clip) const
{
    QImage m(image_.size(), QImage::Format_ARGB32_Premultiplied);
    m.fill(Qt::transparent);
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (clip)
        p.setClipPath(transform_.map(*clip));
    p.fillPath(transform_.map(path), Qt::white);
    return m;
}

// Picks one of four colours per covered pixel from its mask neighbours. It uses ink if inked and
// any 4-neighbour is uncovered. It uses dark if the pixel 1+o to the right, below or diagonally
// below-right is uncovered, and light if the one 1+o to the left or above is uncovered. Otherwise
// it uses base. Pixels off the image count as uncovered.
void PixelCanvas::shadeInto(const QImage& m, QColor base, bool inked)
{
    const int w = m.width();
    const int h = m.height();
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(m.pixel(x, y)) > 127;
    };
    const QRgb light = shadeOf(base, 1.18, -0.015).rgba();
    const QRgb dark = shadeOf(base, 0.72, 0.02).rgba();
    const QRgb mid = base.rgba();
    const QRgb rim = ink_.rgba();
    // With a rim, o moves the dark and light bands one pixel inward so they sit inside the ink
    // ring. For example, a pixel whose right neighbour is covered but whose neighbour two to the
    // right is not turns dark.
    const int o = inked ? 1 : 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!in(x, y))
                continue;
            QRgb c = mid;
            if (inked && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                c = rim;
            else if (!in(x + 1 + o, y) || !in(x, y + 1 + o) || !in(x + 1 + o, y + 1 + o))
                c = dark;
            else if (!in(x - 1 - o, y) || !in(x, y - 1 - o))
                c = light;
            // Only covered pixels are written, replacing whatever an earlier part left there, rim
            // included.
            image_.setPixel(x, y, c);
        }
    }
}

void PixelCanvas::part(const QPainterPath& path, QColor base, bool inked)
{
    shadeInto(mask(path, nullptr), base, inked);
}

void PixelCanvas::flat(const QPainterPath& path, QColor colour)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(transform_.map(path), colour);
}

void PixelCanvas::flatClipped(const QPainterPath& path, const QPainterPath& clip, QColor colour)
{
    // Only pixels strictly inside the clip shape, so markings never eat its rim.
    const QImage shape = mask(path, nullptr);
    // Both masks go through the current transform, so path and clip must use the same coordinates.
    const QImage holder = mask(clip, nullptr);
    const int w = holder.width();
    const int h = holder.height();
    auto in = [&](const QImage& m, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(m.pixel(x, y)) > 127;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The holder pixel and all four of its neighbours must be covered, which drops the
            // holder's outermost ring, where part() puts its ink rim.
            if (in(shape, x, y) && in(holder, x, y) && in(holder, x - 1, y) && in(holder, x + 1, y) && in(holder, x, y - 1)
                && in(holder, x, y + 1))
                image_.setPixel(x, y, colour.rgba());
        }
    }
}

void PixelCanvas::limb(const QPainterPath& centreLine, qreal width, QColor base, bool inked)
{
    part(stroked(centreLine, width), base, inked);
}

void PixelCanvas::line(QPointF a, QPointF b, QColor colour, qreal width)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Width 0 selects Qt's cosmetic pen, which stays one pixel wide whatever the transform scales.
    if (width <= 1.0)
        pen.setWidth(0);  // cosmetic: exactly one pixel per step
    p.setPen(pen);
    p.drawLine(transform_.map(a), transform_.map(b));
}

void PixelCanvas::dot(int x, int y, QColor colour)
{
    // Maps the pixel centre rather than its corner, then floors, so the dot lands in the pixel
    // containing the mapped centre; points off the image are dropped.
    const QPointF at = transform_.map(QPointF(x + 0.5, y + 0.5));
    const int px = int(std::floor(at.x()));
    const int py = int(std::floor(at.y()));
    if (image_.rect().contains(px, py))
        image_.setPixel(px, py, colour.rgba());
}

QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath rotatedEllipse(qreal cx, qreal cy, qreal rx, qreal ry, qreal degrees)
{
    QPainterPath p;
    p.addEllipse(QPointF(0, 0), rx, ry);
    // QTransform applies the later rotate first, so the ellipse turns about its own centre before
    // moving to (cx, cy).
    QTransform t;
    t.translate(cx, cy);
    t.rotate(degrees);
    return t.map(p);
}

QPainterPath box(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    QPainterPath p;
    if (radius > 0)
        p.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    p.closeSubpath();
    // Winding fill keeps self-crossing outlines solid instead of leaving holes.
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath stroked(const QPainterPath& centreLine, qreal width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    QPainterPath out = s.createStroke(centreLine);
    // Winding fill keeps the stroke solid where the centre line overlaps itself.
    out.setFillRule(Qt::WindingFill);
    return out;
}

QColor hsv(double h, double s, double v, double a)
{
    // Wraps hue into [0, 1), e.g. -0.015 becomes 0.985; saturation, value and alpha are clamped
    // instead.
    h = h - std::floor(h);
    return QColor::fromHsvF(float(h), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(v, 0.0, 1.0)),
                            float(std::clamp(a, 0.0, 1.0)));
}

QColor shadeOf(QColor c, double valueFactor, double hueShift)
{
    float h, s, v, a;
    c.getHsvF(&h, &s, &v, &a);
    // Qt reports hue -1 for achromatic colours.
    if (h < 0)
        h = 0;  // grey: keep it grey
    // Shadows lean cooler and richer, lights warmer and paler, as painted sprites do.
    double sat = valueFactor < 1.0 ? s * 1.08 : s * 0.88;
    // Colours with saturation at most 0.05 get no hue shift. A valueFactor of exactly 1.0 still
    // takes the lighter branch and loses 12% saturation.
    double shift = s > 0.05 ? hueShift : 0.0;
    return hsv(h + shift, sat, v * valueFactor, a);
}

QColor inkFor(QColor c)
{
    float h, s, v, a;
    c.getHsvF(&h, &s, &v, &a);
    if (h < 0)
        h = 0.7f;
    // Value is fixed at 0.16 and saturation is s*0.7+0.25, e.g. 0.95 for a fully saturated colour
    // and 0.25 for grey, whose hue is forced to 0.7 turns.
    return hsv(h, std::min(1.0, s * 0.7 + 0.25), 0.16);
}

void outlineOpaque(QImage& image, QColor ink)
{
    // Reads neighbours from a copy, so outline pixels written in this pass never count as opaque
    // and the outline stays one pixel thick.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    static constexpr int dx[4] = {1, -1, 0, 0};
    static constexpr int dy[4] = {0, 0, 1, -1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (qAlpha(src.pixel(x, y)) > 127)
                continue;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k];
                const int ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const QRgb n = src.pixel(nx, ny);
                if (qAlpha(n) > 127) {
                    // When ink is invalid, the first opaque neighbour in the order right, left,
                    // below, above decides the tint.
                    image.setPixel(x, y, (ink.isValid() ? ink : inkFor(QColor(n))).rgba());
                    break;
                }
            }
        }
    }
}

}  // namespace vantor::pictures
