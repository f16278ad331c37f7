/*
 * Draws three top-down world maps of 384 x 384 pixels from seeded value noise. buildTerrain fills
 * per-pixel height, moisture and a third noise field, then picks a biome for each pixel with rules
 * that differ per world number. paintWorld colours each pixel from its biome, height and a
 * diagonal slope, inks the coastline and the lava glow in a second pass over a copy, and then
 * paints glyphs and wave marks with QPainter. The noise fields and the Dice are all seeded from
 * the world's seed. drawWorldMap is the entry point outside the anonymous namespace and returns a
 * black square for numbers out of range.
 */
#include "pictures.h"
#include "pixel_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

// Three made-up world maps, 384 x 384, drawn top-down like a painted map:
// fractal-noise terrain, hill shading, an inked coastline and little glyphs for
// mountains, woods and dunes. No grid and no lettering: the editor adds its own.

namespace vantor::pictures {
namespace {

// Side of every map and of every Terrain grid; the grids hold kSize * kSize values, indexed y *
// kSize + x.
constexpr int kSize = 384;

// Integer-hashed value noise: the same on every machine and compiler.
class Noise {
public:
    explicit Noise(quint32 seed) : seed_(seed) {}

    // Bilinear value noise: it blends the four hashed corner values around (x, y) with the fade
    // curve, so the result stays in [0, 1] and is smooth across cell borders. Example: at (2.5,
    // 3.0), tx = fade(0.5) = 0.5 and ty = 0, giving the mean of corners (2, 3) and (3, 3).
    double value(double x, double y) const
    {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const int ix = int(fx);
        const int iy = int(fy);
        const double tx = fade(x - fx);
        const double ty = fade(y - fy);
        const double a = lattice(ix, iy);
        const double b = lattice(ix + 1, iy);
        const double c = lattice(ix, iy + 1);
        const double d = lattice(ix + 1, iy + 1);
        return std::lerp(std::lerp(a, b, tx), std::lerp(c, d, tx), ty);
    }

    // Fractal sum: each octave has half the amplitude and 2.03 times the frequency of the one
    // before, and the added offsets keep the octaves' lattices from lining up. Dividing by norm
    // keeps the result in [0, 1]; with 6 octaves, norm is 0.984375. octaves must be at least 1.
    double fbm(double x, double y, int octaves) const
    {
        double sum = 0;
        double amp = 0.5;
        double norm = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * value(x, y);
            norm += amp;
            x = x * 2.03 + 17.1;
            y = y * 2.03 - 9.7;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    // Quintic 6t^5 - 15t^4 + 10t^3: it has zero slope at 0 and 1, so the lattice cells show no
    // creases; fade(0.5) = 0.5.
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    // Mixes the corner and the seed with integer multiply and xor-shift steps only, so no floating
    // point enters the hash, and maps the low 24 bits onto [0, 1]. Negative corners wrap through
    // the quint32 conversion.
    double lattice(int x, int y) const
    {
        quint32 h = seed_ ^ (quint32(x) * 0x27d4eb2du) ^ (quint32(y) * 0x165667b1u);
        h ^= h >> 15;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
        return double(h & 0xffffff) / double(0xffffff);
    }

    quint32 seed_;
};

// Hermite ease: 0 for x <= a, 1 for x >= b, and smooth between; smoothstep(0, 0.16, 0.08) = 0.5. a
// and b must differ.
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Per-channel linear blend with t clamped to [0, 1], so callers can pass open-ended ramps such as
// (0.5 - m) * 4; the result is always opaque.
QColor mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(std::lerp(a.redF(), b.redF(), t)), float(std::lerp(a.greenF(), b.greenF(), t)),
                            float(std::lerp(a.blueF(), b.blueF(), t)));
}

// Shades a colour by multiplying each channel by f and clamping; f below 1 darkens and above 1
// lightens.
QColor scaled(QColor c, double f)
{
    return QColor::fromRgbF(float(std::clamp(c.redF() * f, 0.0, 1.0)), float(std::clamp(c.greenF() * f, 0.0, 1.0)),
                            float(std::clamp(c.blueF() * f, 0.0, 1.0)));
}

// Each world uses only a subset; Sea is the default for any pixel at or below sea level.
enum class Biome { Sea, Beach, Low, Wood, Hill, Peak, Ice, Desert, Swamp, Mesa, Ash, Lava };

// Per-map settings; the seed feeds every noise field and the glyph dice of that map.
struct World {
    quint32 seed;
    double seaLevel;
    double featureScale;  // larger: bigger continents
    double breakup;       // how much chasms cut the land
    QColor deep, shallow, coastInk;
};

// Row-major per-pixel fields filled by buildTerrain and read by paintWorld.
struct Terrain {
    std::vector<double> height;
    std::vector<double> moisture;
    std::vector<double> special;  // per world: ice fields, dunes or lava veins
    std::vector<Biome> biome;

