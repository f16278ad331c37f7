/*
 * Paints the main window's backdrop, the About box emblem and the program icon with QPainter.
 * drawBackground builds a night lake scene in layers: sky gradient, stars, moon, four noise ridges
 * made by ridge and ridgeNoise, the lake and its reflections, then a dark near bank with firs. It
 * seeds its Dice with a fixed value. drawAboutEmblem and drawAppIcon each fill nightGradient and
 * then call paintEmblem. The icon sets bold and draws on a transparent, rounded tile with a gold
 * edge.
 */
#include "pictures.h"
#include "pixel_canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

// The main window's backdrop, the About box emblem and the program icon. The
// emblem and the icon share one motif: a crystal over a compass rose.

namespace vantor::pictures {
namespace {

// 1-D fractal noise for ridge lines; integer hash keeps it machine-independent.
double ridgeNoise(quint32 seed, double x)
{
    // lattice hashes each integer lattice point together with the seed, mixing the bits with
    // xor-shifts and multiplies. It keeps the low 16 bits as a value in [0, 1].
    auto lattice = [seed](int i) {
        quint32 h = seed ^ (quint32(i) * 0x9e3779b1u);
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        return double(h & 0xffff) / 65535.0;
    };
    double sum = 0;
    double amp = 0.5;
    double norm = 0;
    // There are five octaves, each at 2.1 times the previous frequency and half its amplitude.
    // Each octave's lattice index is shifted by 1000 so octaves draw from different values.
    // Between lattice points, the smoothstep s = t²(3 - 2t) blends the two neighbours.
    for (int o = 0; o < 5; ++o) {
        const double fx = std::floor(x);
        const double t = x - fx;
        const double s = t * t * (3 - 2 * t);
        sum += amp * std::lerp(lattice(int(fx) + o * 1000), lattice(int(fx) + 1 + o * 1000), s);
        norm += amp;
        x *= 2.1;
        amp *= 0.5;
    }
    // norm adds up to 0.96875 (0.5 + 0.25 + … + 0.03125), so dividing by it keeps the sum in [0,
    // 1].
    return sum / norm;
}

// Builds a closed silhouette. It starts at the bottom-left corner, follows the noise every 2 px
// and returns through the bottom-right corner. A noise value of 1 lifts the edge by amplitude
// above baseY, and 0 leaves it at baseY.
QPainterPath ridge(quint32 seed, double baseY, double amplitude, double period, int width, int height)
{
    QPainterPath p;
    p.moveTo(0, height);
    for (int x = 0; x <= width; x += 2)
        p.lineTo(x, baseY - amplitude * ridgeNoise(seed, x / period));
    p.lineTo(width, height);
    p.closeSubpath();
    return p;
}

// Crystal over a compass rose, centred in `area`. `bold` drops the fine
// details so the icon still reads at 32 x 32.
void paintEmblem(QPainter& p, const QRectF& area, bool bold)
{
    // r is half the area's width, and every size below scales with it.
    const QPointF c = area.center();
    const double r = area.width() / 2;
    const QColor gold(232, 190, 84);
    const QColor goldDark(150, 110, 40);

    // Compass rose: long cardinal points, short diagonals.
    for (int k = 0; k < 8; ++k) {
        // k = 0 points straight up (-π/2). Even k are the four cardinal points, 0.92r long, and
        // odd k are the diagonals, 0.62r long.
        const double ang = k * std::numbers::pi / 4 - std::numbers::pi / 2;
        const double len = (k % 2 == 0 ? 0.92 : 0.62) * r;
        const double half = (k % 2 == 0 ? 0.13 : 0.1) * r;
        const QPointF tip(c.x() + std::cos(ang) * len, c.y() + std::sin(ang) * len);
        // side is perpendicular to the point with length half. The lit and shaded triangles run
        // from the centre to opposite sides and meet at the tip, which gives each point a two-tone
        // bevel.
        const QPointF side(-std::sin(ang) * half, std::cos(ang) * half);
        QPainterPath lit;
        lit.moveTo(c);
        lit.lineTo(c + side);
        lit.lineTo(tip);
        lit.closeSubpath();
        QPainterPath shade;
        shade.moveTo(c);
        shade.lineTo(c - side);
        shade.lineTo(tip);
        shade.closeSubpath();
        p.fillPath(lit, k % 2 == 0 ? gold : QColor(200, 200, 214));
        p.fillPath(shade, k % 2 == 0 ? goldDark : QColor(120, 120, 140));
    }
    // Ring.
    p.setBrush(Qt::NoBrush);
    // The ring is thicker when bold, so it still shows at small sizes.
    p.setPen(QPen(gold, r * (bold ? 0.1 : 0.06)));
    p.drawEllipse(c, r * 0.7, r * 0.7);
    if (!bold) {
        p.setPen(QPen(goldDark, r * 0.015));
        p.drawEllipse(c, r * 0.76, r * 0.76);
        p.drawEllipse(c, r * 0.64, r * 0.64);
        // 32 ticks, one every π/16, running between 0.66r and 0.74r inside the thin rings at 0.64r
        // and 0.76r.
        for (int k = 0; k < 32; ++k) {
            const double ang = k * std::numbers::pi / 16;
            p.drawLine(QPointF(c.x() + std::cos(ang) * r * 0.66, c.y() + std::sin(ang) * r * 0.66),
                       QPointF(c.x() + std::cos(ang) * r * 0.74, c.y() + std::sin(ang) * r * 0.74));
        }
    }

    // Crystal: a long six-sided gem with lit and shaded facets.
    const double w = r * (bold ? 0.34 : 0.3);
    const double h = r * (bold ? 0.78 : 0.7);
    // top, ur, lr, bottom, ll and ul outline a tall hexagon. mt and mb sit slightly right of
    // centre and split it into six facets, with the left facets lighter than the right.
    const QPointF top(c.x(), c.y() - h);
    const QPointF bottom(c.x(), c.y() + h);
    const QPointF ul(c.x() - w, c.y() - h * 0.45);
    const QPointF ur(c.x() + w, c.y() - h * 0.45);
    const QPointF ll(c.x() - w, c.y() + h * 0.45);
    const QPointF lr(c.x() + w, c.y() + h * 0.45);
    const QPointF mt(c.x() + w * 0.1, c.y() - h * 0.35);
    const QPointF mb(c.x() + w * 0.1, c.y() + h * 0.5);
    // Joins the points into a closed polygon and fills it without an outline.
    auto facet = [&p](std::initializer_list<QPointF> pts, QColor col) {
        QPainterPath f;
        bool first = true;
        for (const QPointF& pt : pts) {
            if (first)
                f.moveTo(pt);
            else
                f.lineTo(pt);
            first = false;
        }
        f.closeSubpath();
        p.fillPath(f, col);
    };
    // Soft glow behind the gem.
    QRadialGradient glow(c, r * 0.9);
    // The glow fades from part-transparent at the centre to clear at 0.9r. It is drawn after the
    // rose and ring and before the facets.
    glow.setColorAt(0, QColor(120, 220, 255, 120));
    glow.setColorAt(1, QColor(120, 220, 255, 0));
    // Clearing the pen stops the glow ellipse from being outlined with the ring's pen, which is
    // still set.
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 0.9, r * 0.9);
    facet({top, ul, mt}, QColor(200, 246, 255));
    facet({top, mt, ur}, QColor(120, 200, 240));
    facet({ul, ll, mb, mt}, QColor(110, 200, 236));
    facet({mt, mb, lr, ur}, QColor(50, 120, 200));
    facet({ll, bottom, mb}, QColor(60, 140, 210));
    facet({mb, bottom, lr}, QColor(30, 70, 150));
    QPainterPath outline;
    outline.moveTo(top);
    outline.lineTo(ur);
    outline.lineTo(lr);
    outline.lineTo(bottom);
    outline.lineTo(ll);
    outline.lineTo(ul);
    outline.closeSubpath();
    // Round joins keep the hexagon's sharp top and bottom points from sticking out as spikes.
    p.setPen(QPen(QColor(16, 30, 70), r * (bold ? 0.045 : 0.03), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    if (!bold) {
        p.setPen(QPen(QColor(255, 255, 255, 200), r * 0.02));
        // A thin highlight down the left facet, drawn only when not bold.
        p.drawLine(ul + QPointF(w * 0.25, h * 0.05), ll + QPointF(w * 0.25, -h * 0.05));
    }
}

QRadialGradient nightGradient(const QRectF& area)
{
    // The centre is raised by a tenth of the height and the radius is 0.75 of the width, so the
    // lightest area sits just above the middle.
    QRadialGradient g(area.center() - QPointF(0, area.height() * 0.1), area.width() * 0.75);
    g.setColorAt(0, QColor(52, 66, 120));
    g.setColorAt(0.7, QColor(24, 30, 66));
    g.setColorAt(1, QColor(14, 16, 40));
    return g;
}

}  // namespace

QImage drawBackground()
{
    constexpr int w = 640;
    constexpr int h = 400;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The sky gradient ends at the horizon. The mountain ranges drawn later cover the area just
    // above it.
    const double horizon = 292;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(20, 26, 58));
    sky.setColorAt(0.55, QColor(62, 60, 112));
    sky.setColorAt(0.85, QColor(160, 110, 140));
    sky.setColorAt(1, QColor(236, 168, 130));
    p.fillRect(QRectF(0, 0, w, horizon + 1), sky);

