#include "pictures.h"
#include "pixel_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// Enemy pictures, 32 x 40, built from parts. Every picture number has its own
// seed, so regenerating gives the same sheet, and the body plans are dealt in
// shuffled rounds so neighbouring pictures never share a plan.

namespace vantor::pictures {
namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 40;
constexpr qreal kGround = 37.5;  // feet stand on this line, leaving room for the rim

enum class Plan {
    Slime,
    Beast,
    Bird,
    Serpent,
    Bug,
    Humanoid,
    FloatingEye,
    Plant,
    Golem,
    Dragon,
    Fish,
    Ghost,
    Bat,
    Crab,
    Mushroom,
    Skeleton,
    Elemental,
    Worm,
};
constexpr int kPlanCount = 18;

struct Look {
    QColor body;
    QColor belly;
    QColor accent;
    QColor eye;
    QColor horn;
};

const QColor kWhite(250, 248, 240);
const QColor kTooth(246, 240, 220);
const QColor kMouth(120, 20, 40);

QColor glowColour(Dice& d)
{
    static const QColor glows[] = {
        QColor(255, 220, 60), QColor(255, 70, 60), QColor(120, 255, 240),
        QColor(170, 255, 90), QColor(255, 140, 240), QColor(255, 160, 40),
    };
    return d.pick(glows);
}

Look randomLook(Dice& d)
{
    Look k;
    const double h = d.real(0, 1);
    const double s = d.real(0.35, 0.8);
    const double v = d.real(0.55, 0.9);
    k.body = hsv(h, s, v);
    k.belly = d.chance(0.5) ? hsv(h + d.real(-0.04, 0.08), s * 0.4, std::min(1.0, v * 1.25))
                            : hsv(d.real(0.1, 0.15), d.real(0.15, 0.35), d.real(0.85, 0.97));
    static const double offsets[] = {0.5, 0.33, -0.33, 0.12, -0.12, 0.45};
    k.accent = hsv(h + d.pick(offsets), d.real(0.5, 0.9), d.real(0.5, 0.95));
    k.eye = glowColour(d);
    static const QColor horns[] = {QColor(240, 228, 196), QColor(96, 90, 100), QColor(236, 190, 70),
                                   QColor(200, 70, 60), QColor(220, 230, 240)};
    k.horn = d.pick(horns);
    return k;
}

// Body plans with a fitting material rather than any hue.
Look materialLook(Plan plan, Dice& d)
{
    Look k = randomLook(d);
    switch (plan) {
    case Plan::Golem: {
        static const QColor stones[] = {QColor(150, 142, 128), QColor(120, 130, 150), QColor(150, 110, 80),
                                        QColor(110, 200, 220), QColor(90, 80, 90),   QColor(170, 120, 190),
                                        QColor(130, 150, 110), QColor(200, 190, 160)};
        k.body = d.pick(stones);
        k.belly = shadeOf(k.body, 1.15);
        break;
    }
    case Plan::Skeleton:
        k.body = hsv(d.real(0.08, 0.16), d.real(0.08, 0.25), d.real(0.82, 0.95));
        k.belly = k.body;
        break;
    case Plan::Ghost:
        k.body = hsv(d.real(0, 1), d.real(0.08, 0.35), d.real(0.85, 1.0));
        k.belly = shadeOf(k.body, 1.1);
        break;
    case Plan::Plant:
        k.body = hsv(d.real(0.2, 0.42), d.real(0.45, 0.8), d.real(0.45, 0.75));
        if (d.chance(0.2))
            k.body = hsv(d.real(0.7, 0.95), d.real(0.4, 0.7), d.real(0.45, 0.7));
        break;
    case Plan::Mushroom:
        k.belly = hsv(d.real(0.08, 0.14), d.real(0.12, 0.3), d.real(0.85, 0.96));
        break;
    default:
        break;
    }
    return k;
}

struct Painter {
    PixelCanvas& c;
    Dice& d;
    Look k;

    void eye(qreal x, qreal y, int size, bool lookLeft = false)
    {
        const int ix = int(std::floor(x));
        const int iy = int(std::floor(y));
        if (size <= 1) {
            c.dot(ix, iy, k.eye);
            return;
        }
        if (size == 2) {
            c.dot(ix, iy, kWhite);
            c.dot(ix + 1, iy, kWhite);
            c.dot(ix, iy + 1, kWhite);
            c.dot(ix + 1, iy + 1, kWhite);
            c.dot(lookLeft ? ix : ix + 1, iy, c.ink());
            c.dot(lookLeft ? ix : ix + 1, iy + 1, c.ink());
            return;
        }
        c.part(ellipse(x + 0.5, y + 0.5, size * 0.62, size * 0.62), kWhite, true);
        c.flat(ellipse(x + 0.5 + (lookLeft ? -0.6 : 0.3), y + 0.8, size * 0.3, size * 0.35), k.eye);
        c.dot(ix + (lookLeft ? -1 : 0), iy, c.ink());
        c.dot(ix + (lookLeft ? -1 : 0), iy + 1, c.ink());
    }

    void glowEyes(qreal cx, qreal y, qreal gap)
    {
        c.dot(int(cx - gap), int(y), k.eye);
        c.dot(int(cx + gap), int(y), k.eye);
    }

    void brow(qreal x, qreal y, bool leftSide)
    {
        // Slanted down towards the nose: reads as hostile at any size.
        if (leftSide)
            c.line(QPointF(x - 1, y - 1), QPointF(x + 1, y), c.ink());
        else
            c.line(QPointF(x - 1, y), QPointF(x + 1, y - 1), c.ink());
    }

    void fangs(qreal x0, qreal x1, qreal y)
    {
        for (qreal x = x0; x <= x1; x += 2)
            c.dot(int(x), int(y), kTooth);
    }

    void grin(qreal cx, qreal y, qreal halfWidth)
    {
        c.flat(box(cx - halfWidth, y, halfWidth * 2, 2), kMouth);
        c.line(QPointF(cx - halfWidth, y - 0.5), QPointF(cx + halfWidth, y - 0.5), c.ink());
        for (qreal x = cx - halfWidth + 0.5; x < cx + halfWidth; x += 2)
            c.dot(int(x), int(y), kTooth);
    }

    void horns(qreal cx, qreal top, qreal spread, qreal length)
    {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath h;
            h.moveTo(cx + side * spread, top + 2);
            h.quadTo(cx + side * (spread + length * 0.6), top - length * 0.3, cx + side * (spread + length * 0.4),
                     top - length);
            c.limb(h, 2.6, k.horn);
        }
    }
};

// ----- body plans ---------------------------------------------------------

void drawSlime(Painter& a)
{
    Dice& d = a.d;
    const qreal w = d.real(18, 27);
    const qreal h = d.real(13, 21);
    const qreal cx = 16;
    QPainterPath body = ellipse(cx, kGround - h * 0.5, w / 2, h * 0.58).intersected(box(0, 0, kWidth, kGround));
    if (d.chance(0.45))
        body = body.united(polygon({{cx - 4, kGround - h + 3}, {cx + d.real(-1, 3), kGround - h - 6}, {cx + 4, kGround - h + 3}}));
    if (d.chance(0.3))
        a.c.part(ellipse(cx, kGround - 1.5, w / 2 + 2.5, 2.5), shadeOf(a.k.body, 0.85));
    a.c.part(body, a.k.body);
    for (int i = d.integer(0, 3); i > 0; --i)
        a.c.flatClipped(ellipse(cx + d.real(-w / 3, w / 3), kGround - d.real(3, h * 0.6), 1.2, 1.2), body,
                        shadeOf(a.k.body, 1.25));
    a.c.flat(box(cx - w / 4, kGround - h * 0.85, 2, 3), shadeOf(a.k.body, 1.45));
    const qreal ey = kGround - h * 0.55;
    if (d.chance(0.2)) {
        a.eye(cx - 1, ey - 1, 3);
    } else {
        const int size = d.chance(0.5) ? 2 : 1;
        a.eye(cx - w * 0.18, ey, size);
        a.eye(cx + w * 0.18 - 1, ey, size);
        if (size == 1 && d.chance(0.6)) {
            a.brow(cx - w * 0.18, ey - 1, true);
            a.brow(cx + w * 0.18 - 1, ey - 1, false);
        }
    }
    if (d.chance(0.6))
        a.grin(cx, ey + 3, d.real(2, 4));
    if (d.chance(0.12)) {
        const qreal top = kGround - h - 1;
        a.c.part(polygon({{cx - 4, top + 3}, {cx - 4, top - 2}, {cx - 2, top}, {cx, top - 3}, {cx + 2, top}, {cx + 4, top - 2}, {cx + 4, top + 3}}),
                 QColor(240, 196, 60));
    }
}

