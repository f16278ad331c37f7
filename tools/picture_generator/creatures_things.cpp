/*
 * Draws creature and object pictures, one function per kind: a floating eye, a plant, a tree or
 * stump, a mushroom, an elemental, and a haunted object. Each builds its picture by stacking
 * shapes, limbs, lines and dots through the painter's `c` member. Later calls paint over earlier
 * ones, so the order of calls inside a function decides what covers what. Shapes are laid out
 * around the vertical line x = 16 and mirrored with a side factor of -1 or 1. Dice draws pick
 * sizes, variants and optional parts. When `themed` is set, fixed or random colours give way to
 * the body, accent and other colour fields.
 */
#include "creature_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Eyes, plants, trees and fungi, living elements and haunted objects.

namespace vantor::pictures {

// The eye is built back to front: optional wings, tentacles hanging below the orb, optional spikes
// over its top, then the orb, white, iris and pupil, and an optional lid. cy is the orb's centre
// height and r its radius, and every later shape is placed relative to them.
void drawFloatingEye(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(15, 18);
    const qreal r = d.real(8, 10.5);
    if (d.chance(0.4)) {
        for (qreal side : {-1.0, 1.0}) {
            // Each wing is one six-point polygon mirrored by side. It runs from near the orb (x =
            // 16 ± 4) out to x = 16 ± 15 and back in, which gives it a jagged trailing edge.
            a.c.part(polygon({{16 + side * 4, cy - 3}, {16 + side * 15, cy - 10}, {16 + side * 14, cy + 2}, {16 + side * 11, cy}, {16 + side * 10, cy + 4},
                              {16 + side * 6, cy + 3}}),
                     shadeOf(a.k.accent, 0.7));
        }
    }
    const int tentacles = d.integer(2, 5);
    for (int i = 0; i < tentacles; ++i) {
        // Tentacles are 4 apart and centred on x = 16. With 4 tentacles, i - 1.5 gives offsets of
        // -6, -2, 2 and 6.
        const qreal x = 16 + (i - (tentacles - 1) / 2.0) * 4;
        QPainterPath t;
        t.moveTo(x, cy + r - 2);
        // The end point is capped at kGround - 1, so a tentacle never passes the ground line
        // whatever random length it draws.
        t.cubicTo(x + d.real(-4, 4), cy + r + 4, x + d.real(-4, 4), cy + r + 8, x + d.real(-3, 3), std::min(kGround - 1, cy + r + d.real(9, 15)));
        a.c.limb(t, 2.6, shadeOf(a.k.body, 0.85));
    }
    if (d.chance(0.4)) {
        for (int i = 0; i < 5; ++i) {
            // The five spikes fan out around straight up (-π/2) in steps of 0.55 rad. Because i -
            // 2 runs from -2 to 2, they cover about ±1.1 rad over the top of the orb.
            const qreal ang = -std::numbers::pi / 2 + (i - 2) * 0.55;
            const QPointF base(16 + std::cos(ang) * (r - 1), cy + std::sin(ang) * (r - 1));
            const QPointF tip(16 + std::cos(ang) * (r + 4), cy + std::sin(ang) * (r + 4));
            // side is perpendicular to the spike with length 2, so each base is 4 wide. The base
            // sits 1 inside the rim and the tip 4 outside it, and the orb drawn afterwards hides
            // the base.
            const QPointF side(-std::sin(ang) * 2, std::cos(ang) * 2);
            a.c.part(polygon({base - side, tip, base + side}), a.k.horn);
        }
    }
    a.c.part(ellipse(16, cy, r, r), a.k.body);
    // The white is kept in a variable so the optional lid can be clipped to it.
    const QPainterPath white = ellipse(16, cy + 0.5, r * 0.68, r * 0.55);
    a.c.part(white, kWhite);
    a.c.flat(ellipse(16, cy + 0.5, r * 0.32, r * 0.32), a.k.eye);
    // The pupil is either a vertical slit of height 0.56r or a round dot.
    if (d.chance(0.5))
        a.c.flat(box(15.5, cy + 0.5 - r * 0.28, 1.2, r * 0.56), a.c.ink());
    else
        a.c.flat(ellipse(16, cy + 0.5, 1.5, 1.5), a.c.ink());
    a.c.dot(int(16 - r * 0.2), int(cy - r * 0.15), kWhite);
    if (d.chance(0.5)) {
        // The lid is a box from the top edge down to cy - 0.18r, clipped to the white, so only the
        // white's upper part is shaded. The line marks the lid edge at ±0.6r, just inside the
        // white's 0.68r half-width.
        a.c.flatClipped(box(0, 0, kWidth, cy - r * 0.18), white, shadeOf(a.k.body, 0.9));
        a.c.line(QPointF(16 - r * 0.6, cy - r * 0.18), QPointF(16 + r * 0.6, cy - r * 0.18), a.c.ink());
    }
}

// Draws a pot (or a soil mound), a bent stem, alternating leaves and one of three heads picked by
// head: a petal flower with a face, a toothed jaw, or a spiked ball with one eye. hx, hy is the
// head centre, and the stem ends just below it.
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
    // The stem runs from (16, 32) up to (hx, hy + 4). The random x of its two control points gives
    // each stem a different bend.
    stem.cubicTo(d.real(10, 22), 26, d.real(10, 22), 20, hx, hy + 4);
    a.c.limb(stem, 3.2, shadeOf(a.k.body, 0.85));
    const int leaves = d.integer(2, 4);
    for (int i = 0; i < leaves; ++i) {
        // The first leaf goes left (i = 0 gives -1) and sides alternate from there. Each leaf sits
        // 4 higher than the last, and its tilt angle flips sign with the side.
        const int side = i % 2 ? 1 : -1;
        const qreal ly = 30 - i * 4;
        a.c.part(rotatedEllipse(16 + side * 5, ly, 5, 2.2, side * -25), a.k.body);
    }
    const int head = d.integer(0, 2);
    if (head == 0) {
        const int petals = d.integer(5, 8);
        const qreal pr = d.real(7, 9);
        for (int i = 0; i < petals; ++i) {
            // Petals are spaced evenly around the circle, each centred 0.6·pr from the head and
            // turned to point outward. The angle is converted from radians to degrees, the unit of
            // the other rotatedEllipse angles here.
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
        // The teeth form two staggered rows. x takes hx - 5, -3, -1 and +1, with an upper dot at
        // hy and a lower one a unit right and two down.
        for (qreal x = hx - 5; x < hx + 3; x += 2) {
            a.c.dot(int(x), int(hy), kTooth);
            a.c.dot(int(x + 1), int(hy + 2), kTooth);
        }
        a.eye(hx + 1, hy - 4, 1);
    } else {
        const qreal br = d.real(5.5, 7.5);
        for (int i = 0; i < 6; ++i) {
            // The six spikes are 60° apart, offset by 0.3 rad. Each triangle's base spans ±0.3 rad
            // on the ball's rim, and its tip reaches 3.5 beyond the rim.
            const qreal ang = i * std::numbers::pi / 3 + 0.3;
            a.c.part(polygon({{hx + std::cos(ang - 0.3) * br, hy + std::sin(ang - 0.3) * br}, {hx + std::cos(ang) * (br + 3.5), hy + std::sin(ang) * (br + 3.5)},
                              {hx + std::cos(ang + 0.3) * br, hy + std::sin(ang + 0.3) * br}}),
                     a.k.horn);
        }
        a.c.part(ellipse(hx, hy, br, br), a.k.accent);
        a.eye(hx - 1, hy - 1.5, 3);
    }
}

// Draws a tree, or a stump when plan is Plan::Stump. A stump has a lower top and a wider trunk.
// The drawing order is roots, branches, trunk and bark streaks, then either a cut top with an
// optional shoot or a crown of lumps with optional dots, and last a face in the bark.
void drawTree(Painter& a)
{
    Dice& d = a.d;
    // The Dice is consulted for bark and leaf colours only when themed is false.
    const QColor bark = a.k.themed ? a.k.body : hsv(d.real(0.06, 0.1), d.real(0.4, 0.6), d.real(0.4, 0.6));
    const QColor leaves = a.k.themed ? a.k.accent : hsv(d.real(0.22, 0.38), d.real(0.5, 0.8), d.real(0.45, 0.75));
    const bool stump = a.plan == Plan::Stump;
    // top is the y of the trunk's top, and smaller y is higher. Trees (14–17) therefore rise above
    // stumps (19–22).
    const qreal top = stump ? d.real(19, 22) : d.real(14, 17);
    const qreal tw = stump ? d.real(8, 10) : d.real(5, 6.5);
    // Roots splay out on the ground.
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath root;
        root.moveTo(16 + side * (tw - 2), kGround - 5);
        root.quadTo(16 + side * (tw + 2), kGround - 3, 16 + side * (tw + 5), kGround - 0.5);
        a.c.limb(root, 3, shadeOf(bark, 0.85));
    }
    if (!stump) {
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath branch;
            branch.moveTo(16 + side * (tw - 1), top + 8);
            // Branches curve up and out from 8 below the trunk top to 1 above it, ending just
            // beyond the trunk's sides.
            branch.quadTo(16 + side * (tw + 5), top + 6, 16 + side * (tw + 7), top - 1);
            a.c.limb(branch, 2.6, bark);
        }
    }
    // The trunk narrows by 1 on each side from base to top.
    const QPainterPath trunk = polygon({{16 - tw, kGround - 1}, {16 - tw + 1, top}, {16 + tw - 1, top}, {16 + tw, kGround - 1}});
    a.c.part(trunk, bark);
    for (int i = 0; i < 3; ++i) {
        const qreal x = 16 + d.real(-tw + 2, tw - 2);
        // Three dark streaks, each clipped to the trunk so none spills past its edge.
        a.c.flatClipped(box(x, top + d.real(2, 6), 1, d.real(4, 8)), trunk, shadeOf(bark, 0.72));
    }
    if (stump) {
        a.c.part(ellipse(16, top, tw - 0.5, 2.5), shadeOf(bark, 1.35));
        a.c.flat(ellipse(16, top, tw * 0.5, 1.2), shadeOf(bark, 1.1));
        if (d.chance(0.6)) {
            // A fresh shoot.
            a.c.line(QPointF(16 + tw - 3, top), QPointF(16 + tw - 1, top - 5), shadeOf(leaves, 0.8));
            a.c.part(rotatedEllipse(16 + tw + 0.5, top - 5.5, 2.2, 1.2, -30), leaves);
        }
    } else {
        // The crown: a cluster of leafy lumps.
        const qreal cy = top - 3;
        // Each row is x, y and radius, with height 0.9r. The centre lump (16, cy) comes last so it
        // sits in front. chance(0.3) darkens some lumps.
        for (const auto& [x, y, r] : std::array<std::array<qreal, 3>, 6>{{{9, cy + 1, 5}, {23, cy + 1, 5}, {12, cy - 5, 5.5}, {20, cy - 5, 5.5},
                                                                           {16, cy - 9, 5}, {16, cy, 5.5}}})
            a.c.part(ellipse(x, y, r, r * 0.9), d.chance(0.3) ? shadeOf(leaves, 0.9) : leaves);
        if (d.chance(0.5)) {
            for (int i = 0; i < 4; ++i)
                a.c.part(ellipse(16 + d.real(-10, 10), cy + d.real(-11, 2), 1.2, 1.2), a.k.eye);
        }
    }
    // A face in the bark.
    const qreal fy = stump ? top + 6 : top + 7;
    // On a tree the face starts at top + 7, below the crown's lowest edge at about top + 2.5 (cy +
    // 1 + 4.5). On a stump it sits at top + 6.
    const QColor hollow = shadeOf(bark, 0.35);
    a.c.flat(ellipse(13.5, fy, 1.6, 2), hollow);
    a.c.flat(ellipse(18.5, fy, 1.6, 2), hollow);
    a.c.dot(13, int(fy), a.k.eye);
    a.c.dot(18, int(fy), a.k.eye);
    // The mouth is a wider hollow 5 below the eyes.
    a.c.flat(ellipse(16, fy + 5, 2.5, 1.6), hollow);
}