    // Stars thin out towards the top left, where the window puts its label.
    Dice d(0x57a25u);
    p.setPen(Qt::NoPen);
    // 260 star candidates. In the corner where x < 300 and y < 120, chance(0.85) is rolled and
    // skips most of them. Alpha fades with height: fade is 1 at the top and about 0.07 at the
    // lowest star (y = 0.7·horizon), so alpha drops from up to 230 to at most about 71.
    for (int i = 0; i < 260; ++i) {
        const double x = d.real(0, w);
        const double y = d.real(0, horizon * 0.7);
        const bool labelCorner = x < 300 && y < 120;
        if (labelCorner && d.chance(0.85))
            continue;
        const double fade = 1.0 - y / (horizon * 0.75);
        p.setBrush(QColor(255, 250, 230, int(60 + 170 * fade * d.real(0.4, 1.0))));
        const double s = d.chance(0.08) ? 1.6 : 0.8;
        p.drawEllipse(QPointF(x, y), s, s);
    }
    // Moon with a soft halo.
    const QPointF moon(520, 78);
    // The halo fades to clear at radius 70, and the moon disc of radius 22 is drawn over it.
    QRadialGradient halo(moon, 70);
    halo.setColorAt(0, QColor(255, 240, 210, 110));
    halo.setColorAt(1, QColor(255, 240, 210, 0));
    p.setBrush(halo);
    p.drawEllipse(moon, 70, 70);
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(moon, 22, 22);
    p.setBrush(QColor(232, 220, 200));
    p.drawEllipse(moon + QPointF(-7, 5), 5, 4);
    p.drawEllipse(moon + QPointF(8, -6), 3, 3);