void drawBeast(Painter& a)
{
    Dice& d = a.d;
    const qreal legLen = d.real(5, 8);
    const qreal legW = d.real(3, 4.5);
    const qreal bw = d.real(13, 18);
    const qreal bh = d.real(8, 12);
    const qreal bx = d.real(18, 19.5);
    const qreal by = kGround - legLen - bh * 0.35;
    const qreal hr = d.real(4.2, 5.5);
    const qreal hx = bx - bw / 2 + 1.5;
    const qreal hy = by - bh * 0.45 - d.real(1, 3);
    const QColor far = shadeOf(a.k.body, 0.75);

    // Tail behind everything.
    QPainterPath tail;
    const qreal tx = bx + bw / 2 - 1;
    tail.moveTo(tx, by - 1);
    tail.cubicTo(tx + 4, by - 2, std::min(30.0, tx + 5), by - 7, std::min(29.0, tx + d.real(1, 4)), by - d.real(9, 13));
    a.c.limb(tail, d.real(2.6, 3.6), d.chance(0.5) ? a.k.body : a.k.accent);
    if (d.chance(0.5))
        a.c.part(ellipse(std::min(29.0, tx + 2.5), by - 12, 2.5, 2.5), a.k.accent);

    for (qreal lx : {bx - bw * 0.3 + 1.5, bx + bw * 0.3 + 1.5})
        a.c.part(box(lx - legW / 2, by, legW, kGround - by), far);

    if (d.chance(0.4)) {
        for (qreal sx = bx - bw * 0.25; sx < bx + bw * 0.35; sx += 3.5)
            a.c.part(polygon({{sx - 1.8, by - bh / 2 + 2}, {sx + 0.5, by - bh / 2 - 3.5}, {sx + 2, by - bh / 2 + 2}}), a.k.accent);
    }
    const QPainterPath body = ellipse(bx, by, bw / 2, bh / 2);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(bx, by + bh * 0.42, bw * 0.36, bh * 0.22), body, a.k.belly);
    if (d.chance(0.4)) {
        for (qreal sx = bx - bw * 0.25; sx < bx + bw * 0.4; sx += 3)
            a.c.flatClipped(box(sx, by - bh / 2 + 1, 1.2, bh * 0.45), body, shadeOf(a.k.accent, 0.8));
    }
    for (qreal lx : {bx - bw * 0.3 - 1, bx + bw * 0.3 - 1}) {
        a.c.part(box(lx - legW / 2, by + 1, legW, kGround - by - 1), a.k.body);
        a.c.dot(int(lx - legW / 2), int(kGround - 1), kTooth);
    }
    if (d.chance(0.4))
        a.c.part(ellipse(hx + 2, hy + 2, hr + 2.5, hr + 2), a.k.accent);  // mane
    if (d.chance(0.5)) {
        a.c.part(polygon({{hx - 1, hy - hr + 2}, {hx + 0.5, hy - hr - 4}, {hx + 3, hy - hr + 1.5}}), a.k.body);
        a.c.part(polygon({{hx + 2, hy - hr + 2}, {hx + 4.5, hy - hr - 3.5}, {hx + 5.5, hy - hr + 2.5}}), far);
    } else {
        QPainterPath horn;
        horn.moveTo(hx + 1, hy - hr + 1);
        horn.quadTo(hx + 2, hy - hr - 5, hx + d.real(5, 8), hy - hr - d.real(4, 7));
        a.c.limb(horn, 2.6, a.k.horn);
    }
    const QPainterPath head = ellipse(hx, hy, hr, hr * 0.9);
    a.c.part(head, a.k.body);
    const qreal sx = hx - hr * 0.75;
    a.c.part(ellipse(sx, hy + hr * 0.35, hr * 0.7, hr * 0.5), d.chance(0.5) ? a.k.belly : a.k.body);
    a.c.dot(int(sx - hr * 0.6), int(hy + hr * 0.1), a.c.ink());
    a.eye(hx - 1.5, hy - 1.5, 2, true);
    a.brow(hx - 1, hy - 2, true);
    if (d.chance(0.6))
        a.fangs(sx - 2, sx + 1, hy + hr * 0.8);
}

void drawBird(Painter& a)
{
    Dice& d = a.d;
    const QColor beakColour = d.chance(0.6) ? QColor(240, 180, 50) : a.k.horn;
    if (d.chance(0.5)) {
        // Spread wings, seen from the front.
        const qreal cy = d.real(17, 21);
        const qreal span = d.real(13, 15);
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath wing;
            wing.moveTo(16 + side * 3, cy - 2);
            wing.lineTo(16 + side * span, cy - d.real(8, 12));
            wing.lineTo(16 + side * (span + 0.5), cy + 1);
            wing.lineTo(16 + side * (span - 2.5), cy + 0.5);
            wing.lineTo(16 + side * (span - 3), cy + 4);
            wing.lineTo(16 + side * (span - 6), cy + 3);
            wing.lineTo(16 + side * (span - 7), cy + 6);
            wing.lineTo(16 + side * 3, cy + 4);
            wing.closeSubpath();
            a.c.part(wing, a.k.accent);
        }
        a.c.part(polygon({{13, cy + 6}, {16, cy + 14}, {19, cy + 6}}), a.k.accent);  // tail
        const QPainterPath body = ellipse(16, cy + 2, 5, 6.5);
        a.c.part(body, a.k.body);
        a.c.flatClipped(ellipse(16, cy + 4, 3, 4), body, a.k.belly);
        const qreal hy = cy - 6;
        a.c.part(ellipse(16, hy, 4.5, 4.2), a.k.body);
        a.c.part(polygon({{14.5, hy + 1}, {16, hy + 5}, {17.5, hy + 1}}), beakColour);
        a.eye(13.5, hy - 1, 1);
        a.eye(17.5, hy - 1, 1);
        a.brow(13.5, hy - 2, true);
        a.brow(17.5, hy - 2, false);
        for (qreal side : {-1.0, 1.0}) {
            a.c.line(QPointF(16 + side * 2, cy + 8), QPointF(16 + side * 2.5, cy + 11), beakColour);
            a.c.dot(int(16 + side * 3), int(cy + 11), a.c.ink());
        }
        if (d.chance(0.5))
            a.c.part(polygon({{15, hy - 3}, {16.5, hy - 9}, {18, hy - 3}}), a.k.accent);
        return;
    }
    // Standing, side view facing left.
    const qreal cx = d.real(16, 18);
    const qreal cy = d.real(22, 26);
    const qreal rx = d.real(6.5, 8.5);
    const qreal ry = d.real(5.5, 7);
    a.c.part(polygon({{cx + rx - 3, cy - 1}, {std::min(30.5, cx + rx + 6), cy + 3}, {std::min(30.0, cx + rx + 5), cy + 7}, {cx + rx - 3, cy + 4}}),
             a.k.accent);
    for (qreal lx : {cx - 2, cx + 1.5}) {
        a.c.line(QPointF(lx, cy + ry - 1), QPointF(lx, kGround - 1), beakColour);
        a.c.line(QPointF(lx - 2, kGround - 1), QPointF(lx + 1, kGround - 1), beakColour);
    }
    const QPainterPath body = rotatedEllipse(cx, cy, rx, ry, -15);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(cx - 2, cy + 2, rx * 0.6, ry * 0.55), body, a.k.belly);
    a.c.part(polygon({{cx - 1, cy - 2}, {cx + d.real(3, 6), cy - d.real(11, 15)}, {cx + 9, cy - 8}, {cx + 7, cy + 1}, {cx + 1, cy + 3}}), a.k.accent);
    const qreal hx = cx - rx + 2;
    const qreal hy = cy - ry - 1.5;
    const qreal hr = d.real(3.8, 4.8);
    if (d.chance(0.5))
        a.c.part(polygon({{hx + 1, hy - hr + 1}, {hx + 5, hy - hr - 4}, {hx + 3, hy - hr + 2}}), a.k.accent);
    a.c.part(ellipse(hx, hy, hr, hr), a.k.body);
    if (d.chance(0.5))
        a.c.part(polygon({{hx - hr + 1, hy - 1}, {hx - hr - 4.5, hy + 0.5}, {hx - hr - 2, hy + 3}, {hx - hr + 1, hy + 2}}), beakColour);
    else
        a.c.part(polygon({{hx - hr + 1, hy - 1.5}, {hx - hr - 4, hy + 1}, {hx - hr + 1, hy + 2}}), beakColour);
    a.eye(hx - 1.5, hy - 1.5, 2, true);
    a.brow(hx - 1, hy - 2, true);
}