// Draws base lumps, the stem, optional arms, the cap, spots and a face. capY is where the cap
// meets the stem, and capW is the cap's half-width.
void drawMushroom(Painter& a)
{
    Dice& d = a.d;
    const QColor cap = a.k.accent;
    const QColor stemColour = a.k.belly;
    const qreal capY = d.real(15, 19);
    const qreal capW = d.real(10, 13);
    for (qreal side : {-1.0, 1.0})
        a.c.part(ellipse(16 + side * 3.5, kGround - 1.5, 3, 2), shadeOf(stemColour, 0.8));
    // The stem box runs from capY down to 1.5 above kGround, so it sits between the base lumps.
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
    // The cap is either a pointed five-point polygon or a dome. The dome is an ellipse centred at
    // capY + 1 and cut off by a box ending at capY + 3, which keeps its top half plus a 2-unit
    // lip.
    if (d.chance(0.3))
        capPath = polygon({{16 - capW, capY + 2}, {16 - capW * 0.4, capY - 8}, {16, capY - 13}, {16 + capW * 0.4, capY - 8}, {16 + capW, capY + 2}});
    else
        capPath = ellipse(16, capY + 1, capW, d.real(8, 11)).intersected(box(0, 0, kWidth, capY + 3));
    a.c.part(capPath, cap);
    // The spots are clipped to the cap, so those placed near its edge are trimmed rather than
    // overhanging.
    for (int i = d.integer(3, 5); i > 0; --i)
        a.c.flatClipped(ellipse(16 + d.real(-capW * 0.7, capW * 0.7), capY - d.real(1, 8), d.real(1.2, 2.2), 1.3), capPath, kWhite);
    // The face sits on the stem, 7 below where the cap meets it.
    const qreal fy = capY + 7;
    a.eye(13.5, fy, 1);
    a.eye(17.5, fy, 1);
    // Ink pupils inside the eyes.
    if (d.chance(0.5)) {
        a.c.dot(14, int(fy), a.c.ink());
        a.c.dot(17, int(fy), a.c.ink());
    }
    a.c.line(QPointF(14.5, fy + 3), QPointF(16.5, fy + 3), a.c.ink());
}