    // Clamping makes lookups off the map repeat the border value, so the slope, coast and glyph
    // tests need no bounds checks at the edges.
    double h(int x, int y) const
    {
        x = std::clamp(x, 0, kSize - 1);
        y = std::clamp(y, 0, kSize - 1);
        return height[std::size_t(y * kSize + x)];
    }
    Biome b(int x, int y) const
    {
        x = std::clamp(x, 0, kSize - 1);
        y = std::clamp(y, 0, kSize - 1);
        return biome[std::size_t(y * kSize + x)];
    }
};

// Two passes: first the raw height, moisture and special fields, then a biome per pixel. number
// selects the rule set: 1 and 2 have their own, and any other value uses the third.
Terrain buildTerrain(const World& w, int number)
{
    Terrain t;
    t.height.resize(kSize * kSize);
    t.moisture.resize(kSize * kSize);
    t.special.resize(kSize * kSize);
    t.biome.resize(kSize * kSize);
    // Four independent fields from one seed, each xored with a different constant.
    const Noise shape(w.seed);
    const Noise warp(w.seed ^ 0x9e3779b9u);
    const Noise wet(w.seed ^ 0x51ed270bu);
    const Noise extra(w.seed ^ 0x2545f491u);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel to noise coordinates: with featureScale 105, pixel 210 maps to u = 2, so one
            // noise cell spans 105 pixels.
            const double u = x / w.featureScale;
            const double v = y / w.featureScale;
            // Domain warp gives coastlines with bays and peninsulas.
            const double wx = u + 1.4 * (warp.fbm(u * 0.7, v * 0.7, 3) - 0.5);
            // The +40 offset samples another part of the warp field, so the x and y displacements
            // are not the same.
            const double wy = v + 1.4 * (warp.fbm(u * 0.7 + 40, v * 0.7 + 40, 3) - 0.5);
            double e = shape.fbm(wx, wy, 6);
            // Keep a little sea along the border so the world reads as a whole.
            const double edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y}) / double(kSize);
            // edge is the distance to the nearest border as a share of the side. Inside 0.16 of it
            // (about 61 pixels), height drops by 0.3 at the border and by 0.15 at edge 0.08 (about
            // 31 pixels), where smoothstep gives 0.5.
            e -= 0.3 * (1 - smoothstep(0.0, 0.16, edge));
            // Chasms follow the line where the extra field crosses 0.5: within 0.035 of it, height
            // falls by up to breakup, cutting narrow channels. Of the three worlds, only the third
            // has a breakup above 0.
            if (w.breakup > 0) {
                const double ridge = std::abs(extra.fbm(u * 1.6 + 5, v * 1.6 - 3, 4) - 0.5);
                e -= w.breakup * (1 - smoothstep(0.0, 0.035, ridge));
            }
            const std::size_t i = std::size_t(y * kSize + x);
            t.height[i] = e;
            // Moisture and special use other scales and offsets, so they don't follow the height
            // pattern.
            t.moisture[i] = wet.fbm(u * 1.3 + 11, v * 1.3 + 7, 4);
            t.special[i] = extra.fbm(u * 3 + 50, v * 3 + 50, 4);
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = std::size_t(y * kSize + x);
            // e is the height above sea level; only e > 0 is land.
            const double e = t.height[i] - w.seaLevel;
            const double m = t.moisture[i];
            const double s = t.special[i];
            // lat is 0 on the middle row and 1 on the top and bottom rows; y = 0 gives 192 / 192 =
            // 1.
            const double lat = std::abs(y - kSize / 2.0) / (kSize / 2.0);
            Biome b = Biome::Sea;
            if (e > 0) {
                switch (number) {
                case 1:
                    // The ice line moves with moisture: m = 0.5 needs lat > 0.86 and m = 0.6 needs
                    // lat > 0.89. Ice is tested first, so it overrides every height band.
                    if (lat > 0.86 + 0.3 * (m - 0.5))
                        b = Biome::Ice;
                    else if (e < 0.012)
                        b = Biome::Beach;
                    else if (e > 0.17)
                        b = Biome::Peak;
                    else if (e > 0.11)
                        b = Biome::Hill;
                    else if (m > 0.53)
                        b = Biome::Wood;
                    else
                        b = Biome::Low;
                    break;
                case 2:
                    // The order decides overlaps: a high pixel is Mesa even when wet, and Beach is
                    // reached only by pixels that are neither swamp nor desert.
                    if (e > 0.17)
                        b = Biome::Mesa;
                    else if (m > 0.56 && e < 0.09)
                        b = Biome::Swamp;
                    else if (m < 0.52)
                        b = Biome::Desert;
                    else if (e < 0.015)
                        b = Biome::Beach;
                    else
                        b = Biome::Low;
                    break;
                default:
                    // Lava lies where special is within 0.018 of 0.5, which gives thin veins along
                    // a noise contour, and never on the shoreline (e > 0.02).
                    if (std::abs(s - 0.5) < 0.018 && e > 0.02)
                        b = Biome::Lava;
                    else if (m > 0.66 || lat > 0.88)
                        b = Biome::Ice;
                    else if (e > 0.15)
                        b = Biome::Peak;
                    else if (m < 0.42)
                        b = Biome::Ash;
                    else
                        b = Biome::Low;
                    break;
                }
            }
            t.biome[i] = b;
        }
    }
    return t;
}