void drawSerpent(Painter& a)
{
    Dice& d = a.d;
    const QColor band = d.chance(0.5) ? a.k.accent : shadeOf(a.k.body, 0.85);
    a.c.part(ellipse(16, kGround - 2.5, 12, 3), shadeOf(a.k.body, 0.85));
    a.c.part(ellipse(15, kGround - 5.5, 9, 3), a.k.body);
    const QPointF p0(20, kGround - 7);
    const QPointF p1(d.real(26, 29), d.real(22, 26));
    const QPointF p2(d.real(4, 8), d.real(18, 22));
    const QPointF p3(d.real(11, 17), d.real(10, 14));
    auto at = [&](qreal t) {
        const qreal u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    const int segments = 11;
    for (int i = 0; i <= segments; ++i) {
        const qreal t = qreal(i) / segments;
        const QPointF p = at(t);
        const qreal r = 4.0 - 1.2 * t;
        a.c.part(ellipse(p.x(), p.y(), r, r), i % 3 == 1 ? band : a.k.body);
    }
    const QPointF head = at(1.0);
    const qreal hx = head.x();
    const qreal hy = head.y() - 2;
    if (d.chance(0.4))
        a.c.part(ellipse(hx, hy + 3, 7, 5.5), a.k.accent);  // hood
    if (d.chance(0.3))
        a.horns(hx, hy - 2, 2, 4);
    a.c.part(polygon({{hx - 4.5, hy}, {hx - 3, hy - 3.5}, {hx + 3, hy - 3.5}, {hx + 4.5, hy}, {hx + 2, hy + 4}, {hx - 2, hy + 4}}), a.k.body);
    a.eye(hx - 2.5, hy - 1, 1);
    a.eye(hx + 1.5, hy - 1, 1);
    a.c.line(QPointF(hx - 0.5, hy + 4), QPointF(hx - 0.5, hy + 6), QColor(230, 40, 60));
    a.c.dot(int(hx - 1.5), int(hy + 7), QColor(230, 40, 60));
    a.c.dot(int(hx + 0.5), int(hy + 7), QColor(230, 40, 60));
}

void drawBug(Painter& a)
{
    Dice& d = a.d;
    const qreal rx = d.real(6.5, 9.5);
    const qreal ry = d.real(7, 9.5);
    // The head and jaws hang below the abdomen; keep them above the ground.
    const qreal cy = std::min(d.real(17, 21), kGround - 10.5 - ry);
    const QColor legColour = shadeOf(a.k.body, 0.5);
    if (d.chance(0.45)) {
        const QColor wingColour = hsv(d.real(0.45, 0.6), 0.15, 0.97);
        for (qreal side : {-1.0, 1.0})
            a.c.part(rotatedEllipse(16 + side * 7, cy - 6, 7, 3.2, side * -30), wingColour);
    }
    const int pairs = d.chance(0.5) ? 3 : 4;
    for (int i = 0; i < pairs; ++i) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath leg;
            leg.moveTo(16 + side * 3, cy + ry * 0.4 + i * 2);
            leg.lineTo(16 + side * (rx + 3 + i * 0.5), cy + ry * 0.2 + i * 2.5 - 2);
            leg.lineTo(16 + side * (rx + 1 - i * 1.5), kGround - 1);
            a.c.limb(leg, 2, legColour, false);
        }
    }
    const QPainterPath abdomen = ellipse(16, cy, rx, ry);
    a.c.part(abdomen, a.k.body);
    switch (d.integer(0, 2)) {
    case 0:
        for (qreal y = cy - ry + 3; y < cy + ry; y += 3.5)
            a.c.flatClipped(box(0, y, kWidth, 1.3), abdomen, a.k.accent);
        break;
    case 1:
        a.c.flatClipped(polygon({{16, cy - ry * 0.6}, {16 + rx * 0.45, cy}, {16, cy + ry * 0.6}, {16 - rx * 0.45, cy}}), abdomen, a.k.accent);
        break;
    default:
        a.c.line(QPointF(16, cy - ry + 1), QPointF(16, cy + ry - 1), a.c.ink());
        break;
    }
    const qreal hy = cy + ry + 2;
    if (d.chance(0.3))
        a.c.part(polygon({{14.5, hy - 2}, {16, hy - 11}, {17.5, hy - 2}}), a.k.horn);
    a.c.part(ellipse(16, hy, 5, 4), shadeOf(a.k.body, 0.9));
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath jaw;
        jaw.moveTo(16 + side * 2.5, hy + 2);
        jaw.quadTo(16 + side * 3.5, hy + 6, 16 + side * 1, hy + 7);
        a.c.limb(jaw, 2, a.k.horn, false);
    }
    if (d.chance(0.5)) {
        a.eye(13.5, hy - 1, 1);
        a.eye(17.5, hy - 1, 1);
        a.eye(14.5, hy + 1, 1);
        a.eye(16.5, hy + 1, 1);
    } else {
        a.eye(13, hy - 1, 2);
        a.eye(17, hy - 1, 2);
    }
    if (d.chance(0.5)) {
        for (qreal side : {-1.0, 1.0})
            a.c.line(QPointF(16 + side * 3, hy - 3), QPointF(16 + side * 9, hy - 7), a.c.ink());
    }
}