    // Mountain ranges, hazier with distance.
    const struct {
        quint32 seed;
        double base, amp, period;
        QColor top, bottom;
    } ranges[] = {
        {11, 250, 110, 90, QColor(150, 120, 160), QColor(190, 140, 150)},
        {23, 268, 90, 70, QColor(104, 88, 138), QColor(140, 110, 146)},
        {37, 290, 70, 55, QColor(62, 58, 104), QColor(86, 76, 120)},
        {41, 306, 46, 40, QColor(34, 36, 70), QColor(46, 46, 84)},
    };
    // Ranges run from far to near. Each has a lower base and darker colours and is painted over
    // the one before. Its gradient spans from the ridge's highest possible point (base - amp) to
    // 20 below its base.
    for (const auto& r : ranges) {
        QLinearGradient g(0, r.base - r.amp, 0, r.base + 20);
        g.setColorAt(0, r.top);
        g.setColorAt(1, r.bottom);
        p.fillPath(ridge(r.seed, r.base, r.amp, r.period, w, h), g);
    }

    // Still lake mirroring the sky.
    const double shore = 318;
    // The lake covers every ridge below y = 318, hiding their lower parts.
    QLinearGradient lake(0, shore, 0, h);
    lake.setColorAt(0, QColor(150, 104, 130));
    lake.setColorAt(0.4, QColor(60, 58, 104));
    lake.setColorAt(1, QColor(22, 26, 56));
    p.fillRect(QRectF(0, shore, w, h - shore), lake);
    // Moonlight broken into ripples beneath the moon.
    for (int i = 0; i < 40; ++i) {
        // i runs up to 39, so t stays below 1 and y runs from shore + 3 to about h - 3. Lines grow
        // wider toward the viewer and fade from alpha 150 to about 33. The right end is scaled at
        // random, so the strokes are lopsided.
        const double t = i / 40.0;
        const double y = shore + 3 + t * (h - shore - 6);
        const double half = 6 + 26 * t * d.real(0.5, 1.0);
        const double x = moon.x() + d.real(-8, 8) * (0.3 + t);
        p.setPen(QPen(QColor(255, 238, 200, int(150 * (1 - t * 0.8))), 1.2));
        p.drawLine(QPointF(x - half, y), QPointF(x + half * d.real(0.3, 1.0), y));
    }
    p.setPen(QPen(QColor(255, 236, 210, 50), 1));
    // Faint streaks scattered over the whole lake, half as long at the bottom edge as at the
    // shore.
    for (int i = 0; i < 60; ++i) {
        const double y = d.real(shore + 4, h - 4);
        const double x = d.real(0, w);
        const double len = d.real(8, 40) * (1 - (y - shore) / (h - shore) * 0.5);
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // Near shore on the left, sloping into the water, with a few firs.
    QPainterPath bank;
    bank.moveTo(0, h);
    const double bankEnd = 340;
    // The bank falls from y = 300 at x = 0 to h + 2 at bankEnd, following t^1.6. The noise dip of
    // up to 10 fades out as t reaches 1. For example, x = 170 gives t = 0.5 and 0.5^1.6 ≈ 0.33, so
    // y ≈ 334 minus up to 5.
    auto bankY = [&](double x) {
        const double t = x / bankEnd;
        return std::lerp(300.0, double(h) + 2, std::pow(t, 1.6)) - 10 * ridgeNoise(59, x / 25.0) * (1 - t);
    };
    for (int x = 0; x <= int(bankEnd); x += 2)
        bank.lineTo(x, bankY(x));
    // Closing the path returns from the last point to (0, h), filling everything under the bank
    // line.
    bank.closeSubpath();
    const QColor nearInk(16, 18, 40);
    p.setPen(Qt::NoPen);
    p.fillPath(bank, nearInk);
    for (const double x : {30.0, 52.0, 64.0, 112.0, 140.0, 152.0}) {
        // Each fir's base is 4 below the bank edge, so it is hidden in the bank. The tree is 30–40
        // tall, and its base is 0.56 times its height wide.
        const double base = bankY(x) + 4;
        const double tall = 30 + d.real(0, 10);
        QPainterPath fir;
        fir.moveTo(x, base - tall);
        fir.lineTo(x + tall * 0.28, base);
        fir.lineTo(x - tall * 0.28, base);
        fir.closeSubpath();
        p.fillPath(fir, nearInk);
    }
    // Painting is ended before the image is returned.
    p.end();
    return img;
}

QImage drawAboutEmblem()
{
    QImage img(128, 128, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area(0, 0, 128, 128);
    p.fillRect(area, nightGradient(area));
    // The emblem is inset 8 px on each side of the gradient square, and it keeps its fine detail
    // at this size.
    paintEmblem(p, area.adjusted(8, 8, -8, -8), false);
    p.end();
    return img;
}

QImage drawAppIcon()
{
    // The image is cleared to transparent so the corners outside the rounded tile stay
    // see-through. It is painted in premultiplied form and converted to plain ARGB32 on return.
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The 8 px margin leaves room for the half of the 6 px gold border stroke that falls outside
    // the tile's edge.
    const QRectF tile(8, 8, 240, 240);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, 48, 48);
    p.fillPath(rounded, nightGradient(tile));
    p.setPen(QPen(QColor(232, 190, 84), 6));
    p.drawPath(rounded);
    // bold is set here, so the emblem drops its fine lines and uses thicker strokes for small icon
    // sizes.
    paintEmblem(p, tile.adjusted(20, 20, -20, -20), true);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vantor::pictures