// Each ramp maps the biome's own band onto the blend: world 1 Hill covers e from 0.11 to 0.17, so
// (e - 0.11) * 15 runs from 0 to 0.9. A biome without a case here falls through to grey.
QColor landColour(int number, Biome b, double e, double m)
{
    switch (number) {
    case 1:
        switch (b) {
        case Biome::Beach: return QColor(222, 206, 150);
        case Biome::Low: return mix(QColor(132, 184, 90), QColor(160, 180, 96), (0.5 - m) * 4);
        case Biome::Wood: return mix(QColor(84, 146, 72), QColor(58, 118, 62), (m - 0.53) * 6);
        case Biome::Hill: return mix(QColor(156, 166, 96), QColor(150, 130, 96), (e - 0.11) * 15);
        // Rock turns to snow between e 0.2 and 0.25.
        case Biome::Peak: return mix(QColor(140, 122, 104), QColor(236, 236, 240), smoothstep(0.2, 0.25, e));
        case Biome::Ice: return QColor(232, 238, 244);
        default: break;
        }
        break;
    case 2:
        switch (b) {
        case Biome::Beach: return QColor(236, 220, 160);
        case Biome::Desert: return mix(QColor(232, 200, 128), QColor(214, 170, 100), e * 6);
        case Biome::Swamp: return mix(QColor(104, 116, 62), QColor(80, 96, 56), (m - 0.58) * 6);
        case Biome::Low: return mix(QColor(186, 180, 104), QColor(150, 164, 90), (m - 0.5) * 8);
        case Biome::Mesa: return mix(QColor(190, 116, 76), QColor(150, 84, 60), (e - 0.15) * 10);
        default: break;
        }
        break;
    default:
        switch (b) {
        case Biome::Low: return mix(QColor(118, 100, 130), QColor(140, 128, 150), e * 6);
        case Biome::Ash: return mix(QColor(86, 76, 90), QColor(104, 92, 104), e * 6);
        case Biome::Peak: return mix(QColor(96, 86, 112), QColor(176, 168, 196), smoothstep(0.17, 0.26, e));
        case Biome::Ice: return mix(QColor(170, 176, 212), QColor(206, 210, 236), e * 5);
        case Biome::Lava: return QColor(252, 128, 40);
        default: break;
        }
        break;
    }
    // Grey for any biome that has no colour in this world's case, including Sea.
    return QColor(128, 128, 128);
}