void drawHumanoid(Painter& a)
{
    Dice& d = a.d;
    const int kind = d.integer(0, 3);  // 0 goblin, 1 armoured, 2 robed, 3 brute
    static const QColor skins[] = {QColor(120, 170, 80), QColor(200, 150, 110), QColor(150, 120, 170),
                                   QColor(110, 140, 160), QColor(190, 90, 70),  QColor(150, 160, 120)};
    const QColor skin = d.pick(skins);
    const QColor cloth = a.k.body;
    const qreal top = kind == 0 ? d.real(13, 16) : d.real(7.5, 9.5);
    const qreal headR = kind == 3 ? 4 : (kind == 0 ? 5 : 4.5);
    const qreal shoulder = kind == 3 ? 9.5 : (kind == 0 ? 6 : 7);
    const qreal torsoTop = top + headR * 2 - 1;
    const qreal waist = torsoTop + (kGround - torsoTop) * 0.5;

    if (d.chance(0.4) && kind != 2)
        a.c.part(polygon({{16 - shoulder + 1, torsoTop}, {16 + shoulder - 1, torsoTop}, {16 + shoulder + 2, kGround - 2}, {16 - shoulder - 2, kGround - 2}}),
                 shadeOf(a.k.accent, 0.7));
    const int weapon = d.integer(0, 3);  // sword, staff, axe, spear
    const qreal handX = 16 - shoulder - 1.5;
    const qreal handY = waist - 1;
    if (weapon == 1 || weapon == 3) {
        // Keep the tip inside the frame whatever the head height.
        const qreal poleTop = std::max(top - 3, 10.0);
        QPainterPath pole;
        pole.moveTo(handX, kGround - 1);
        pole.lineTo(handX, poleTop);
        a.c.limb(pole, 2.2, QColor(150, 100, 60), false);
        if (weapon == 1)
            a.c.part(ellipse(handX, poleTop - 1, 2.8, 2.8), a.k.eye);
        else
            a.c.part(polygon({{handX - 2, poleTop + 1}, {handX, poleTop - 7}, {handX + 2, poleTop + 1}}), QColor(210, 215, 225));
    }
    if (kind == 2) {
        a.c.part(polygon({{16 - shoulder, torsoTop}, {16 + shoulder, torsoTop}, {16 + shoulder + 3, kGround}, {16 - shoulder - 3, kGround}}), cloth);
    } else {
        const qreal legW = kind == 3 ? 4.5 : 3.5;
        for (qreal side : {-1.0, 1.0})
            a.c.part(box(16 + side * 3 - legW / 2, waist - 1, legW, kGround - waist + 1), shadeOf(cloth, 0.7));
        a.c.part(box(16 - shoulder + 1, torsoTop, (shoulder - 1) * 2, waist - torsoTop + 1, 2), kind == 1 ? QColor(170, 180, 195) : cloth);
        a.c.flat(box(16 - shoulder + 2, waist - 1, (shoulder - 2) * 2, 1.2), a.k.accent);
    }
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * (shoulder - 1), torsoTop + 1.5);
        arm.lineTo(16 + side * (shoulder + 1), handY);
        a.c.limb(arm, kind == 3 ? 4.2 : 3.4, kind == 2 ? cloth : (kind == 1 ? QColor(150, 160, 178) : skin));
        a.c.part(ellipse(16 + side * (shoulder + 1), handY + 1, 1.8, 1.8), skin);
    }
    if (weapon == 0) {
        QPainterPath blade;
        blade.moveTo(handX, handY - 1);
        blade.lineTo(handX, handY - 12);
        a.c.limb(blade, 2.6, QColor(215, 220, 232));
        a.c.line(QPointF(handX - 2, handY - 1), QPointF(handX + 2, handY - 1), QColor(230, 180, 60));
    } else if (weapon == 2) {
        QPainterPath haft;
        haft.moveTo(handX, handY + 3);
        haft.lineTo(handX, handY - 11);
        a.c.limb(haft, 2, QColor(140, 95, 55), false);
        a.c.part(polygon({{handX, handY - 11}, {handX - 5, handY - 13}, {handX - 5, handY - 5}, {handX, handY - 7}}), QColor(200, 205, 215));
    }
    if (d.chance(0.5) && kind != 2) {
        const qreal sx = 16 + shoulder + 1;
        a.c.part(box(sx - 3, handY - 4, 6, 8, 2), a.k.accent);
        a.c.flat(box(sx - 0.5, handY - 2, 1, 4), a.k.horn);
    }
    const qreal hy = top + headR;
    if (kind == 0) {
        for (qreal side : {-1.0, 1.0})
            a.c.part(polygon({{16 + side * 3, hy - 1}, {16 + side * 9, hy - 4}, {16 + side * 4, hy + 2}}), skin);
    }
    if (kind == 3 || d.chance(0.3))
        a.horns(16, top + 1, 3, 5);
    if (kind == 1) {
        a.c.part(box(16 - headR - 0.5, top - 0.5, headR * 2 + 1, headR * 2 + 1, 2.5), QColor(175, 185, 200));
        a.c.flat(box(16 - headR + 1, hy - 1, headR * 2 - 2, 1.5), a.c.ink());
        a.glowEyes(16, hy - 1, 2);
        if (d.chance(0.5))
            a.c.part(polygon({{15, top}, {16, top - 5}, {18, top - 4}, {17.5, top}}), a.k.accent);
    } else if (kind == 2) {
        a.c.part(polygon({{16 - headR - 2, hy + 3}, {16, top - 4}, {16 + headR + 2, hy + 3}}), d.chance(0.5) ? a.k.accent : shadeOf(cloth, 1.2));
        a.c.flat(ellipse(16, hy + 1, headR - 1.2, headR - 1.5), a.c.ink());
        a.glowEyes(16, hy, 1.5);
    } else {
        a.c.part(ellipse(16, hy, headR, headR), skin);
        a.eye(14.5 - (headR > 4.5 ? 1 : 0), hy - 1, 1);
        a.eye(17.5 + (headR > 4.5 ? 1 : 0) - 1, hy - 1, 1);
        a.brow(14.5, hy - 2, true);
        a.brow(16.5, hy - 2, false);
        if (kind == 3)
            a.fangs(14.5, 17.5, hy + 2);
        else
            a.c.line(QPointF(15, hy + 2), QPointF(17, hy + 2), a.c.ink());
    }
}

void drawFloatingEye(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(15, 18);
    const qreal r = d.real(8, 10.5);
    if (d.chance(0.4)) {
        for (qreal side : {-1.0, 1.0}) {
            a.c.part(polygon({{16 + side * 4, cy - 3}, {16 + side * 15, cy - 10}, {16 + side * 14, cy + 2}, {16 + side * 11, cy}, {16 + side * 10, cy + 4},
                              {16 + side * 6, cy + 3}}),
                     shadeOf(a.k.accent, 0.7));
        }
    }
    const int tentacles = d.integer(2, 5);
    for (int i = 0; i < tentacles; ++i) {
        const qreal x = 16 + (i - (tentacles - 1) / 2.0) * 4;
        QPainterPath t;
        t.moveTo(x, cy + r - 2);
        t.cubicTo(x + d.real(-4, 4), cy + r + 4, x + d.real(-4, 4), cy + r + 8, x + d.real(-3, 3), std::min(kGround - 1, cy + r + d.real(9, 15)));
        a.c.limb(t, 2.6, shadeOf(a.k.body, 0.85));
    }
    if (d.chance(0.4)) {
        for (int i = 0; i < 5; ++i) {
            const qreal ang = -std::numbers::pi / 2 + (i - 2) * 0.55;
            const QPointF base(16 + std::cos(ang) * (r - 1), cy + std::sin(ang) * (r - 1));
            const QPointF tip(16 + std::cos(ang) * (r + 4), cy + std::sin(ang) * (r + 4));
            const QPointF side(-std::sin(ang) * 2, std::cos(ang) * 2);
            a.c.part(polygon({base - side, tip, base + side}), a.k.horn);
        }
    }
    a.c.part(ellipse(16, cy, r, r), a.k.body);
    const QPainterPath white = ellipse(16, cy + 0.5, r * 0.68, r * 0.55);
    a.c.part(white, kWhite);
    a.c.flat(ellipse(16, cy + 0.5, r * 0.32, r * 0.32), a.k.eye);
    if (d.chance(0.5))
        a.c.flat(box(15.5, cy + 0.5 - r * 0.28, 1.2, r * 0.56), a.c.ink());
    else
        a.c.flat(ellipse(16, cy + 0.5, 1.5, 1.5), a.c.ink());
    a.c.dot(int(16 - r * 0.2), int(cy - r * 0.15), kWhite);
    if (d.chance(0.5)) {
        a.c.flatClipped(box(0, 0, kWidth, cy - r * 0.18), white, shadeOf(a.k.body, 0.9));
        a.c.line(QPointF(16 - r * 0.6, cy - r * 0.18), QPointF(16 + r * 0.6, cy - r * 0.18), a.c.ink());
    }
}

