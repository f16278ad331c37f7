/*
 * Draws small and water creatures (bugs and bees, spiders, moths, swarms, crabs and scorpions,
 * snails and slugs, fish, rays, squid, jellies, urchins and puffers, and oysters) from simple
 * shapes. Each function reads the Painter's plan and palette, takes every random size and
 * placement from its Dice, and lays its creature out about x = 16 above kGround. Several functions
 * branch on a second plan, as with Bee, Scorpion, Slug and Puffer. Parts go in back-to-front
 * order: legs, tails and fins first, then the body, then patterns kept inside the body outline,
 * then eyes.
 */
#include "creature_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Insects and spiders, shelled things and the creatures of the sea.

namespace vantor::pictures {

// A beetle-like bug seen from above with its head at the bottom: optional wings, three or four leg
// pairs, a patterned abdomen, then a head with curved jaws, eyes and optional horn and feelers.
// Bee plans always get wings, stripes and a stinger.
void drawBug(Painter& a)
{
    Dice& d = a.d;
    const qreal rx = d.real(6.5, 9.5);
    const qreal ry = d.real(7, 9.5);
    // The head and jaws hang below the abdomen; keep them above the ground.
    const qreal cy = std::min(d.real(17, 21), kGround - 10.5 - ry);
    const QColor legColour = shadeOf(a.k.body, 0.5);
    const bool bee = a.plan == Plan::Bee;
    // Bees always get wings; other bugs have a 45% chance. The wings come before the legs and
    // body, so those cover their roots.
    if (bee || d.chance(0.45)) {
        const QColor wingColour = hsv(d.real(0.45, 0.6), 0.15, 0.97);
        for (qreal side : {-1.0, 1.0})
            a.c.part(rotatedEllipse(16 + side * 7, cy - 6, 7, 3.2, side * -30), wingColour);
    }
    const int pairs = d.chance(0.5) ? 3 : 4;
    // Each leg runs hip to knee to a foot on the ground. Later pairs start lower and plant their
    // feet further in by 1.5 per pair.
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
    // Bees get bands every 3.5 units across the abdomen and a horn-coloured stinger pointing up
    // from its top edge. Other bugs get bands, a diamond or a centre seam, each 1 in 3.
    if (bee) {
        for (qreal y = cy - ry + 3; y < cy + ry; y += 3.5)
            a.c.flatClipped(box(0, y, kWidth, 1.6), abdomen, shadeOf(a.c.ink(), 2.0));
        a.c.part(polygon({{14.5, cy - ry + 1}, {16, cy - ry - 4}, {17.5, cy - ry + 1}}), a.k.horn);
    } else switch (d.integer(0, 2)) {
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
    // The head hangs 2 units below the abdomen, with a 30% chance of a long horn that starts
    // behind it and points up across the body.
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
    // The bug gets either four small eyes in a square or two larger ones, evenly; a further 50%
    // chance adds two feelers angling outward.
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

// A spider has a 35% chance of hanging from a thread. Hanging spiders sit higher and curl their
// feet under the body, while standing ones plant them on kGround. Either way it gets eight legs, a
// marked abdomen and a small head with fangs and six eye dots.
void drawSpider(Painter& a)
{
    Dice& d = a.d;
    const bool hanging = d.chance(0.35);
    const qreal cy = hanging ? d.real(17, 20) : d.real(21, 24);
    const qreal rx = d.real(7, 8.5);
    const qreal ry = d.real(6.5, 7.5);
    const qreal hy = cy + ry + 1.5;
    const QColor legColour = shadeOf(a.k.body, 0.65);
    if (hanging)
        a.c.line(QPointF(16, 1), QPointF(16, cy - ry), QColor(225, 225, 235));
    for (int i = 0; i < 4; ++i) {
        for (qreal side : {-1.0, 1.0}) {
            // Each leg bends at a high knee that moves down and outward with i, so the four pairs
            // fan from front to back.
            const QPointF hip(16 + side * 2.5, hy - 2 + i * 0.8);
            const QPointF knee(16 + side * (9 + i * 1.2), hy - 9 + i * 2.2);
            const QPointF foot = hanging ? QPointF(16 + side * (11 + i * 0.8), hy + 2 + i * 1.5)
                                         : QPointF(16 + side * (6 + i * 2.6), kGround - 0.5);
            QPainterPath leg;
            leg.moveTo(hip);
            leg.lineTo(knee);
            leg.lineTo(foot);
            a.c.limb(leg, 1.8, legColour, false);
        }
    }
    const QPainterPath abdomen = ellipse(16, cy, rx, ry);
    a.c.part(abdomen, a.k.body);
    // The abdomen marking is an hourglass, a cross or five random spots, each 1 in 3, all kept
    // within the abdomen.
    switch (d.integer(0, 2)) {
    case 0:
        a.c.flatClipped(polygon({{13, cy - 4}, {19, cy - 4}, {16, cy}, {19, cy + 4}, {13, cy + 4}, {16, cy}}), abdomen, a.k.accent);
        break;
    case 1:
        a.c.flatClipped(box(15, cy - ry, 2, ry * 2), abdomen, a.k.accent);
        a.c.flatClipped(box(16 - rx, cy - 1.5, rx * 2, 2), abdomen, a.k.accent);
        break;
    default:
        for (int i = 0; i < 5; ++i)
            a.c.flatClipped(ellipse(16 + d.real(-rx * 0.6, rx * 0.6), cy + d.real(-ry * 0.6, ry * 0.5), 1.2, 1.2), abdomen, a.k.accent);
        break;
    }
    a.c.part(ellipse(16, hy, 4.6, 3.6), shadeOf(a.k.body, 0.85));
    for (const qreal side : {-1.0, 1.0}) {
        a.c.line(QPointF(16 + side * 1.5, hy + 2.5), QPointF(16 + side * 1, hy + 4.5), a.k.horn);
        // The minus one on the left side makes the truncated dot columns mirror about x = 16: side
        // 2 gives columns 13 and 18.
        a.c.dot(int(16 + side * 2 - (side < 0 ? 1 : 0)), int(hy - 1), a.k.eye);
        a.c.dot(int(16 + side * 3.2 - (side < 0 ? 1 : 0)), int(hy - 0.2), a.k.eye);
    }
    a.c.dot(15, int(hy + 0.8), a.k.eye);
    a.c.dot(16, int(hy + 0.8), a.k.eye);
}

// A moth facing up: hind wings first, then forewings with eye-spots and a light bar near the tip,
// then a segmented body, head, feelers and two eye dots.
void drawMoth(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(18, 21);
    const QColor wing = a.k.body;
    const QColor lower = shadeOf(a.k.body, 0.82, 0.02);
    const QColor spot = a.k.accent;
    // span is how far the forewing tip reaches from the centre line, 13.5 to 15 units.
    const qreal span = d.real(13.5, 15);
    for (qreal side : {-1.0, 1.0}) {
        const QPainterPath hind = polygon({{16 + side * 1, cy + 1}, {16 + side * (span - 4), cy + 3}, {16 + side * (span - 3), cy + 8},
                                           {16 + side * (span - 7), cy + 12}, {16 + side * 2, cy + 7}});
        a.c.part(hind, lower);
        a.c.flatClipped(ellipse(16 + side * (span - 7), cy + 6.5, 1.6, 1.6), hind, spot);
    }
    for (qreal side : {-1.0, 1.0}) {
        // The two top points of each forewing are rolled separately, so the left and right wings
        // differ slightly in height.
        const QPainterPath fore = polygon({{16 + side * 1, cy - 1}, {16 + side * 7, cy - d.real(9, 11)}, {16 + side * span, cy - d.real(10, 12)},
                                           {16 + side * (span + 0.5), cy - 4}, {16 + side * (span - 2), cy + 2}, {16 + side * 2, cy + 2}});
        a.c.part(fore, wing);
        // An eye-spot on each forewing scares off whatever looks.
        const QPointF e(16 + side * (span * 0.62), cy - 4.5);
        a.c.flatClipped(ellipse(e.x(), e.y(), 3, 2.6), fore, shadeOf(spot, 0.8));
        a.c.flatClipped(ellipse(e.x(), e.y(), 1.7, 1.5), fore, a.k.eye);
        a.c.flatClipped(ellipse(e.x(), e.y(), 0.8, 0.8), fore, a.c.ink());
        a.c.flatClipped(box(16 + side * (span - 1.5) - 0.5, cy - 10, 1, 12), fore, shadeOf(wing, 1.2));
    }
    const QPainterPath body = ellipse(16, cy + 1.5, 2.6, 7);
    a.c.part(body, a.k.belly);
    for (qreal y = cy + 1; y < cy + 8; y += 2.5)
        a.c.flatClipped(box(13, y, 6, 1), body, shadeOf(a.k.belly, 0.75));
    a.c.part(ellipse(16, cy - 5.5, 3, 2.6), a.k.belly);
    a.feelers(16, cy - 7, 1, 6, true);
    a.c.dot(14, int(cy - 6), a.c.ink());
    a.c.dot(17, int(cy - 6), a.c.ink());
}

// A swarm: a faint haze oval, sixteen small flies scattered within it, three larger flies in set
// regions, and eight dark specks.
void drawSwarm(Painter& a)
{
    Dice& d = a.d;
    const QColor wing(225, 235, 245);
    // Draws one fly with two pale wings above its body. The second eye dot appears only when size
    // exceeds 2, so the small flies, sized 1.6 to 2.1, get one eye and the large ones two.
    auto fly = [&](qreal x, qreal y, qreal size) {
        a.c.part(ellipse(x - size * 0.8, y - size * 0.9, size * 0.9, size * 0.55), wing);
        a.c.part(ellipse(x + size * 0.8, y - size * 0.9, size * 0.9, size * 0.55), wing);
        a.c.part(ellipse(x, y, size * 0.8, size * 1.1), a.k.body);
        a.c.dot(int(x - size * 0.4), int(y - size * 0.4), a.k.eye);
        if (size > 2)
            a.c.dot(int(x + size * 0.4), int(y - size * 0.4), a.k.eye);
    };
    const qreal cy = d.real(18, 22);
    // A faint haze holds the cloud together.
    QColor haze = a.k.body;
    // An alpha of 60 out of 255 keeps the haze faint, so the flies stand out against it.
    haze.setAlpha(60);
    a.c.flat(ellipse(16, cy, 13, 15), haze);
    for (int i = 0; i < 16; ++i) {
        const qreal ang = d.real(0, 2 * std::numbers::pi);
        const qreal r = d.real(2, 12);
        // Flies are placed by angle and radius, with the vertical offset stretched 1.3 times, so
        // the cloud is taller than wide: up to 15.6 units above or below cy.
        fly(16 + std::cos(ang) * r, cy + std::sin(ang) * r * 1.3, d.real(1.6, 2.1));
    }
    // One large fly goes upper left, one to the right and one below centre, so the big flies never
    // pile up together.
    const std::array<QPointF, 3> big{QPointF(d.real(8, 11), cy - d.real(4, 7)), QPointF(d.real(20, 24), cy - d.real(0, 4)),
                                     QPointF(d.real(12, 18), cy + d.real(6, 9))};
    for (const QPointF& p : big)
        fly(p.x(), p.y(), d.real(2.8, 3.4));
    for (int i = 0; i < 8; ++i)
        a.c.dot(int(16 + d.real(-13, 13)), int(cy + d.real(-15, 15)), a.c.ink());
}

// A crab low on the ground, with three leg pairs, raised claws, eye stalks and a half-oval shell.
// Scorpion plans add a segmented tail arched over the back.
void drawCrab(Painter& a)
{
    Dice& d = a.d;
    const QColor shell = a.k.body;
    const qreal cy = d.real(26, 29);
    const qreal rx = d.real(9, 11.5);
    const QColor legColour = shadeOf(shell, 0.7);
    // Inner leg pairs start nearer the centre and plant their feet further in, by 3 units per
    // pair.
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
        // Each claw is a large tilted ellipse with a smaller one offset outward as the pincer,
        // both in the accent colour.
        a.c.part(rotatedEllipse(clx, cly, 4.2, 2.8, side * -60), a.k.accent);
        a.c.part(rotatedEllipse(clx + side * 2.5, cly + 1.5, 2.8, 1.6, side * -20), a.k.accent);
    }
    for (qreal side : {-1.0, 1.0}) {
        a.c.line(QPointF(16 + side * 2.5, cy - 4), QPointF(16 + side * 3, cy - 9), a.c.ink());
        a.eye(16 + side * 3 - 0.5, cy - 10, 2);
    }
    if (a.plan == Plan::Scorpion) {
        // Tail arched over the back, stinger pointing forward.
        QPainterPath tail;
        tail.moveTo(16, cy);
        // The tail leaves the body centre, swings out right and up, and ends at (17, cy - 19)
        // above the shell.
        tail.cubicTo(16 + 9, cy - 4, 16 + 8, cy - 20, 16 + 1, cy - 19);
        const int segments = 7;
        // There are eight beads, at i/7 along the tail, shrinking 0.15 per step, down to 1.85 by
        // 1.55 at the tip. They alternate with a darker shade.
        for (int i = 0; i <= segments; ++i) {
            const QPointF p = tail.pointAtPercent(qreal(i) / segments);
            a.c.part(ellipse(p.x(), p.y(), 2.9 - i * 0.15, 2.6 - i * 0.15), i % 2 ? shadeOf(shell, 0.85) : shell);
        }
        const QPointF tip = tail.pointAtPercent(1.0);
        a.c.part(polygon({{tip.x() + 1, tip.y() - 1.5}, {tip.x() - 4.5, tip.y() + 1}, {tip.x() + 1, tip.y() + 2}}), a.k.horn);
    }
    // The shell is the body ellipse cut flat at cy + 4. Being drawn after the tail, it covers the
    // tail's base.
    const QPainterPath shellPath = ellipse(16, cy, rx, 6.5).intersected(box(0, 0, kWidth, cy + 4));
    a.c.part(shellPath, shell);
    if (d.chance(0.5)) {
        for (qreal x = 16 - rx + 3; x < 16 + rx - 2; x += 3)
            a.c.part(polygon({{x - 1, cy - 4}, {x + 0.5, cy - 8.5}, {x + 2, cy - 4}}), shadeOf(shell, 0.9));
        // The shell is painted again after the spikes so that only their tips show above its rim.
        a.c.part(shellPath, shell);
    }
    a.c.flatClipped(ellipse(16, cy - 2, rx * 0.5, 2), shellPath, shadeOf(shell, 1.25));
    a.c.line(QPointF(14, cy + 2), QPointF(18, cy + 2), a.c.ink());
}

// Slug plans get a long soft body with eye stalks at the left end, a wet trail behind it and
// random shell-coloured spots. Every other plan gets a snail: a foot, two eye stalks, and a round
// shell with an inked spiral.
void drawSnail(Painter& a)
{
    Dice& d = a.d;
    const QColor shell = a.k.body;
    if (a.plan == Plan::Slug) {
        // A soft body with a hump, eyes on stalks and a wet trail.
        const QColor skin = a.k.belly;
        a.c.flat(box(18, kGround - 1, 13, 1), shadeOf(skin, 1.2));
        const QPainterPath slug = polygon({{4, kGround}, {5, kGround - 6}, {9, kGround - 10}, {17, kGround - 12}, {25, kGround - 8},
                                           {30, kGround - 1}, {30, kGround}});
        a.c.part(slug, skin);
        a.c.flatClipped(ellipse(16, kGround - 8, 6, 3), slug, shadeOf(skin, 0.85));
        for (int i = d.integer(3, 6); i > 0; --i)
            a.c.flatClipped(ellipse(d.real(8, 27), kGround - d.real(2, 8), 1, 0.8), slug, shell);
        for (qreal side : {-1.0, 1.0}) {
            a.c.line(QPointF(7 + side * 1.5, kGround - 8), QPointF(6 + side * 2.5, kGround - 15), a.c.ink());
            a.c.part(ellipse(6 + side * 2.5, kGround - 16, 1.5, 1.5), a.k.eye);
        }
        a.c.line(QPointF(4, kGround - 3), QPointF(7, kGround - 3), a.c.ink());
        return;
    }
    // Spiral shell on a soft foot.
    const QColor foot = a.k.belly;
    a.c.part(polygon({{3, kGround}, {5, kGround - 5}, {27, kGround - 5}, {29, kGround}}), foot);
    for (qreal side : {-1.0, 1.0}) {
        a.c.line(QPointF(6 + side * 1.5, kGround - 5), QPointF(5 + side * 2.5, kGround - 12), a.c.ink());
        a.c.part(ellipse(5 + side * 2.5, kGround - 13, 1.5, 1.5), a.k.eye);
    }
    const qreal r = d.real(8, 10.5);
    // The shell's bottom sits at kGround - 3, 2 units into the foot, whose top is at kGround - 5.
    const QPointF c(18, kGround - 5 - r + 2);
    a.c.part(ellipse(c.x(), c.y(), r, r), shell);
    QPainterPath spiral;
    // There are 41 points over 2.2 turns, with the radius shrinking from r - 1.5 to 4/44 of that
    // at the last point, so the spiral never closes on the centre.
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0 * 2.2 * 2 * std::numbers::pi;
        const qreal rr = (r - 1.5) * (1 - i / 44.0);
        const QPointF p(c.x() + std::cos(t) * rr, c.y() + std::sin(t) * rr);
        if (i == 0)
            spiral.moveTo(p);
        else
            spiral.lineTo(p);
    }
    // The spiral is inked as 40 segments between points spaced evenly by path length, which need
    // not be the points it was built from.
    for (int i = 1; i <= 40; ++i)
        a.c.line(spiral.pointAtPercent((i - 1) / 40.0), spiral.pointAtPercent(i / 40.0), a.c.ink());
}

// A fish facing left, centred at x = 15 to leave room for the tail fin on the right. It gets a
// spiny or single dorsal fin, and has chances of stripes, an open toothed mouth, a lure and
// bubbles.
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
        // There is a 40% chance of a row of spines every 3 units along the back; otherwise a
        // single swept fin.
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
    // The eye grows to size 3 when the body is deeper than 6, otherwise size 2.
    a.eye(cx - rx * 0.55, cy - ry * 0.4, ry > 6 ? 3 : 2, true);
    if (d.chance(0.5)) {
        a.c.flat(polygon({{cx - rx - 0.5, cy}, {cx - rx + 4, cy + 1}, {cx - rx + 0.5, cy + 3}}), kMouth);
        a.c.dot(int(cx - rx + 1), int(cy + 1), kTooth);
        a.c.dot(int(cx - rx + 2), int(cy + 1), kTooth);
    } else {
        a.c.line(QPointF(cx - rx + 0.5, cy + 1), QPointF(cx - rx + 3, cy + 1), a.c.ink());
    }
    // There is a 30% chance of a lure: a thin stalk curving from the brow out past the mouth to a
    // glowing bulb.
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

// A ray seen from above, with its barbed tail behind, a diamond body with wing tips at 16 ± span,
// a lighter centre, optional spots, eye bumps and a mouth line.
void drawRay(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(16, 19);
    const qreal span = d.real(14, 15);
    QPainterPath tail;
    tail.moveTo(16, cy + 5);
    // The tail starts under the body and curves down to end on the ground at a random point right
    // of centre.
    tail.cubicTo(16 + d.real(-2, 2), cy + 12, 16 + d.real(4, 8), cy + 15, 16 + d.real(2, 9), kGround - 1);
    a.c.limb(tail, 1.8, shadeOf(a.k.body, 0.8));
    // The barb sits 80% of the way along the tail rather than at its end.
    const QPointF tip = tail.pointAtPercent(0.8);
    a.c.part(polygon({{tip.x() - 1, tip.y() - 2}, {tip.x() + 3, tip.y() - 2}, {tip.x() + 1, tip.y() + 1}}), a.k.horn);
    QPainterPath body;
    // Four curves trace the body clockwise: nose at cy - 7, right tip at cy + 1, tail point at cy
    // + 7, left tip, and back to the nose.
    body.moveTo(16, cy - 7);
    body.cubicTo(19, cy - 7, 16 + span - 2, cy - 3, 16 + span, cy + 1);
    body.cubicTo(16 + span - 4, cy + 2, 20, cy + 4, 16, cy + 7);
    body.cubicTo(12, cy + 4, 16 - span + 4, cy + 2, 16 - span, cy + 1);
    body.cubicTo(16 - span + 2, cy - 3, 13, cy - 7, 16, cy - 7);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(16, cy - 1, 4, 5), body, shadeOf(a.k.body, 1.12));
    if (d.chance(0.6)) {
        for (int i = 0; i < 6; ++i)
            a.c.flatClipped(ellipse(16 + (i % 2 ? 1 : -1) * d.real(4, span - 3), cy + d.real(-2, 1.5), 0.9, 0.9), body, a.k.accent);
    }
    for (qreal side : {-1.0, 1.0}) {
        a.c.part(polygon({{16 + side * 2, cy - 6}, {16 + side * 3.5, cy - 10}, {16 + side * 4.5, cy - 5}}), a.k.body);
        a.eye(16 + side * 3 - 0.5, cy - 5, 1);
    }
    a.c.line(QPointF(14.5, cy - 2.5), QPointF(17.5, cy - 2.5), a.c.ink());
}