// base is the foot's centre and the peak stands 1.1 * size above it. The two faces meet just right
// of centre; the left face is brightened and the right darkened, as if lit from the left. An
// optional snow cap follows, then a stroke over the two slopes only, with no base line.
void drawMountain(QPainter& p, QPointF base, double size, QColor rock, QColor cap, QColor ink)
{
    const QPointF peak(base.x(), base.y() - size * 1.1);
    const QPointF left(base.x() - size, base.y());
    const QPointF right(base.x() + size * 0.9, base.y());
    QPainterPath lit;
    lit.moveTo(left);
    lit.lineTo(peak);
    lit.lineTo(QPointF(base.x() + size * 0.1, base.y()));
    lit.closeSubpath();
    QPainterPath dark;
    dark.moveTo(peak);
    dark.lineTo(right);
    dark.lineTo(QPointF(base.x() + size * 0.1, base.y()));
    dark.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(lit, scaled(rock, 1.15));
    p.fillPath(dark, scaled(rock, 0.7));
    // Callers pass a default-constructed, invalid QColor when the mountain gets no snow.
    if (cap.isValid()) {
        QPainterPath snow;
        snow.moveTo(peak);
        snow.lineTo(peak + QPointF(-size * 0.38, size * 0.42));
        snow.lineTo(peak + QPointF(-size * 0.05, size * 0.3));
        snow.lineTo(peak + QPointF(size * 0.32, size * 0.4));
        snow.closeSubpath();
        p.fillPath(snow, cap);
    }
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({left, peak, right}));
}

// A shadow disc offset 0.8 down-right, the crown, a highlight at 0.4 radius up-left, and a
// 1.5-pixel trunk below the crown. The painter keeps the highlight brush afterwards.
void drawTree(QPainter& p, QPointF at, double r, QColor leaf, QColor ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(scaled(leaf, 0.6));
    p.drawEllipse(at + QPointF(0.8, 0.8), r, r);
    p.setBrush(leaf);
    p.drawEllipse(at, r, r);
    p.setBrush(scaled(leaf, 1.25));
    p.drawEllipse(at + QPointF(-r * 0.35, -r * 0.35), r * 0.4, r * 0.4);
    p.setPen(QPen(ink, 1.0));
    p.drawLine(at + QPointF(0, r), at + QPointF(0, r + 1.5));
}