void drawPlant(Painter& a)
{
    Dice& d = a.d;
    const qreal hx = d.real(14, 18);
    const qreal hy = d.real(11, 15);
    if (d.chance(0.5)) {
        a.c.part(polygon({{10, 30}, {22, 30}, {20, kGround}, {12, kGround}}), QColor(190, 100, 60));
        a.c.part(box(9, 28, 14, 3), QColor(205, 120, 75));
    } else {
        a.c.part(ellipse(16, kGround - 1, 10, 2.5), QColor(110, 80, 50));
    }
    QPainterPath stem;
    stem.moveTo(16, 32);
    stem.cubicTo(d.real(10, 22), 26, d.real(10, 22), 20, hx, hy + 4);
    a.c.limb(stem, 3.2, shadeOf(a.k.body, 0.85));
    const int leaves = d.integer(2, 4);
    for (int i = 0; i < leaves; ++i) {
        const int side = i % 2 ? 1 : -1;
        const qreal ly = 30 - i * 4;
        a.c.part(rotatedEllipse(16 + side * 5, ly, 5, 2.2, side * -25), a.k.body);
    }
    const int head = d.integer(0, 2);
    if (head == 0) {
        const int petals = d.integer(5, 8);
        const qreal pr = d.real(7, 9);
        for (int i = 0; i < petals; ++i) {
            const qreal ang = i * 2 * std::numbers::pi / petals;
            a.c.part(rotatedEllipse(hx + std::cos(ang) * pr * 0.6, hy + std::sin(ang) * pr * 0.6, pr * 0.5, 2.6, ang * 180 / std::numbers::pi),
                     a.k.accent);
        }
        a.c.part(ellipse(hx, hy, 4.2, 4.2), QColor(240, 200, 70));
        a.eye(hx - 2, hy - 1, 1);
        a.eye(hx + 1, hy - 1, 1);
        a.c.line(QPointF(hx - 1.5, hy + 1.5), QPointF(hx + 1.5, hy + 1.5), kMouth);
    } else if (head == 1) {
        const QColor jaw = a.k.accent;
        a.c.part(rotatedEllipse(hx, hy - 2, 7, 4, -20), jaw);
        a.c.part(rotatedEllipse(hx + 1, hy + 4, 6, 3, 15), jaw);
        a.c.flat(rotatedEllipse(hx - 1, hy + 1, 4.5, 1.5, 0), kMouth);
        for (qreal x = hx - 5; x < hx + 3; x += 2) {
            a.c.dot(int(x), int(hy), kTooth);
            a.c.dot(int(x + 1), int(hy + 2), kTooth);
        }
        a.eye(hx + 1, hy - 4, 1);
    } else {
        const qreal br = d.real(5.5, 7.5);
        for (int i = 0; i < 6; ++i) {
            const qreal ang = i * std::numbers::pi / 3 + 0.3;
            a.c.part(polygon({{hx + std::cos(ang - 0.3) * br, hy + std::sin(ang - 0.3) * br}, {hx + std::cos(ang) * (br + 3.5), hy + std::sin(ang) * (br + 3.5)},
                              {hx + std::cos(ang + 0.3) * br, hy + std::sin(ang + 0.3) * br}}),
                     a.k.horn);
        }
        a.c.part(ellipse(hx, hy, br, br), a.k.accent);
        a.eye(hx - 1, hy - 1.5, 3);
    }
}

void drawGolem(Painter& a)
{
    Dice& d = a.d;
    const QColor stone = a.k.body;
    const QColor dark = shadeOf(stone, 0.8);
    const qreal tw = d.real(16, 21);
    const qreal top = d.real(11, 14);
    const qreal torsoBottom = d.real(27, 29);
    for (qreal side : {-1.0, 1.0})
        a.c.part(box(16 + side * 4.5 - 2.5, torsoBottom - 2, 5, kGround - torsoBottom + 2), dark);
    for (qreal side : {-1.0, 1.0}) {
        const qreal ax = 16 + side * (tw / 2 + 1.5);
        a.c.part(box(ax - 2.5, top + 1, 5, 13, 1), dark);
        a.c.part(box(ax - 3.5, top + 13, 7, 6, 2), stone);
    }
    const QPainterPath torso = polygon({{16 - tw / 2, top}, {16 + tw / 2, top}, {16 + tw / 2 - 2, torsoBottom}, {16 - tw / 2 + 2, torsoBottom}});
    a.c.part(torso, stone);
    for (int i = d.integer(1, 3); i > 0; --i) {
        const qreal x = 16 + d.real(-tw / 3, tw / 3);
        const qreal y = d.real(top + 2, torsoBottom - 4);
        a.c.line(QPointF(x, y), QPointF(x + d.real(-2, 2), y + 2), a.c.ink());
        a.c.line(QPointF(x + d.real(-2, 2), y + 2), QPointF(x + d.real(-3, 3), y + 4), a.c.ink());
    }
    if (d.chance(0.6)) {
        const qreal gy = (top + torsoBottom) / 2;
        a.c.part(polygon({{16, gy - 3}, {18.5, gy}, {16, gy + 3}, {13.5, gy}}), a.k.eye);
    }
    if (d.chance(0.35)) {
        for (qreal side : {-1.0, 1.0})
            a.c.part(polygon({{16 + side * (tw / 2 - 3), top + 1}, {16 + side * (tw / 2 + 1), top - 6}, {16 + side * (tw / 2 + 2), top + 2}}), a.k.accent);
    }
    if (d.chance(0.4)) {
        for (int i = 0; i < 4; ++i)
            a.c.flatClipped(ellipse(16 + d.real(-tw / 2, tw / 2), top + d.real(0, 3), 1.5, 1), torso, QColor(90, 150, 70));
    }
    if (d.chance(0.5)) {
        a.c.part(box(12, top - 7, 8, 8, 1.5), stone);
        a.glowEyes(16, top - 4, 1.5);
    } else {
        a.c.flat(box(12, top + 2, 8, 2), a.c.ink());
        a.c.flat(box(13, top + 2.5, 6, 1), a.k.eye);
    }
}

void drawDragon(Painter& a)
{
    Dice& d = a.d;
    const QColor scale = a.k.body;
    const QColor wing = shadeOf(a.k.accent, 0.85);
    const qreal lift = d.real(0, 3);  // how high the wings are raised
    QPainterPath tail;
    tail.moveTo(24, 32);
    tail.cubicTo(29, 35, 31, 31, 29.5, d.real(26, 28));
    a.c.limb(tail, 3.4, scale);
    const QPointF tip = tail.pointAtPercent(1.0);
    a.c.part(polygon({{tip.x() - 2, tip.y() + 1}, {tip.x() + 0.5, tip.y() - 4}, {tip.x() + 2, tip.y() + 1}}), a.k.accent);
    a.c.part(polygon({{15, 23}, {15, 13 - lift}, {19, 6 - lift}, {22, 10 - lift}, {20, 22}}), shadeOf(wing, 0.75));
    a.c.part(box(21, 30, 4, kGround - 30), shadeOf(scale, 0.75));
    const QPainterPath body = ellipse(19, 28.5, 8, 5.5);
    a.c.part(body, scale);
    a.c.flatClipped(ellipse(17, 32, 6, 2.5), body, a.k.belly);
    a.c.part(box(13.5, 30, 3.5, kGround - 30), scale);
    a.c.part(box(22.5, 31, 4, kGround - 31), scale);
    for (int x : {13, 15, 22, 24})
        a.c.dot(x, int(kGround - 1), kTooth);
    QPainterPath neck;
    neck.moveTo(15, 27);
    neck.cubicTo(11, 25, 12, 20, 9.5, 17);
    a.c.limb(neck, 4.6, scale);
    // Bat-like wing: leading edge up to the wrist, scalloped trailing edge.
    const QPainterPath w = polygon({{18, 24}, {20, 14 - lift}, {24, 5 - lift}, {31, 10 - lift}, {27.5, 13 - lift * 0.6}, {30.5, 18 - lift * 0.3},
                                    {26.5, 19}, {27, 24}, {22, 25}});
    a.c.part(w, wing);
    a.c.line(QPointF(24, 6 - lift), QPointF(27, 13 - lift * 0.6), a.c.ink());
    a.c.line(QPointF(24, 6 - lift), QPointF(26, 19), a.c.ink());
    if (d.chance(0.6)) {
        QPainterPath horn;
        horn.moveTo(11, 14);
        horn.quadTo(13, 10, d.real(15, 17), d.real(8, 10));
        a.c.limb(horn, 2.4, a.k.horn);
    }
    a.c.part(ellipse(9.5, 15, 4.2, 3.4), scale);
    a.c.part(box(3, 14.5, 6.5, 3.8, 1.2), scale);
    a.c.dot(4, 15, a.c.ink());
    a.eye(8.5, 13.5, 1);
    a.brow(9, 13, true);
    if (d.chance(0.5)) {
        a.c.line(QPointF(3.5, 17.5), QPointF(8.5, 17.5), kMouth);
        a.fangs(4, 8, 16.5);
    }
    for (qreal x = 18; x < 26; x += 2.5)
        a.c.part(polygon({{x - 1, 24.5}, {x + 0.5, 21.5}, {x + 1.5, 24.5}}), a.k.accent);
}