// A squid standing upright: six short arms and two long clubbed arms hang from the mantle's base.
// Fins come first, then the mantle on top of them, spots and a pair of eyes.
void drawSquid(Painter& a)
{
    Dice& d = a.d;
    const qreal top = d.real(3, 6);
    const qreal mw = d.real(6, 7.5);
    const qreal base = d.real(21, 23);
    const int arms = 6;
    for (int i = 0; i < arms; ++i) {
        // The arms sit 2.6 units apart, centred on x = 16, giving offsets from -6.5 to 6.5.
        const qreal x = 16 + (i - (arms - 1) / 2.0) * 2.6;
        QPainterPath arm;
        arm.moveTo(x, base);
        // Each arm curls randomly and ends pushed outward on its own side, by 0.5 to 2 times 2
        // units.
        arm.cubicTo(x + d.real(-3, 3), base + 5, x + d.real(-4, 4), base + 9, x + (x < 16 ? -2 : 2) * d.real(0.5, 2), kGround - 1.5);
        a.c.limb(arm, 2.4, i % 2 ? shadeOf(a.k.body, 0.85) : a.k.body);
    }
    for (qreal side : {-1.0, 1.0}) {
        // The two long arms with their clubs.
        QPainterPath arm;
        arm.moveTo(16 + side * 3, base);
        arm.cubicTo(16 + side * 9, base + 2, 16 + side * 12, base + 8, 16 + side * 12, base + 12);
        a.c.limb(arm, 1.8, a.k.body);
        // The club's y is clamped so it stays 2.5 above kGround.
        a.c.part(ellipse(16 + side * 12, std::min(kGround - 2.5, base + 12.5), 1.9, 2.5), a.k.accent);
    }
    for (qreal side : {-1.0, 1.0})
        a.c.part(polygon({{16, top + 1}, {16 + side * (mw + 4), top + 9}, {16 + side * mw, top + 12}}), a.k.accent);
    QPainterPath mantle;
    mantle.moveTo(16, top);
    mantle.cubicTo(16 + mw, top + 4, 16 + mw + 1, base - 6, 16 + mw - 1, base + 1);
    mantle.lineTo(16 - mw + 1, base + 1);
    mantle.cubicTo(16 - mw - 1, base - 6, 16 - mw, top + 4, 16, top);
    a.c.part(mantle, a.k.body);
    for (int i = 0; i < 4; ++i)
        a.c.flatClipped(ellipse(16 + d.real(-mw * 0.5, mw * 0.5), d.real(top + 5, base - 8), 1, 1), mantle, a.k.accent);
    a.eye(12.5, base - 4, 3, true);
    a.eye(18.5, base - 4, 3);
}