// Draws one of three elementals picked by plan: Flame, Cloud, or for any other plan a crystal
// cluster. The body colour is split into HSV once, up front, so the themed flame can reuse its hue
// and saturation.
void drawElemental(Painter& a)
{
    Dice& d = a.d;
    const Plan kind = a.plan;
    float bodyHue, bodySat, bodyValue;
    // Qt reports a hue of -1 for achromatic colours, and the themed flame clamps that to 0. In
    // that case the saturation is what makes the fire grey.
    a.k.body.getHsvF(&bodyHue, &bodySat, &bodyValue);
    if (kind == Plan::Flame) {
        // Fixed hues that an unthemed flame picks from.
        static const double hues[] = {0.02, 0.07, 0.55, 0.3, 0.78, 0.9};
        // A named colour ("Candle", "Glade") sets the fire's hue.
        const double h = a.k.themed ? std::max(0.0f, bodyHue) : d.pick(hues);
        // Grey names ("Smoke") give a grey fire.
        const double sat = a.k.themed ? std::min(1.0, bodySat * 1.2) : 1.0;
        // Each layer steps the hue up by 0.05 and lowers saturation, so the core is the palest.
        // sat scales all three layers. For example, a themed saturation of 0.5 becomes 0.6, giving
        // 0.54, 0.45 and 0.18.
        const QColor outer = hsv(h, 0.9 * sat, 0.85);
        const QColor middle = hsv(h + 0.05, 0.75 * sat, 1.0);
        const QColor core = hsv(h + 0.1, 0.3 * sat, 1.0);
        const QPainterPath flame = polygon({{6, 28}, {4, 16}, {9, 21}, {10, 9}, {14, 16}, {17, 3}, {20, 15}, {25, 8}, {25, 20}, {28, 15}, {27, 28},
                                            {22, 34}, {16, 35.5}, {10, 34}});
        a.c.part(flame, outer);
        // The inner layers are the flame outline scaled about a point near its base. Translate,
        // scale and translate back centres the scale on (16, 30), so the copy shrinks toward the
        // base instead of toward the origin. The clip keeps it inside the outer flame.
        QTransform t;
        t.translate(16, 30);
        t.scale(0.68, 0.62);
        t.translate(-16, -30);
        a.c.flatClipped(t.map(flame), flame, middle);
        // The core repeats the same scaling, shrunk further about (16, 31).
        QTransform u;
        u.translate(16, 31);
        u.scale(0.38, 0.3);
        u.translate(-16, -31);
        a.c.flatClipped(u.map(flame), flame, core);
        a.c.flat(box(12, 23, 2, 3), a.c.ink());
        a.c.flat(box(18, 23, 2, 3), a.c.ink());
        a.c.line(QPointF(14, 29), QPointF(18, 29), a.c.ink());
    } else if (kind == Plan::Cloud) {
        const QColor cloud = a.k.themed ? shadeOf(a.k.body, 1.0) : hsv(d.real(0.55, 0.75), d.real(0.05, 0.3), d.real(0.5, 0.85));
        const QColor bolt(255, 230, 80);
        // The bolt is drawn before the puffs so they cover its top. Its lowest point reaches
        // kGround - 1.
        a.c.part(polygon({{16, 22}, {12, 30}, {15, 30}, {11, kGround - 1}, {20, 27}, {17, 27}, {20, 22}}), bolt);
        for (const auto& [x, y, r] : std::array<std::array<qreal, 3>, 5>{{{9, 18, 5}, {16, 13, 7}, {23, 17, 5.5}, {13, 20, 5}, {20, 21, 5}}})
            a.c.part(ellipse(x, y, r, r), cloud);
        a.eye(12, 16, 2);
        a.eye(18, 16, 2);
        a.brow(12.5, 15, true);
        a.brow(18.5, 15, false);
        a.grin(15.5, 21, 3);
    } else {
        const QColor crystal = a.k.themed ? a.k.body : hsv(d.real(0, 1), d.real(0.35, 0.7), d.real(0.8, 1.0));
        a.c.part(ellipse(16, kGround - 1.5, 11, 2.5), QColor(110, 100, 110));
        // Each row is a shard's centre x, its tip y and its half-width. The tallest shard (tip at
        // 6) is drawn last, in front.
        const qreal bases[][3] = {{8, 20, 4}, {24, 22, 4}, {12, 12, 4.5}, {20, 14, 4.5}, {16, 6, 5}};
        for (const auto& b : bases) {
            const QPainterPath shard = polygon({{b[0] - b[2], kGround - 2}, {b[0] - b[2], b[1] + 4}, {b[0], b[1]}, {b[0] + b[2], b[1] + 4},
                                                {b[0] + b[2], kGround - 2}});
            // Each shard gets its own random shade and shift of the crystal colour, so
            // neighbouring shards stand apart.
            const QColor tone = shadeOf(crystal, d.real(0.8, 1.1), d.real(-0.04, 0.04));
            a.c.part(shard, tone);
            // A lit facet down the left of each shard.
            a.c.flatClipped(polygon({{b[0] - b[2], kGround}, {b[0] - b[2], b[1] + 4}, {b[0], b[1]}, {b[0] - 1, kGround}}), shard,
                            shadeOf(tone, 1.25));
        }
        // Square ink eyes with a dot of the eye colour at their top-left pixel.
        a.c.flat(box(13, 20, 2, 2), a.c.ink());
        a.c.flat(box(17, 20, 2, 2), a.c.ink());
        a.c.dot(13, 20, a.k.eye);
        a.c.dot(17, 20, a.k.eye);
    }
}