void drawFish(Painter& a)
{
    Dice& d = a.d;
    const qreal cx = 15;
    const qreal cy = d.real(16, 22);
    const qreal rx = d.real(7, 9.5);
    const qreal ry = d.real(4.5, 8.5);
    a.c.part(polygon({{cx + rx - 2, cy}, {cx + rx + 5.5, cy - 6}, {cx + rx + 3.5, cy}, {cx + rx + 5.5, cy + 6}}), a.k.accent);
    const bool spiny = d.chance(0.4);
    if (spiny) {
        for (qreal x = cx - rx * 0.5; x < cx + rx * 0.7; x += 3)
            a.c.part(polygon({{x - 1.5, cy - ry + 2}, {x + 1, cy - ry - 4}, {x + 2, cy - ry + 2}}), a.k.accent);
    } else {
        a.c.part(polygon({{cx - 3, cy - ry + 1.5}, {cx + 2, cy - ry - 5}, {cx + 5, cy - ry + 2}}), a.k.accent);
    }
    const QPainterPath body = ellipse(cx, cy, rx, ry);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(cx - 1, cy + ry * 0.6, rx * 0.8, ry * 0.4), body, a.k.belly);
    if (d.chance(0.5)) {
        for (qreal x = cx - rx * 0.2; x < cx + rx; x += 3.5)
            a.c.flatClipped(box(x, 0, 1.5, kHeight), body, shadeOf(a.k.accent, 0.9));
    }
    a.c.part(rotatedEllipse(cx + 1, cy + 1.5, 3, 1.6, 30), a.k.accent);
    a.eye(cx - rx * 0.55, cy - ry * 0.4, ry > 6 ? 3 : 2, true);
    if (d.chance(0.5)) {
        a.c.flat(polygon({{cx - rx - 0.5, cy}, {cx - rx + 4, cy + 1}, {cx - rx + 0.5, cy + 3}}), kMouth);
        a.c.dot(int(cx - rx + 1), int(cy + 1), kTooth);
        a.c.dot(int(cx - rx + 2), int(cy + 1), kTooth);
    } else {
        a.c.line(QPointF(cx - rx + 0.5, cy + 1), QPointF(cx - rx + 3, cy + 1), a.c.ink());
    }
    if (d.chance(0.3)) {
        QPainterPath lure;
        lure.moveTo(cx - 2, cy - ry + 1);
        lure.quadTo(cx - 4, cy - ry - 7, cx - rx - 1, cy - ry - 4);
        a.c.limb(lure, 1.2, a.c.ink(), false);
        a.c.part(ellipse(cx - rx - 1, cy - ry - 3, 1.8, 1.8), a.k.eye, false);
    }
    if (d.chance(0.5)) {
        a.c.part(ellipse(cx - rx - 2, cy - 4, 2.2, 2.2), QColor(200, 235, 255));
        a.c.part(ellipse(cx - rx, cy - 9, 1.6, 1.6), QColor(200, 235, 255), false);
    }
}

void drawGhost(Painter& a)
{
    Dice& d = a.d;
    const qreal cx = d.real(15, 17);
    const qreal top = d.real(5, 9);
    const qreal rw = d.real(7, 9.5);
    const qreal headY = top + rw;
    QPainterPath sheet = ellipse(cx, headY, rw, rw);
    const qreal bottom = d.real(30, 35);
    const qreal lean = d.real(-3, 4);
    QPainterPath tailPart;
    tailPart.moveTo(cx - rw, headY);
    tailPart.lineTo(cx + rw, headY);
    tailPart.lineTo(cx + rw + lean * 0.5, bottom - 3);
    const int waves = d.integer(3, 4);
    for (int i = 0; i < waves; ++i) {
        const qreal x0 = cx + rw + lean - (i + 0.5) * (2 * rw / waves);
        tailPart.lineTo(x0, bottom + (i % 2 ? -2 : 1));
        tailPart.lineTo(x0 - rw / waves, bottom - 3);
    }
    tailPart.closeSubpath();
    sheet = sheet.united(tailPart);
    for (qreal side : {-1.0, 1.0})
        a.c.part(rotatedEllipse(cx + side * (rw + 1), headY + 4, 3.5, 2, side * 35), a.k.body);
    a.c.part(sheet, a.k.body);
    const QColor hollow = shadeOf(a.c.ink(), 1.5);
    a.c.flat(ellipse(cx - 3, headY - 1, 1.6, 2.2), hollow);
    a.c.flat(ellipse(cx + 3, headY - 1, 1.6, 2.2), hollow);
    if (d.chance(0.5)) {
        a.c.dot(int(cx - 3), int(headY - 1), a.k.eye);
        a.c.dot(int(cx + 3), int(headY - 1), a.k.eye);
    }
    a.c.flat(ellipse(cx, headY + 4, 1.5, d.real(1.5, 2.5)), hollow);
    if (d.chance(0.12)) {
        a.c.part(polygon({{cx - 4, top + 2}, {cx - 4, top - 3}, {cx - 2, top - 1}, {cx, top - 4}, {cx + 2, top - 1}, {cx + 4, top - 3}, {cx + 4, top + 2}}),
                 QColor(240, 196, 60));
    } else if (d.chance(0.4)) {
        for (int i = 0; i < 4; ++i)
            a.c.part(ellipse(cx + rw + 2, headY + 6 + i * 3, 1.4, 1.6), QColor(150, 150, 160));
    }
}

void drawBat(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(16, 21);
    const QColor membrane = shadeOf(d.chance(0.5) ? a.k.accent : a.k.body, 0.75);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath wing;
        wing.moveTo(16 + side * 3, cy - 2);
        wing.lineTo(16 + side * 9, cy - d.real(8, 11));
        wing.lineTo(16 + side * 15, cy - d.real(3, 6));
        wing.lineTo(16 + side * 14, cy + 5);
        wing.quadTo(16 + side * 12, cy + 2, 16 + side * 10, cy + 5);
        wing.quadTo(16 + side * 8, cy + 2, 16 + side * 6, cy + 5);
        wing.lineTo(16 + side * 3, cy + 3);
        wing.closeSubpath();
        a.c.part(wing, membrane);
        a.c.line(QPointF(16 + side * 4, cy - 1), QPointF(16 + side * 14, cy + 4), a.c.ink());
        a.c.line(QPointF(16 + side * 5, cy - 2), QPointF(16 + side * 10, cy + 4), a.c.ink());
    }
    if (d.chance(0.4)) {
        QPainterPath tail;
        tail.moveTo(16, cy + 5);
        tail.quadTo(22, cy + 10, 19, cy + 14);
        a.c.limb(tail, 1.8, a.k.body, false);
        a.c.part(polygon({{17, cy + 13}, {19, cy + 17}, {21.5, cy + 13}}), a.k.body);
    }
    for (qreal side : {-1.0, 1.0})
        a.c.part(polygon({{16 + side * 1, cy - 5}, {16 + side * d.real(3.5, 5), cy - d.real(11, 13)}, {16 + side * 5, cy - 4}}), a.k.body);
    if (d.chance(0.3))
        a.horns(16, cy - 6, 2, 3);
    const QPainterPath body = ellipse(16, cy, 5, 6);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(16, cy + 3, 3, 3), body, a.k.belly);
    a.eye(13.5, cy - 2, 1);
    a.eye(17.5, cy - 2, 1);
    a.brow(14, cy - 3, true);
    a.brow(17, cy - 3, false);
    a.c.dot(14, int(cy + 1), kTooth);
    a.c.dot(17, int(cy + 1), kTooth);
    a.c.line(QPointF(15, cy + 0.5), QPointF(16, cy + 0.5), a.c.ink());
    for (qreal side : {-1.0, 1.0})
        a.c.line(QPointF(16 + side * 2, cy + 5.5), QPointF(16 + side * 2, cy + 7), a.c.ink());
}