// A jellyfish: four to six trailing strands, then a dome bell with a scalloped rim, a light patch,
// a white highlight, two eyes and a mouth.
void drawJelly(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(12, 15);
    const qreal rx = d.real(9.5, 11.5);
    const qreal ry = d.real(7, 9);
    const int strands = d.integer(4, 6);
    for (int i = 0; i < strands; ++i) {
        // The strands spread across 1.5 × rx, centred on x = 16. They alternate between thick
        // body-coloured and thin accent strands, and each end is clamped 1 above kGround.
        const qreal x = 16 + (i - (strands - 1) / 2.0) * (rx * 1.5 / strands);
        QPainterPath s;
        s.moveTo(x, cy + 1);
        const qreal sway = d.real(2, 3.5);
        s.cubicTo(x + sway, cy + 8, x - sway, cy + 14, x + d.real(-1, 1), std::min(kGround - 1, cy + d.real(18, 23)));
        a.c.limb(s, i % 2 ? 1.6 : 2.4, i % 2 ? a.k.accent : shadeOf(a.k.body, 0.9));
    }
    // The bell is the top of an ellipse cut 1.5 below cy, with small round lobes united along the
    // rim every 3 units.
    QPainterPath bell = ellipse(16, cy, rx, ry).intersected(box(0, 0, kWidth, cy + 1.5));
    for (qreal x = 16 - rx + 1.5; x < 16 + rx - 1; x += 3)
        bell = bell.united(ellipse(x + 0.5, cy + 1.2, 1.6, 1.4));
    a.c.part(bell, a.k.body);
    a.c.flatClipped(ellipse(16, cy - ry * 0.2, rx * 0.55, ry * 0.45), bell, shadeOf(a.k.body, 1.25));
    a.c.flatClipped(ellipse(16 - rx * 0.45, cy - ry * 0.55, 1.4, 1), bell, kWhite);
    a.eye(13, cy - 1, 2, true);
    a.eye(18, cy - 1, 2);
    a.c.line(QPointF(15, cy + 2), QPointF(17, cy + 2), a.c.ink());
}