// Draws a haunted object chosen by plan: Bell, Lantern or Urn, with every other plan drawing a
// crown. Each case uses fixed coordinates, and the Dice is consulted only for unthemed colours and
// a few placements.
void drawRelic(Painter& a)
{
    Dice& d = a.d;
    const Plan plan = a.plan;
    switch (plan) {
    case Plan::Bell: {
        const QColor metal = a.k.themed ? a.k.body : QColor(206, 160, 70);
        a.c.part(box(11, 3, 10, 3, 1), QColor(110, 80, 55));  // the yoke
        a.c.part(ellipse(16, 7, 2.5, 2), metal);
        QPainterPath bell;
        bell.moveTo(16, 6);
        // The path runs down the right side to the flared rim at y = 29, across it, and back up
        // the left side to the start.
        bell.cubicTo(22, 6, 21, 16, 23, 24);
        bell.quadTo(26, 27, 27, 29);
        bell.lineTo(5, 29);
        bell.quadTo(6, 27, 9, 24);
        bell.cubicTo(11, 16, 10, 6, 16, 6);
        a.c.part(bell, metal);
        // A dark band clipped to the bell marks the rim line, and a light strip on the left gives
        // a highlight.
        a.c.flatClipped(box(0, 24, kWidth, 1.3), bell, shadeOf(metal, 0.7));
        a.c.flatClipped(box(11, 9, 1.5, 12), bell, shadeOf(metal, 1.3));
        a.c.part(ellipse(16, 31, 2.6, 2.6), shadeOf(metal, 0.75));  // clapper as a tongue
        a.eye(12.5, 15, 2);
        a.eye(17.5, 15, 2);
        a.brow(13, 14, true);
        a.brow(19, 14, false);
        a.c.flat(ellipse(16, 21, 3, 1.8), kMouth);
        // On each side, two short vertical lines move 2 further out and grow 1 longer at each end.
        for (qreal side : {-1.0, 1.0}) {
            // Rings of sound.
            for (int i = 0; i < 2; ++i)
                a.c.line(QPointF(16 + side * (11.5 + i * 2), 15 - i), QPointF(16 + side * (11.5 + i * 2), 21 + i), a.k.eye);
        }
        break;
    }
    case Plan::Lantern: {
        const QColor frame = a.k.themed ? a.k.body : QColor(90, 96, 110);
        const QColor glow = a.k.eye;
        a.c.part(ellipse(16, 4.5, 2.5, 2.5), frame);
        a.c.part(polygon({{9, 10}, {16, 5}, {23, 10}}), frame);
        const QPainterPath glass = box(10, 10, 12, 17, 2);
        a.c.part(glass, shadeOf(glow, 0.85));
        // Two brighter layers, both clipped to the glass, form the lit centre before the frame
        // bars are drawn over them.
        a.c.flatClipped(ellipse(16, 19, 4, 6), glass, shadeOf(glow, 1.1));
        a.c.flatClipped(ellipse(16, 20, 2, 3), glass, kWhite);
        for (const qreal x : {10.0, 15.5, 21.0})
            a.c.part(box(x, 9.5, 1.5, 18), frame);
        a.c.part(box(8.5, 26.5, 15, 3, 1), frame);
        a.c.part(box(11, 29.5, 10, 2.5, 1), shadeOf(frame, 0.85));
        a.c.flat(box(12, 15, 2.5, 2.5), a.c.ink());
        a.c.flat(box(18, 15, 2.5, 2.5), a.c.ink());
        a.c.dot(13, 16, kWhite);
        a.c.dot(19, 16, kWhite);
        // Five sparks in the glow colour, scattered ±14 around the centre.
        for (int i = 0; i < 5; ++i)
            a.c.dot(int(16 + d.real(-14, 14)), int(d.real(8, 36)), glow);
        break;
    }
    case Plan::Urn: {
        const QColor clay = a.k.themed ? a.k.body : hsv(d.real(0.04, 0.09), d.real(0.45, 0.65), d.real(0.55, 0.75));
        const QColor spirit = shadeOf(a.k.eye, 0.9);
        // The spirit is drawn first so the lid and the urn's mouth cover its base.
        a.c.part(polygon({{13, 9}, {11, 1}, {14, 4}, {16, 0}, {18, 4}, {21, 1}, {19, 9}}), spirit);
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath handle;
            handle.moveTo(16 + side * 5, 13);
            handle.cubicTo(16 + side * 11, 12, 16 + side * 11, 20, 16 + side * 7, 21);
            a.c.limb(handle, 2.2, clay);
        }
        QPainterPath urn;
        urn.moveTo(12, 9);
        urn.lineTo(20, 9);
        urn.lineTo(19, 13);
        // The outline runs from the neck along the right belly curve down to the foot, then back
        // up the left side, and closes.
        urn.cubicTo(27, 16, 26, 30, 20, 33);
        urn.lineTo(22, kGround - 1);
        urn.lineTo(10, kGround - 1);
        urn.lineTo(12, 33);
        urn.cubicTo(6, 30, 5, 16, 13, 13);
        urn.closeSubpath();
        a.c.part(urn, clay);
        // Two accent bands, each clipped to the urn's outline.
        a.c.flatClipped(box(0, 17, kWidth, 1.3), urn, a.k.accent);
        a.c.flatClipped(box(0, 29, kWidth, 1.3), urn, a.k.accent);
        a.c.part(box(11, 7.5, 10, 2.5, 1), shadeOf(clay, 0.85));
        a.c.flat(ellipse(13, 22, 1.6, 2), a.c.ink());
        a.c.flat(ellipse(19, 22, 1.6, 2), a.c.ink());
        a.c.dot(13, 22, a.k.eye);
        a.c.dot(19, 22, a.k.eye);
        a.c.flat(ellipse(16, 26, 2, 1.3), a.c.ink());
        break;
    }
    default: {
        // Crown, floating, with a gem for each eye and a crack through it.
        const QColor gold = a.k.themed ? a.k.body : QColor(240, 196, 60);
        const qreal cy = d.real(17, 20);
        // The band has five peaks: outer ones at cy - 6, inner ones at cy - 10, and a low centre
        // dip at cy - 2.
        const QPainterPath band = polygon({{5, cy + 8}, {5, cy - 6}, {10, cy}, {13, cy - 10}, {16, cy - 2}, {19, cy - 10}, {22, cy}, {27, cy - 6},
                                           {27, cy + 8}});
        a.c.part(band, gold);
        a.c.flatClipped(box(0, cy + 3, kWidth, 1.3), band, shadeOf(gold, 0.7));
        // Balls cap the four tall peaks. Comparing x exactly against 5.0 and 27.0 matches because
        // x comes from those same literals.
        for (const qreal x : {5.0, 13.0, 19.0, 27.0})
            a.c.part(ellipse(x, x == 5.0 || x == 27.0 ? cy - 6 : cy - 10, 1.6, 1.6), gold);
        const QColor gem = a.k.eye;
        a.c.part(ellipse(11, cy + 1.5, 2.2, 2.2), gem);
        a.c.part(ellipse(21, cy + 1.5, 2.2, 2.2), gem);
        a.c.dot(11, int(cy + 1), a.c.ink());
        a.c.dot(21, int(cy + 1), a.c.ink());
        a.c.part(ellipse(16, cy + 5.5, 1.5, 1.5), QColor(220, 60, 80));
        // The crack zigzags from the centre dip (cy - 2) to the bottom edge (cy + 8).
        if (d.chance(0.7)) {
            a.c.line(QPointF(16, cy - 2), QPointF(15, cy + 2), a.c.ink());
            a.c.line(QPointF(15, cy + 2), QPointF(17, cy + 5), a.c.ink());
            a.c.line(QPointF(17, cy + 5), QPointF(16, cy + 8), a.c.ink());
        }
        // A flat dark ellipse on the ground under the floating crown.
        a.c.part(ellipse(16, kGround - 1.5, 7, 1.5), shadeOf(gold, 0.5), false);
        break;
    }
    }
}

}  // namespace vantor::pictures