void drawCrab(Painter& a)
{
    Dice& d = a.d;
    const QColor shell = a.k.body;
    if (d.chance(0.4)) {
        // Snail: spiral shell on a soft foot.
        const QColor foot = a.k.belly;
        a.c.part(polygon({{3, kGround}, {5, kGround - 5}, {27, kGround - 5}, {29, kGround}}), foot);
        for (qreal side : {-1.0, 1.0}) {
            a.c.line(QPointF(6 + side * 1.5, kGround - 5), QPointF(5 + side * 2.5, kGround - 12), a.c.ink());
            a.c.part(ellipse(5 + side * 2.5, kGround - 13, 1.5, 1.5), a.k.eye);
        }
        const qreal r = d.real(8, 10.5);
        const QPointF c(18, kGround - 5 - r + 2);
        a.c.part(ellipse(c.x(), c.y(), r, r), shell);
        QPainterPath spiral;
        for (int i = 0; i <= 40; ++i) {
            const qreal t = i / 40.0 * 2.2 * 2 * std::numbers::pi;
            const qreal rr = (r - 1.5) * (1 - i / 44.0);
            const QPointF p(c.x() + std::cos(t) * rr, c.y() + std::sin(t) * rr);
            if (i == 0)
                spiral.moveTo(p);
            else
                spiral.lineTo(p);
        }
        for (int i = 1; i <= 40; ++i)
            a.c.line(spiral.pointAtPercent((i - 1) / 40.0), spiral.pointAtPercent(i / 40.0), a.c.ink());
        return;
    }
    const qreal cy = d.real(26, 29);
    const qreal rx = d.real(9, 11.5);
    const QColor legColour = shadeOf(shell, 0.7);
    for (int i = 0; i < 3; ++i) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath leg;
            leg.moveTo(16 + side * (rx - 4 - i * 2), cy + 2);
            leg.lineTo(16 + side * (rx + 1 - i * 2), cy + 3);
            leg.lineTo(16 + side * (rx + 2 - i * 3), kGround - 0.5);
            a.c.limb(leg, 2, legColour, false);
        }
    }
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * (rx - 3), cy - 2);
        arm.lineTo(16 + side * (rx + 1), cy - 8);
        a.c.limb(arm, 2.8, shell);
        const qreal clx = 16 + side * (rx + 0.5);
        const qreal cly = cy - 12;
        a.c.part(rotatedEllipse(clx, cly, 4.2, 2.8, side * -60), a.k.accent);
        a.c.part(rotatedEllipse(clx + side * 2.5, cly + 1.5, 2.8, 1.6, side * -20), a.k.accent);
    }
    for (qreal side : {-1.0, 1.0}) {
        a.c.line(QPointF(16 + side * 2.5, cy - 4), QPointF(16 + side * 3, cy - 9), a.c.ink());
        a.eye(16 + side * 3 - 0.5, cy - 10, 2);
    }
    const QPainterPath shellPath = ellipse(16, cy, rx, 6.5).intersected(box(0, 0, kWidth, cy + 4));
    a.c.part(shellPath, shell);
    if (d.chance(0.5)) {
        for (qreal x = 16 - rx + 3; x < 16 + rx - 2; x += 3)
            a.c.part(polygon({{x - 1, cy - 4}, {x + 0.5, cy - 8.5}, {x + 2, cy - 4}}), shadeOf(shell, 0.9));
        a.c.part(shellPath, shell);
    }
    a.c.flatClipped(ellipse(16, cy - 2, rx * 0.5, 2), shellPath, shadeOf(shell, 1.25));
    a.c.line(QPointF(14, cy + 2), QPointF(18, cy + 2), a.c.ink());
}

void drawMushroom(Painter& a)
{
    Dice& d = a.d;
    const QColor cap = a.k.accent;
    const QColor stemColour = a.k.belly;
    const qreal capY = d.real(15, 19);
    const qreal capW = d.real(10, 13);
    for (qreal side : {-1.0, 1.0})
        a.c.part(ellipse(16 + side * 3.5, kGround - 1.5, 3, 2), shadeOf(stemColour, 0.8));
    const QPainterPath stem = box(16 - 5, capY, 10, kGround - capY - 1.5, 3);
    a.c.part(stem, stemColour);
    if (d.chance(0.5)) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath arm;
            arm.moveTo(16 + side * 4, capY + 8);
            arm.lineTo(16 + side * 8, capY + d.real(4, 11));
            a.c.limb(arm, 2.4, stemColour);
        }
    }
    QPainterPath capPath;
    if (d.chance(0.3))
        capPath = polygon({{16 - capW, capY + 2}, {16 - capW * 0.4, capY - 8}, {16, capY - 13}, {16 + capW * 0.4, capY - 8}, {16 + capW, capY + 2}});
    else
        capPath = ellipse(16, capY + 1, capW, d.real(8, 11)).intersected(box(0, 0, kWidth, capY + 3));
    a.c.part(capPath, cap);
    for (int i = d.integer(3, 5); i > 0; --i)
        a.c.flatClipped(ellipse(16 + d.real(-capW * 0.7, capW * 0.7), capY - d.real(1, 8), d.real(1.2, 2.2), 1.3), capPath, kWhite);
    const qreal fy = capY + 7;
    a.eye(13.5, fy, 1);
    a.eye(17.5, fy, 1);
    if (d.chance(0.5)) {
        a.c.dot(14, int(fy), a.c.ink());
        a.c.dot(17, int(fy), a.c.ink());
    }
    a.c.line(QPointF(14.5, fy + 3), QPointF(16.5, fy + 3), a.c.ink());
}

void drawSkeleton(Painter& a)
{
    Dice& d = a.d;
    const QColor bone = a.k.body;
    if (d.chance(0.35)) {
        // Floating skull in cold fire.
        const QColor flame = a.k.eye;
        a.c.part(polygon({{5, 26}, {4, 12}, {8, 17}, {10, 5}, {14, 13}, {17, 3}, {20, 12}, {24, 6}, {25, 17}, {28, 12}, {27, 26}, {16, 31}}),
                 shadeOf(flame, 0.8));
        a.c.part(ellipse(16, 19, 9, 8), bone);
        a.c.part(box(11, 24, 10, 5, 1.5), bone);
        a.c.flat(ellipse(12.5, 19, 2.3, 2.5), a.c.ink());
        a.c.flat(ellipse(19.5, 19, 2.3, 2.5), a.c.ink());
        a.c.dot(12, 19, flame);
        a.c.dot(19, 19, flame);
        a.c.flat(polygon({{15, 23}, {16, 21}, {17, 23}}), a.c.ink());
        for (int x = 12; x <= 19; x += 2)
            a.c.line(QPointF(x, 25), QPointF(x, 27), a.c.ink());
        return;
    }
    if (d.chance(0.5))
        a.c.part(polygon({{9, 14}, {23, 14}, {26, 33}, {22, 31}, {19, 34}, {15, 31}, {11, 34}, {6, 32}}), shadeOf(a.k.accent, 0.55));
    const int weapon = d.integer(0, 2);
    if (weapon == 1) {
        QPainterPath haft;
        haft.moveTo(6, kGround - 1);
        haft.lineTo(6, 4);
        a.c.limb(haft, 2, QColor(120, 90, 60), false);
        a.c.part(polygon({{6, 3}, {14, 4}, {18, 9}, {12, 6.5}, {6, 6}}), QColor(200, 205, 215));
    }
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath leg;
        leg.moveTo(16 + side * 2, 26);
        leg.lineTo(16 + side * 3, 31);
        leg.lineTo(16 + side * 3, kGround - 1);
        a.c.limb(leg, 2.6, bone);
    }
    QPainterPath spine;
    spine.moveTo(16, 14);
    spine.lineTo(16, 26);
    a.c.limb(spine, 2.4, bone);
    a.c.part(box(12, 24, 8, 3.5, 1.5), bone);
    const QPainterPath ribs = ellipse(16, 18, 5.5, 4.5);
    a.c.part(ribs, bone);
    for (qreal y = 16; y <= 20; y += 2)
        a.c.flatClipped(box(12, y, 8, 1), ribs, a.c.ink());
    a.c.flat(box(15.5, 15, 1, 7), bone);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * 5, 15);
        arm.lineTo(16 + side * 7, 20);
        arm.lineTo(16 + side * (weapon == 1 && side < 0 ? 10 : 9), 24);
        a.c.limb(arm, 2.4, bone);
    }
    if (weapon == 0) {
        QPainterPath blade;
        blade.moveTo(25, 24);
        blade.lineTo(29, 10);
        a.c.limb(blade, 2.6, QColor(190, 200, 210));
        a.c.line(QPointF(23, 22), QPointF(27, 24), QColor(150, 110, 60));
    }
    a.c.part(ellipse(16, 9, 5, 4.8), bone);
    a.c.part(box(13, 11.5, 6, 3.5, 1), bone);
    a.c.flat(box(13, 8, 2.2, 2.2), a.c.ink());
    a.c.flat(box(17, 8, 2.2, 2.2), a.c.ink());
    a.c.dot(13, 8, a.k.eye);
    a.c.dot(17, 8, a.k.eye);
    a.c.line(QPointF(14, 13), QPointF(18, 13), a.c.ink());
    if (d.chance(0.4))
        a.horns(16, 5, 3, 4);
}