// An urchin resting on the sea bed, or for Puffer plans a spiked fish floating left of centre with
// tail and dorsal fins.
void drawUrchin(Painter& a)
{
    Dice& d = a.d;
    const bool puffer = a.plan == Plan::Puffer;
    const qreal cx = puffer ? 14.5 : 16;
    const qreal r = d.real(8, 9.5);
    // The urchin's ball is lifted so its lower spikes clear the ground: its bottom sits at kGround
    // - 3.5.
    const qreal cy = puffer ? d.real(18, 22) : kGround - r - 3.5;
    if (puffer) {
        a.c.part(polygon({{cx + r - 1, cy}, {cx + r + 6, cy - 5}, {cx + r + 4.5, cy}, {cx + r + 6, cy + 5}}), a.k.accent);
        a.c.part(polygon({{cx - 2, cy - r + 1}, {cx + 2, cy - r - 3}, {cx + 4, cy - r + 2}}), a.k.accent);
    }
    const int spikes = puffer ? 14 : 18;
    for (int i = 0; i < spikes; ++i) {
        // The spikes are spaced evenly around the ball, each jittered by up to 0.1 radian.
        const qreal ang = i * 2 * std::numbers::pi / spikes + d.real(-0.1, 0.1);
        // With y growing downward, this drops spikes pointing near straight down. Of the urchin's
        // 18, those near 60, 80, 100 and 120 degrees are always skipped, leaving 14.
        if (!puffer && std::sin(ang) > 0.75)
            continue;  // it rests on the sea bed
        const qreal len = puffer ? 2.6 : d.real(3.5, 5);
        const QPointF base(cx + std::cos(ang) * (r - 1), cy + std::sin(ang) * (r - 1));
        const QPointF tip(cx + std::cos(ang) * (r + len), cy + std::sin(ang) * (r + len));
        // side is a perpendicular 1.3 units long, so each spike is a triangle 2.6 wide at its
        // base.
        const QPointF side(-std::sin(ang) * 1.3, std::cos(ang) * 1.3);
        a.c.part(polygon({base - side, tip, base + side}), puffer ? shadeOf(a.k.belly, 0.9) : a.k.horn);
    }
    const QPainterPath ball = ellipse(cx, cy, r, r);
    a.c.part(ball, a.k.body);
    a.c.flatClipped(ellipse(cx, cy + r * 0.45, r * 0.7, r * 0.45), ball, a.k.belly);
    if (puffer) {
        a.c.part(rotatedEllipse(cx + 2, cy + 1, 2.6, 1.5, 30), a.k.accent);
        a.eye(cx - r * 0.5, cy - r * 0.35, 3, true);
        a.c.part(ellipse(cx - r + 0.5, cy + 2, 1.6, 1.4), kMouth);
        return;
    }
    a.eye(cx - 3.5, cy - 2, 2, true);
    a.eye(cx + 2, cy - 2, 2);
    a.brow(cx - 3, cy - 3, true);
    a.brow(cx + 3, cy - 3, false);
    a.grin(cx, cy + 2.5, 2.5);
}