// number must be 1 to 3 because worlds has three rows; drawWorldMap checks the range before
// calling.
QImage paintWorld(int number)
{
    static const World worlds[3] = {
        {0x5be0cd19u, 0.505, 105, 0.0, QColor(34, 74, 146), QColor(88, 146, 206), QColor(60, 50, 40)},
        {0x6a09e667u, 0.54, 80, 0.0, QColor(26, 104, 110), QColor(92, 186, 170), QColor(70, 50, 30)},
        {0x0dd5eedu, 0.49, 130, 0.12, QColor(20, 16, 40), QColor(58, 48, 96), QColor(20, 10, 24)},
    };
    const World& w = worlds[number - 1];
    const Terrain t = buildTerrain(w, number);
    const Noise grain(w.seed ^ 0xabcdefu);

    QImage img(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = std::size_t(y * kSize + x);
            const double e = t.height[i] - w.seaLevel;
            const Biome b = t.biome[i];
            QColor c;
            // Water shades from deep at e <= -0.16 to shallow at the shore.
            if (b == Biome::Sea) {
                c = mix(w.deep, w.shallow, smoothstep(-0.16, 0.0, e));
                // Faint contour a little off the coast, as on old charts.
                if (std::abs(e + 0.035) < 0.0035)
                    c = mix(c, QColor(255, 255, 255), 0.28);
            } else {
                c = landColour(number, b, e, t.moisture[i]);
                // Lava skips hill shading so its glow stays flat.
                if (b != Biome::Lava) {
                    // The height difference along the diagonal, upper-left minus lower-right,
                    // times 7 and clamped to ±0.18. A difference of 0.01 brightens by 1.07, so
                    // slopes facing the upper left look lit.
                    const double slope = (t.h(x - 1, y - 1) - t.h(x + 1, y + 1)) * 7;
                    c = scaled(c, 1.0 + std::clamp(slope, -0.18, 0.18));
                }
            }
            // Paper grain.
            c = scaled(c, 0.96 + 0.08 * grain.value(x * 0.45, y * 0.45));
            // Grain brightness runs from 0.96 to 1.04 before each pixel is stored.
            img.setPixel(x, y, c.rgb());
        }
    }
    // Inked coastline and lava glow.
    QImage inked = img;
    // Biomes are read from t and colours from img, while marks go to the copy, so nothing inked in
    // this pass changes a neighbour's test. A land pixel with sea in one of its four neighbours
    // gets ink, which puts the coastline one pixel wide on the land side.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Biome b = t.b(x, y);
            if (b != Biome::Sea && (t.b(x - 1, y) == Biome::Sea || t.b(x + 1, y) == Biome::Sea || t.b(x, y - 1) == Biome::Sea
                                    || t.b(x, y + 1) == Biome::Sea))
                inked.setPixel(x, y, w.coastInk.rgb());
            // Counts lava in the 5 x 5 window, at most 24 since the centre is not lava, and tints
            // by 8% per lava pixel; the mix clamps, so 13 or more give the full tint, and 3 give
            // 24%. This runs after the coast test, so the glow replaces the ink on a coastal pixel
            // near lava.
            if (number == 3 && b != Biome::Lava && b != Biome::Sea) {
                int near = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        near += t.b(x + dx, y + dy) == Biome::Lava;
                if (near > 0)
                    inked.setPixel(x, y, mix(QColor(img.pixel(x, y)), QColor(220, 80, 40), 0.08 * near).rgb());
            }
        }
    }
    img = inked;

    // Glyphs are painted over the finished pixel layer.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The dice are seeded from the world seed, and the order of draws depends only on the terrain,
    // so glyphs land in the same places on every run.
    Dice d(w.seed ^ 0x5151u);
    const QColor ink = w.coastInk;
    // Glyphs on a jittered grid, placed only where the whole glyph sits on its biome.
    const int cell = 9;
    // The grid step is 9. Odd rows shift right by 4 (cell / 2), and each point is jittered; gy =
    // 27 is row 3, so it shifts while gy = 18 does not.
    for (int gy = cell; gy < kSize - cell; gy += cell) {
        for (int gx = cell / 2; gx < kSize - cell; gx += cell) {
            const int x = gx + d.integer(-2, 2) + ((gy / cell) % 2) * (cell / 2);
            const int y = gy + d.integer(-2, 2);
            const Biome b = t.b(x, y);
            // A glyph is drawn only when the same biome lies 5 pixels left, right and above and 3
            // pixels below, so glyphs stay off borders.
            const bool settled = t.b(x - 5, y) == b && t.b(x + 5, y) == b && t.b(x, y - 5) == b && t.b(x, y + 3) == b;
            if (!settled)
                continue;
            const double e = t.h(x, y) - w.seaLevel;
            if (number == 1) {
                // Peaks always get a 5.5 mountain and hills get a 4 one 35% of the time; snow is
                // added only where e > 0.2.
                if (b == Biome::Peak || (b == Biome::Hill && d.chance(0.35)))
                    drawMountain(p, QPointF(x, y + 3), b == Biome::Peak ? 5.5 : 4, QColor(140, 122, 100),
                                 e > 0.2 ? QColor(245, 245, 250) : QColor(), ink);
                else if (b == Biome::Wood) {
                    drawTree(p, QPointF(x + 0.5, y), 2.6, QColor(64, 128, 64), ink);
                    // The second, smaller tree is added only where the wood continues down and to
                    // the right.
                    if (t.b(x + 4, y + 6) == b && t.b(x + 4, y + 9) == b)
                        drawTree(p, QPointF(x + 4.5, y + 4.5), 2.4, QColor(72, 138, 66), ink);
                }
            } else if (number == 2) {
                // A mesa is a lit block with a darker 2-pixel foot, outlined in ink.
                if (b == Biome::Mesa && d.chance(0.5)) {
                    p.setPen(Qt::NoPen);
                    p.fillRect(QRectF(x - 4, y - 3, 8, 5), QColor(200, 124, 84));
                    p.fillRect(QRectF(x - 4, y + 2, 8, 2), QColor(130, 70, 50));
                    p.setPen(QPen(ink, 1));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(QRectF(x - 4, y - 3, 8, 7));
                } else if (b == Biome::Desert && d.chance(0.45)) {
                    p.setPen(QPen(QColor(170, 130, 70), 1.1));
                    // Qt arc angles are in sixteenths of a degree: starting at 20 degrees with a
                    // 140-degree span gives an upward dune curve.
                    p.drawArc(QRectF(x - 4, y - 1, 8, 5), 20 * 16, 140 * 16);
                } else if (b == Biome::Swamp && d.chance(0.7)) {
                    p.setPen(QPen(QColor(50, 70, 40), 1.0));
                    p.drawLine(QPointF(x - 2, y + 2), QPointF(x - 3, y - 2));
                    p.drawLine(QPointF(x, y + 2), QPointF(x, y - 3));
                    p.drawLine(QPointF(x + 2, y + 2), QPointF(x + 3, y - 2));
                } else if (b == Biome::Low && d.chance(0.25)) {
                    drawTree(p, QPointF(x, y), 2.2, QColor(120, 150, 70), ink);
                }
            } else {
                if (b == Biome::Peak && d.chance(0.9)) {
                    drawMountain(p, QPointF(x, y + 3), 5, QColor(84, 74, 100), e > 0.22 ? QColor(200, 196, 224) : QColor(), ink);
                } else if (b == Biome::Ash && d.chance(0.2)) {
                    p.setPen(QPen(scaled(QColor(86, 76, 90), 0.6), 1.0));
                    p.setBrush(scaled(QColor(86, 76, 90), 0.8));
                    p.drawEllipse(QPointF(x, y), 3, 2);
                } else if (b == Biome::Ice && d.chance(0.35)) {
                    p.setPen(QPen(QColor(150, 160, 200), 1.0));
                    p.drawLine(QPointF(x - 3, y + 1), QPointF(x + 2, y - 2));
                    p.drawLine(QPointF(x - 1, y + 2), QPointF(x + 3, y));
                }
            }
        }
    }
    // A few wave marks out at sea.
    p.setPen(QPen(mix(w.shallow, QColor(255, 255, 255), 0.35), 1.0));
    // 70 attempts; a position is skipped when either end of the 10-pixel mark is within 0.06 of
    // sea level, so marks stay in open water and fewer than 70 may appear.
    for (int k = 0; k < 70; ++k) {
        const int x = d.integer(10, kSize - 20);
        const int y = d.integer(10, kSize - 10);
        if (t.h(x, y) - w.seaLevel > -0.06 || t.h(x + 10, y) - w.seaLevel > -0.06)
            continue;
        QPainterPath wave;
        wave.moveTo(x, y);
        // Two quadratic humps, each 5 pixels wide.
        wave.quadTo(x + 2.5, y - 2.5, x + 5, y);
        wave.quadTo(x + 7.5, y - 2.5, x + 10, y);
        p.drawPath(wave);
    }
    return img;
}

}  // namespace

// Numbers outside the sheet give an opaque black square of map size rather than a null image.
QImage drawWorldMap(int number)
{
    if (number < 1 || number > kMapSheet.count) {
        QImage blank(kSize, kSize, QImage::Format_RGB32);
        blank.fill(Qt::black);
        return blank;
    }
    return paintWorld(number);
}

}  // namespace vantor::pictures