void drawElemental(Painter& a)
{
    Dice& d = a.d;
    const int kind = d.integer(0, 2);
    if (kind == 0) {
        static const double hues[] = {0.02, 0.07, 0.55, 0.3, 0.78, 0.9};
        const double h = d.pick(hues);
        const QColor outer = hsv(h, 0.9, 0.85);
        const QColor middle = hsv(h + 0.05, 0.75, 1.0);
        const QColor core = hsv(h + 0.1, 0.3, 1.0);
        const QPainterPath flame = polygon({{6, 28}, {4, 16}, {9, 21}, {10, 9}, {14, 16}, {17, 3}, {20, 15}, {25, 8}, {25, 20}, {28, 15}, {27, 28},
                                            {22, 34}, {16, 35.5}, {10, 34}});
        a.c.part(flame, outer);
        QTransform t;
        t.translate(16, 30);
        t.scale(0.68, 0.62);
        t.translate(-16, -30);
        a.c.flatClipped(t.map(flame), flame, middle);
        QTransform u;
        u.translate(16, 31);
        u.scale(0.38, 0.3);
        u.translate(-16, -31);
        a.c.flatClipped(u.map(flame), flame, core);
        a.c.flat(box(12, 23, 2, 3), a.c.ink());
        a.c.flat(box(18, 23, 2, 3), a.c.ink());
        a.c.line(QPointF(14, 29), QPointF(18, 29), a.c.ink());
    } else if (kind == 1) {
        const QColor cloud = hsv(d.real(0.55, 0.75), d.real(0.05, 0.3), d.real(0.5, 0.85));
        const QColor bolt(255, 230, 80);
        a.c.part(polygon({{16, 22}, {12, 30}, {15, 30}, {11, kGround - 1}, {20, 27}, {17, 27}, {20, 22}}), bolt);
        for (const auto& [x, y, r] : std::array<std::array<qreal, 3>, 5>{{{9, 18, 5}, {16, 13, 7}, {23, 17, 5.5}, {13, 20, 5}, {20, 21, 5}}})
            a.c.part(ellipse(x, y, r, r), cloud);
        a.eye(12, 16, 2);
        a.eye(18, 16, 2);
        a.brow(12.5, 15, true);
        a.brow(18.5, 15, false);
        a.grin(15.5, 21, 3);
    } else {
        const QColor crystal = hsv(d.real(0, 1), d.real(0.35, 0.7), d.real(0.8, 1.0));
        a.c.part(ellipse(16, kGround - 1.5, 11, 2.5), QColor(110, 100, 110));
        const qreal bases[][3] = {{8, 20, 4}, {24, 22, 4}, {12, 12, 4.5}, {20, 14, 4.5}, {16, 6, 5}};
        for (const auto& b : bases)
            a.c.part(polygon({{b[0] - b[2], kGround - 2}, {b[0] - b[2], b[1] + 4}, {b[0], b[1]}, {b[0] + b[2], b[1] + 4}, {b[0] + b[2], kGround - 2}}),
                     shadeOf(crystal, d.real(0.8, 1.1), d.real(-0.04, 0.04)));
        a.c.flat(box(13, 20, 2, 2), a.c.ink());
        a.c.flat(box(17, 20, 2, 2), a.c.ink());
        a.c.dot(13, 20, a.k.eye);
        a.c.dot(17, 20, a.k.eye);
    }
}

void drawWorm(Painter& a)
{
    Dice& d = a.d;
    const int segments = d.integer(5, 7);
    const qreal sway = d.real(-4, 4);
    QPointF last;
    for (int i = 0; i < segments; ++i) {
        const qreal t = qreal(i) / (segments - 1);
        const QPointF p(16 + std::sin(t * 2.5) * sway, kGround - 4 - t * d.real(17, 19));
        const qreal r = 5.5 - t * 0.8;
        a.c.part(ellipse(p.x(), p.y(), r, r * 0.85), i % 2 ? shadeOf(a.k.body, 0.85) : a.k.body);
        last = p;
    }
    a.c.part(ellipse(16, kGround - 1, 11, 3), QColor(140, 110, 80));
    a.c.part(ellipse(last.x(), last.y() - 3, 6.5, 6), a.k.accent);
    a.c.flat(ellipse(last.x(), last.y() - 3, 4.2, 3.8), kMouth);
    a.c.flat(ellipse(last.x(), last.y() - 3, 2, 1.8), a.c.ink());
    for (int i = 0; i < 8; ++i) {
        const qreal ang = i * std::numbers::pi / 4;
        a.c.dot(int(last.x() + std::cos(ang) * 3.6), int(last.y() - 3 + std::sin(ang) * 3.2), kTooth);
    }
}

using DrawPlan = void (*)(Painter&);
constexpr std::array<DrawPlan, kPlanCount> kPlans = {
    drawSlime, drawBeast,   drawBird,  drawSerpent, drawBug,      drawHumanoid, drawFloatingEye, drawPlant,    drawGolem,
    drawDragon, drawFish,   drawGhost, drawBat,     drawCrab,     drawMushroom, drawSkeleton,    drawElemental, drawWorm,
};

// Plans are dealt in shuffled rounds; the first of a round never repeats the
// last of the previous one.
const std::vector<Plan>& planOrder()
{
    static const std::vector<Plan> order = [] {
        std::vector<Plan> out;
        Dice d(0x7a1e5);
        while (int(out.size()) < kEnemySheet.count) {
            std::array<int, kPlanCount> round{};
            for (int i = 0; i < kPlanCount; ++i)
                round[std::size_t(i)] = i;
            for (int i = kPlanCount - 1; i > 0; --i)
                std::swap(round[std::size_t(i)], round[std::size_t(d.integer(0, i))]);
            if (!out.empty() && Plan(round[0]) == out.back())
                std::swap(round[0], round[1]);
            for (int p : round)
                out.push_back(Plan(p));
        }
        out.resize(std::size_t(kEnemySheet.count));
        return out;
    }();
    return order;
}

}  // namespace

QImage drawCreature(int number)
{
    if (number < 1 || number > kEnemySheet.count) {
        QImage blank(kWidth, kHeight, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    const Plan plan = planOrder()[std::size_t(number - 1)];
    Dice d(0xc0ffee00u ^ quint32(number * 2654435761u));
    Look look = materialLook(plan, d);
    PixelCanvas canvas(kWidth, kHeight, inkFor(look.body));
    // Some creatures come smaller, standing on the same ground line.
    const double scale = d.chance(0.25) ? d.real(0.72, 0.88) : 1.0;
    if (scale < 1.0) {
        QTransform t;
        t.translate(16, kGround);
        t.scale(scale, scale);
        t.translate(-16, -kGround);
        canvas.setTransform(t);
    }
    Painter painter{canvas, d, look};
    kPlans[std::size_t(plan)](painter);
    return canvas.image();
}

}  // namespace vantor::pictures