// An open oyster facing the viewer: the dark mouth, tongue and pearl come first, then the tilted
// upper lid and the lower bowl over them, then eyes and brows on the lid.
void drawOyster(Painter& a)
{
    Dice& d = a.d;
    const QColor shell = a.k.body;
    const qreal cy = kGround - 6;
    // The open mouth with its pearl, the lid raised over it, the bowl in front.
    a.c.part(ellipse(16, cy - 4, 11.5, 5.5), kMouth);
    a.c.flat(ellipse(16, cy - 2.5, 7, 2.5), QColor(230, 110, 130));
    // The pearl's x is random across the mouth, with a white highlight dot at its upper left.
    const qreal px = d.real(13.5, 18.5);
    a.c.part(ellipse(px, cy - 4, 3.2, 3.2), QColor(245, 240, 250));
    a.c.dot(int(px - 1), int(cy - 6), kWhite);
    // The lid is the upper half of an ellipse above cy - 7, rotated 4 to 9 degrees anticlockwise
    // about its own centre, so it tips up on the left.
    QPainterPath lid = ellipse(16, cy - 7, 13.5, 9).intersected(box(0, 0, kWidth, cy - 7));
    QTransform tilt;
    tilt.translate(16, cy - 7);
    tilt.rotate(d.real(-9, -4));
    tilt.translate(-16, -(cy - 7));
    lid = tilt.map(lid);
    a.c.part(lid, shadeOf(shell, 1.05));
    // Five ridges fan out from a point near the lid's top to its rim, kept within the lid. The
    // bowl below gets matching ridges.
    for (int i = -2; i <= 2; ++i)
        a.c.flatClipped(polygon({{16 + i * 1.2, cy - 15}, {16 + i * 5.5 + 0.8, cy - 7}, {16 + i * 5.5 - 0.8, cy - 7}}), lid, shadeOf(shell, 0.8));
    const QPainterPath bowl = ellipse(16, cy - 1, 13.5, 6.5).intersected(box(0, cy - 1, kWidth, 10));
    a.c.part(bowl, shell);
    for (int i = -2; i <= 2; ++i)
        a.c.flatClipped(polygon({{16 + i * 1.2, cy + 5}, {16 + i * 5.5 + 0.8, cy}, {16 + i * 5.5 - 0.8, cy}}), bowl, shadeOf(shell, 0.8));
    a.eye(11, cy - 12, 2, true);
    a.eye(19, cy - 12.5, 2);
    a.brow(11.5, cy - 13, true);
    a.brow(19.5, cy - 13.5, false);
}

}  // namespace vantor::pictures
