/*
 * Draws the animal-type creatures onto a Painter: hoofed and pawed beasts, rodents, lizards,
 * frogs, owls and other birds, bats, dragons, serpents, slimes and worms. Each draw function reads
 * random numbers from the painter's dice, picks body shapes and colours from the painter's plan
 * and palette, and lays shapes onto its canvas from back to front, so a shape drawn later covers
 * earlier ones. Several functions branch on the plan to draw different animals with shared code.
 * Random draws happen in a fixed order within each function, so changing or reordering one changes
 * every later draw for the same dice.
 */
#include "creature_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Four-legged beasts, small furry things, reptiles, birds, bats, dragons and
// the long wriggling bodies.

namespace vantor::pictures {

// Builds a side-on four-legged animal facing left: tail and far legs first, then body, markings,
// near legs, ears or antlers, head, horns and face. The plan picks heavy (Ox, Bear, Boar) or light
// proportions and which extras appear.
void drawBeast(Painter& a)
{
    Dice& d = a.d;
    const Plan plan = a.plan;
    // Heavy animals get shorter, thicker legs and a larger body; Deer get the longest legs and a
    // fixed thin leg width.
    const bool heavy = plan == Plan::Ox || plan == Plan::Bear || plan == Plan::Boar;
    const qreal legLen = plan == Plan::Deer ? d.real(8, 10) : heavy ? d.real(4, 5.5) : d.real(5, 8);
    const qreal legW = plan == Plan::Deer ? 2.6 : heavy ? d.real(4, 5) : d.real(3, 4.5);
    const qreal bw = heavy ? d.real(17, 20) : d.real(13, 17);
    const qreal bh = heavy ? d.real(11, 13) : d.real(8, 11);
    const qreal bx = d.real(18, 19.5);
    // Puts the body centre so the legs reach kGround; for example legLen 6 and bh 10 give by =
    // kGround - 9.5.
    const qreal by = kGround - legLen - bh * 0.35;
    const qreal hr = plan == Plan::Bear ? d.real(5, 5.8) : d.real(4.2, 5.3);
    // The head centre sits 1.5 inside the body's left edge; for example bx 18.5 and bw 16 give hx
    // 12.
    const qreal hx = bx - bw / 2 + 1.5;
    const qreal hy = by - bh * 0.45 - (heavy ? d.real(0, 1.5) : d.real(1, 3));
    // A darker body colour for parts on the far side, so they read as behind the near ones.
    const QColor far = shadeOf(a.k.body, 0.75);

    // Tail behind everything.
    const qreal tx = bx + bw / 2 - 1;
    // Hounds get a curled tail; the std::min caps keep the control point and tip at or left of x
    // 30 and 29 however far right the body reaches.
    if (plan == Plan::Hound) {
        QPainterPath tail;
        tail.moveTo(tx, by - 1);
        tail.cubicTo(tx + 4, by - 2, std::min(30.0, tx + 5), by - 7, std::min(29.0, tx + d.real(1, 4)), by - d.real(9, 13));
        a.c.limb(tail, d.real(2.6, 3.6), d.chance(0.5) ? a.k.body : a.k.accent);
        if (d.chance(0.4))
            a.c.part(ellipse(std::min(29.0, tx + 2.5), by - 12, 2.5, 2.5), a.k.accent);
    } else if (plan == Plan::Deer) {
        // Deer get only a small belly-coloured tilted oval as a tail.
        a.c.part(rotatedEllipse(tx + 1, by - bh / 2 + 1, 2.2, 1.4, -40), a.k.belly);
    } else if (plan != Plan::Bear) {
        // Every other plan except Bear gets a short hanging tail; Bears get none.
        QPainterPath tail;
        tail.moveTo(tx, by - 1);
        // The Boar's tail ends 3 above the body centre and gets no tuft, while other plans end 4
        // below and get a darker tuft.
        tail.quadTo(tx + 3, by, std::min(29.5, tx + 3), by + (plan == Plan::Boar ? -3 : 4));
        a.c.limb(tail, 1.6, a.k.body, false);
        if (plan != Plan::Boar)
            a.c.part(ellipse(std::min(29.5, tx + 3), by + 5, 1.4, 1.8), shadeOf(a.k.body, 0.6));
    }

    // Far legs run from the body centre to the ground, offset 2.5 right of the near legs so both
    // pairs show.
    for (qreal lx : {bx - bw * 0.3 + 1.5, bx + bw * 0.3 + 1.5})
        a.c.part(box(lx - legW / 2, by, legW, kGround - by), far);

    // Back spines always appear on boars and appear on 30% of hounds; drawn before the body so
    // their bases are hidden.
    if (plan == Plan::Boar || (plan == Plan::Hound && d.chance(0.3))) {
        // Spines are spaced 3 apart; for example bw 16 runs sx from bx-4 while below bx+5.6,
        // giving four spines.
        for (qreal sx = bx - bw * 0.25; sx < bx + bw * 0.35; sx += 3)
            a.c.part(polygon({{sx - 1.8, by - bh / 2 + 2}, {sx + 0.5, by - bh / 2 - 3}, {sx + 2, by - bh / 2 + 2}}),
                     plan == Plan::Boar ? shadeOf(a.k.body, 0.6) : a.k.accent);
    }
    const QPainterPath body = ellipse(bx, by, bw / 2, bh / 2);
    a.c.part(body, a.k.body);
    // The belly patch is clipped to the body so it cannot spill past the outline.
    a.c.flatClipped(ellipse(bx, by + bh * 0.42, bw * 0.36, bh * 0.22), body, a.k.belly);
    if (plan == Plan::Ram) {
        // Wool: a row of curls along the back and flank.
        for (qreal x = bx - bw * 0.35; x < bx + bw * 0.45; x += 3.2)
            for (qreal y : {by - bh * 0.25, by + bh * 0.1})
                a.c.flatClipped(ellipse(x + (y > by ? 1.5 : 0), y, 1.5, 1.2), body, a.k.belly);
    } else if (plan == Plan::Hound && d.chance(0.4)) {
        // Some hounds get vertical stripes down the back, clipped to the body.
        for (qreal sx = bx - bw * 0.25; sx < bx + bw * 0.4; sx += 3)
            a.c.flatClipped(box(sx, by - bh / 2 + 1, 1.2, bh * 0.45), body, shadeOf(a.k.accent, 0.8));
    } else if (plan == Plan::Deer && d.chance(0.6)) {
        // Four spots on a zig-zag (i % 2 shifts every other one down by 1).
        for (int i = 0; i < 4; ++i)
            a.c.flatClipped(ellipse(bx - bw * 0.2 + i * 3, by - bh * 0.15 + (i % 2), 0.8, 0.8), body, kWhite);
    } else if (plan == Plan::Ox) {
        // Shaggy fringe hanging from the back.
        for (qreal x = bx - bw * 0.4; x < bx + bw * 0.4; x += 2)
            a.c.line(QPointF(x, by + bh * 0.05), QPointF(x - 0.5, by + bh * 0.35), shadeOf(a.k.body, 0.7));
    }
    // Near legs start 1 below the body centre so the body covers their tops, and end on the
    // ground.
    for (qreal lx : {bx - bw * 0.3 - 1, bx + bw * 0.3 - 1}) {
        a.c.part(box(lx - legW / 2, by + 1, legW, kGround - by - 1), a.k.body);
        // Hounds and Bears get one tooth-coloured dot per foot; other plans get two dots of
        // darkened horn colour.
        const QColor foot = plan == Plan::Hound || plan == Plan::Bear ? kTooth : shadeOf(a.k.horn, 0.5);
        a.c.dot(int(lx - legW / 2), int(kGround - 1), foot);
        if (plan != Plan::Hound && plan != Plan::Bear)
            a.c.dot(int(lx - legW / 2) + 1, int(kGround - 1), foot);
    }

    // The head and what grows on it.
    if (plan == Plan::Hound && d.chance(0.35))
        a.c.part(ellipse(hx + 2, hy + 2, hr + 2.5, hr + 2), a.k.accent);  // mane
    // Each antler is a curved beam rising from the top of the head, leaning left for -1 and right
    // for +1.
    if (plan == Plan::Deer) {
        for (const qreal lean : {-1.0, 1.0}) {
            const QPointF root(hx + 1 + lean * 1.2, hy - hr + 1.5);
            const QPointF top(hx + 1 + lean * 4.5, hy - hr - 8);
            QPainterPath beam;
            beam.moveTo(root);
            beam.quadTo(root + QPointF(lean * 0.5, -5), top);
            a.c.limb(beam, 1.8, a.k.horn);
            // Two tines branch at 45% and 75% along the beam and point back toward the head's
            // middle (-lean).
            for (const qreal t : {0.45, 0.75}) {
                const QPointF at = beam.pointAtPercent(t);
                QPainterPath tine;
                tine.moveTo(at);
                tine.lineTo(at + QPointF(-lean * 2.2, -2.6));
                a.c.limb(tine, 1.6, a.k.horn);
            }
        }
    } else if (plan == Plan::Hound || plan == Plan::Boar) {
        // Pointed ears: Boar ears rise 2.5 above the head top, Hound ears 4; the second ear uses
        // the far colour.
        const qreal size = plan == Plan::Boar ? 2.5 : 4;
        a.c.part(polygon({{hx - 1, hy - hr + 2}, {hx + 0.5, hy - hr - size}, {hx + 3, hy - hr + 1.5}}), a.k.body);
        a.c.part(polygon({{hx + 2, hy - hr + 2}, {hx + 4.5, hy - hr - size + 0.5}, {hx + 5.5, hy - hr + 2.5}}), far);
    } else if (plan == Plan::Bear) {
        // Bears get two round ears instead, the left one darker as the far ear.
        a.c.part(ellipse(hx + 2.5, hy - hr + 1, 2, 2), a.k.body);
        a.c.part(ellipse(hx - 2, hy - hr + 1.5, 1.8, 1.8), far);
    }
    // The head is drawn after the ears so it covers their bases.
    const QPainterPath head = ellipse(hx, hy, hr, hr * 0.9);
    a.c.part(head, a.k.body);
    if (plan == Plan::Ram) {
        // A horn curled in a ring at the side of the head.
        QPainterPath curl;
        // The curl is laid out relative to a point just right of the head centre, looping from
        // above the head round to its middle.
        const QPointF c(hx + 1.5, hy);
        curl.moveTo(c + QPointF(-2.5, -hr + 0.5));
        curl.cubicTo(c + QPointF(5, -hr - 4), c + QPointF(8, 4), c + QPointF(2, 4.5));
        curl.quadTo(c + QPointF(-1.5, 3.5), c + QPointF(0.5, 0.5));
        a.c.limb(curl, 3.2, a.k.horn);
    } else if (plan == Plan::Ox) {
        // Ox horns sweep out sideways by 6 and then up by 4 on both sides.
        for (const qreal side : {-1.0, 1.0}) {
            QPainterPath horn;
            horn.moveTo(hx + side * 2, hy - hr + 1.5);
            horn.quadTo(hx + side * 6, hy - hr, hx + side * 6, hy - hr - 4);
            a.c.limb(horn, 2.4, a.k.horn);
        }
    }
    // The muzzle sits left of the head centre and is wider for long-muzzled plans; its colour is a
    // random pick for most plans.
    const qreal sx = hx - hr * 0.75;
    const bool longMuzzle = plan == Plan::Hound || plan == Plan::Boar || plan == Plan::Bear;
    a.c.part(ellipse(sx, hy + hr * 0.35, hr * (longMuzzle ? 0.7 : 0.6), hr * 0.5),
             plan == Plan::Boar ? shadeOf(a.k.body, 1.15) : (d.chance(0.5) ? a.k.belly : a.k.body));
    // Nostril dot; for example hx 12 and hr 5 put sx at 8.25 and the dot at int(5.25) = 5.
    a.c.dot(int(sx - hr * 0.6), int(hy + hr * 0.1), a.c.ink());
    // Boars get a second nostril lower down and an upward tusk from the muzzle.
    if (plan == Plan::Boar) {
        a.c.dot(int(sx - hr * 0.6), int(hy + hr * 0.45), a.c.ink());
        QPainterPath tusk;
        tusk.moveTo(sx - 0.5, hy + hr * 0.7);
        tusk.quadTo(sx - 2.5, hy + hr * 0.6, sx - 2.5, hy - 0.5);
        a.c.limb(tusk, 1.8, kTooth);
    }
    // Eye and brow sit up and left of the head centre; Deer have no brow.
    a.eye(hx - 1.5, hy - 1.5, 2, true);
    if (plan != Plan::Deer)
        a.brow(hx - 1, hy - 2, true);
    // Fangs are drawn for 70% of hounds, along the bottom of the head.
    if (plan == Plan::Hound && d.chance(0.7))
        a.fangs(sx - 2, sx + 1, hy + hr * 0.8);
}

// Builds a small side-on animal facing left; Hare, Rat and Mole add their own tail, ears or hands,
// and Mole stops early with its own face.
void drawRodent(Painter& a)
{
    Dice& d = a.d;
    const Plan plan = a.plan;
    const qreal bx = d.real(17, 19);
    const qreal bw = d.real(9, 11);
    const qreal bh = plan == Plan::Hare ? d.real(8, 9.5) : d.real(6.5, 8);
    // Here bw and bh are the body's radii, not full widths as in drawBeast.
    const qreal by = kGround - bh * 0.55;
    const qreal hr = plan == Plan::Mole ? 4 : d.real(4, 4.8);
    // The head centre sits 2.5 inside the body's left edge; Hares raise it higher (0.55·bh up
    // instead of 0.25·bh).
    const qreal hx = bx - bw + 2.5;
    const qreal hy = by - bh * (plan == Plan::Hare ? 0.55 : 0.25);

    // The rat tail is drawn first so it sits behind the body; its end points are capped at x 30
    // and 29.
    if (plan == Plan::Rat) {
        QPainterPath tail;
        tail.moveTo(bx + bw - 2, by + 1);
        tail.cubicTo(bx + bw + 5, by + 3, std::min(30.0, bx + bw + 6), by - 6, std::min(29.0, bx + bw + 2), by - 10);
        a.c.limb(tail, 1.8, shadeOf(a.k.belly, 0.9, -0.02));
    }
    // The heap is drawn before the body so the mole appears to rise from it.
    if (plan == Plan::Mole)
        a.c.part(ellipse(16, kGround - 1.5, 14, 3), QColor(130, 95, 65));  // the heap it came out of
    const QPainterPath body = ellipse(bx, by, bw, bh);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(bx - 2, by + bh * 0.45, bw * 0.6, bh * 0.4), body, a.k.belly);
    // Hare extras: a white tuft at the back and one long foot on the ground.
    if (plan == Plan::Hare) {
        a.c.part(ellipse(bx + bw - 1, by - 1, 2.6, 2.6), kWhite);  // tail tuft
        a.c.part(ellipse(bx + 3, kGround - 2.5, 6, 2.5), a.k.body);  // big hind foot
        // Two ears: t 0 is the far, darker ear; t 1 is the near ear, shifted 2.5 right, tilted 8
        // degrees more, and given a pink inner clipped to it.
        for (const qreal t : {0.0, 1.0}) {
            const QColor ear = t == 0 ? shadeOf(a.k.body, 0.8) : a.k.body;
            const QPainterPath e = rotatedEllipse(hx + 2 + t * 2.5, hy - hr - 4.5, 1.9, 6, 12 + t * 8);
            a.c.part(e, ear);
            if (t == 1)
                a.c.flatClipped(rotatedEllipse(hx + 2 + t * 2.5, hy - hr - 4, 0.8, 4, 12 + t * 8), e, QColor(240, 160, 170));
        }
    } else if (plan == Plan::Rat) {
        // Rats get one round ear with a pink inner.
        a.c.part(ellipse(hx + 2.5, hy - hr + 0.5, 2.6, 2.6), a.k.body);
        a.c.flat(ellipse(hx + 2.5, hy - hr + 0.5, 1.2, 1.2), QColor(240, 160, 170));
    }
    const QPainterPath head = ellipse(hx, hy, hr, hr * 0.9);
    a.c.part(head, a.k.body);
    const QColor nose = QColor(240, 150, 160);
    // Moles get a nose at the head's edge, two spade hands with three claw dots each, and two eye
    // dots, then return, skipping the eye, whiskers and tooth below.
    if (plan == Plan::Mole) {
        a.c.part(ellipse(hx - hr, hy + 1, 2.2, 1.6), nose);
        // The offsets 0 and 5 place the two hands 5 apart along the ground.
        for (const qreal side : {0.0, 5.0}) {
            // Spade hands held up in front.
            a.c.part(ellipse(hx - 1 + side, kGround - 3, 3, 2.2), shadeOf(nose, 0.95));
            for (int i = 0; i < 3; ++i)
                a.c.dot(int(hx - 3 + side + i * 1.5), int(kGround - 1), kTooth);
        }
        a.c.dot(int(hx - 1), int(hy - 1), a.c.ink());
        a.c.dot(int(hx + 1), int(hy - 1), a.c.ink());
        return;
    }
    // Nose at the left edge of the head, with a nostril dot just beyond it.
    a.c.part(ellipse(hx - hr + 0.5, hy + 1, 1.6, 1.3), nose, false);
    a.c.dot(int(hx - hr - 0.5), int(hy + 0.5), a.c.ink());
    a.eye(hx - 1.5, hy - 1.5, 2, true);
    if (plan == Plan::Rat)
        a.brow(hx - 1, hy - 2, true);
    // Two whiskers fan left from the nose, meeting at one point.
    for (const qreal dy : {0.5, 2.0})
        a.c.line(QPointF(hx - hr - 2.5, hy + dy), QPointF(hx - hr + 0.5, hy + 1.2), a.c.ink());
    // One tooth dot under the snout.
    a.c.dot(int(hx - hr + 1), int(hy + hr * 0.8), kTooth);
}

// Builds a low side-on lizard facing left, with a ground-level tail, sprawled legs, optional back
// spines and spots, and a wedge head whose jaw is longer on some.
void drawLizard(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = kGround - d.real(5.5, 6.5);
    const qreal rx = d.real(9, 10);
    const qreal ry = d.real(3.6, 4.4);
    // The body centre x is fixed; only height and size are random.
    const qreal cx = 17;
    const QColor far = shadeOf(a.k.body, 0.75);
    // The tail sweeps along the ground and flicks up at the tip.
    QPainterPath tail;
    // The tail starts inside the body and ends at x 29.5, 4 to 8 above the ground.
    tail.moveTo(cx + rx - 3, cy);
    tail.cubicTo(cx + rx + 2, cy + 1, 28, kGround - 1.5, 29.5, kGround - d.real(4, 8));
    a.c.limb(tail, 2.6, a.k.body);
    // A short thick stroke joins the tail to the body so the join shows no gap.
    QPainterPath root;
    root.moveTo(cx + rx - 4, cy);
    root.lineTo(cx + rx + 1, cy + 1.2);
    a.c.limb(root, 4, a.k.body);
    // Far legs, sprawled.
    for (const qreal lx : {cx - rx * 0.5 + 2, cx + rx * 0.5 + 2}) {
        QPainterPath leg;
        leg.moveTo(lx, cy);
        leg.lineTo(lx + 2.5, cy + 1);
        leg.lineTo(lx + 2, kGround - 0.5);
        a.c.limb(leg, 2.2, far);
    }
    // Back spines on half of lizards, drawn before the body so only their points show.
    if (d.chance(0.5)) {
        for (qreal x = cx - rx * 0.6; x < cx + rx * 0.8; x += 2.5)
            a.c.part(polygon({{x - 1.2, cy - ry + 1.5}, {x + 0.3, cy - ry - 2.5}, {x + 1.3, cy - ry + 1.5}}), a.k.accent);
    }
    const QPainterPath body = ellipse(cx, cy, rx, ry);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(cx - 1, cy + ry * 0.6, rx * 0.8, ry * 0.4), body, a.k.belly);
    if (d.chance(0.6)) {
        for (qreal x = cx - rx * 0.5; x < cx + rx * 0.8; x += 3)
            a.c.flatClipped(ellipse(x, cy - ry * 0.3, 1, 0.8), body, a.k.accent);
    }
    // Near legs bend left, the far legs right; each near foot gets two claw dots.
    for (const qreal lx : {cx - rx * 0.5 - 1, cx + rx * 0.5 - 1}) {
        QPainterPath leg;
        leg.moveTo(lx, cy + 1);
        leg.lineTo(lx - 2.5, cy + 2.5);
        leg.lineTo(lx - 2, kGround - 0.5);
        a.c.limb(leg, 2.6, a.k.body);
        a.c.dot(int(lx - 4), int(kGround - 1), a.c.ink());
        a.c.dot(int(lx - 2), int(kGround - 1), a.c.ink());
    }
    // A wedge of a head facing left; a long toothy jaw on some.
    const qreal hx = cx - rx + 1;
    const qreal hy = cy - 1.5;
    // With a snout (40%) the jaw box is 6.5 long instead of 5 and fangs are added.
    const bool snout = d.chance(0.4);
    a.c.part(ellipse(hx, hy, 4.6, 3.6), a.k.body);
    a.c.part(box(hx - (snout ? 7 : 5.5), hy - 0.5, snout ? 6.5 : 5, 3.4, 1.2), a.k.body);
    a.c.line(QPointF(hx - (snout ? 6.5 : 5), hy + 1.5), QPointF(hx + 1.5, hy + 1.5), a.c.ink());
    if (snout)
        a.fangs(hx - 6, hx - 1, hy + 1);
    a.eye(hx - 0.5, hy - 2.5, 2, true);
    // On 40% of lizards, three short accent lines fan from behind the head.
    if (d.chance(0.4)) {
        for (int i = 0; i < 3; ++i)
            a.c.line(QPointF(hx + 2.5, hy - 1 + i), QPointF(hx + 5, hy - 2.5 + i * 2), a.k.accent);
    }
}

// Builds a front-facing frog centred on x 16, mirrored by side -1 and +1: hind legs, body,
// optional warts, front legs, eye bumps and a wide mouth.
void drawFrog(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(27.5, 29);
    const qreal rx = d.real(10, 12);
    const qreal ry = d.real(7, 8.5);
    // Hind thighs and feet are drawn first in a darker shade, tilted outward 20 degrees.
    for (const qreal side : {-1.0, 1.0}) {
        a.c.part(rotatedEllipse(16 + side * (rx - 1), kGround - 3, 4.5, 2.8, side * -20), shadeOf(a.k.body, 0.85));
        a.c.part(ellipse(16 + side * (rx + 1.5), kGround - 1, 2.5, 1.2), shadeOf(a.k.body, 0.85));
    }
    const QPainterPath body = ellipse(16, cy, rx, ry);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(16, cy + ry * 0.5, rx * 0.65, ry * 0.45), body, a.k.belly);
    if (d.chance(0.5)) {
        // Warts.
        for (int i = 0; i < 6; ++i)
            a.c.flatClipped(ellipse(16 + d.real(-rx * 0.7, rx * 0.7), cy + d.real(-ry * 0.5, ry * 0.1), 0.9, 0.9), body,
                            shadeOf(a.k.accent, 0.8));
    }
    // Front legs are boxes from low on the body down to the ground, with flat feet.
    for (const qreal side : {-1.0, 1.0}) {
        a.c.part(box(16 + side * 4.5 - 1.5, cy + ry * 0.4, 3, kGround - cy - ry * 0.4), a.k.body);
        a.c.part(ellipse(16 + side * 6 - 0.5 * side, kGround - 1, 2.2, 1.1), a.k.body);
    }
    // Eye bumps sit on top of the body; side < 0 is passed for the left eye and brow.
    const qreal ey = cy - ry + 0.5;
    for (const qreal side : {-1.0, 1.0}) {
        a.c.part(ellipse(16 + side * (rx * 0.5), ey, 3.6, 3.4), a.k.body);
        a.eye(16 + side * (rx * 0.5) - 1, ey - 1, 2, side < 0);
        a.brow(16 + side * (rx * 0.5), ey - 3.5, side < 0);
    }
    // The wide mouth.
    QPainterPath mouth;
    // The control point is below the ends, so the mouth dips in the middle; its midpoint lies at
    // 0.25(cy-1) + 0.5(cy+2.5) + 0.25(cy-1) = cy+0.75.
    mouth.moveTo(16 - rx * 0.7, cy - 1);
    mouth.quadTo(16, cy + 2.5, 16 + rx * 0.7, cy - 1);
    a.c.limb(mouth, 1.0, a.c.ink(), false);
    if (d.chance(0.4))
        a.c.part(ellipse(16, cy + 3.5, 4, 2.5), shadeOf(a.k.belly, 1.05));  // throat sac
}

namespace {

// Builds a front-facing owl on a branch; reached only through drawBird when the plan is Owl.
void drawOwl(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(22, 24);
    const qreal rx = d.real(8, 9.5);
    const qreal ry = d.real(9.5, 11);
    // A branch to sit on.
    a.c.part(box(1, kGround - 3.5, 30, 3, 1.5), QColor(120, 85, 55));
    // Two talons grip the branch, 3 either side of the centre.
    for (const qreal side : {-1.0, 1.0})
        a.c.part(ellipse(16 + side * 3, kGround - 4, 2, 1.4), QColor(240, 180, 50));
    const QPainterPath body = ellipse(16, cy, rx, ry);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(16, cy + 4, rx * 0.55, ry * 0.5), body, a.k.belly);
    // Five small chevrons on the chest, alternating 3 apart in x and stepping 1.5 down, clipped to
    // the body.
    for (int i = 0; i < 5; ++i)
        a.c.flatClipped(polygon({{14.5 + (i % 2) * 3 - 1, cy + 2 + i * 1.5}, {15.5 + (i % 2) * 3 - 1, cy + 3 + i * 1.5},
                                 {16.5 + (i % 2) * 3 - 1, cy + 2 + i * 1.5}}),
                        body, shadeOf(a.k.body, 0.7));
    // Folded wings at each side, tilted outward 12 degrees.
    for (const qreal side : {-1.0, 1.0})
        a.c.part(rotatedEllipse(16 + side * (rx - 1), cy + 2, 3, 7.5, side * 12), shadeOf(a.k.body, 0.85));
    // Ear tufts, then the face disc with its two big eyes.
    const qreal fy = cy - ry * 0.45;
    // Ear tufts first, so the face disc covers their bases.
    for (const qreal side : {-1.0, 1.0})
        a.c.part(polygon({{16 + side * 3, fy - 4}, {16 + side * 8, fy - 10}, {16 + side * 7, fy - 2}}), a.k.body);
    // Each eye is layered: belly-coloured disc, coloured iris, ink pupil, a white dot up and left,
    // then a brow.
    for (const qreal side : {-1.0, 1.0}) {
        a.c.part(ellipse(16 + side * 3.6, fy, 3.8, 3.6), a.k.belly);
        a.c.flat(ellipse(16 + side * 3.6, fy, 2.2, 2.2), a.k.eye);
        a.c.flat(ellipse(16 + side * 3.6, fy, 1, 1), a.c.ink());
        a.c.dot(int(16 + side * 3.6 - 1), int(fy - 1), kWhite);
        a.brow(16 + side * 3.6, fy - 3, side < 0);
    }
    a.c.part(polygon({{14.8, fy + 2}, {16, fy + 5.5}, {17.2, fy + 2}}), QColor(240, 180, 50));
    // On 30% of owls, an accent band is drawn across above the eyes.
    if (d.chance(0.3))
        a.c.flat(box(10, fy - 6, 12, 1), a.k.accent);
}

}  // namespace

// Owls are handed to drawOwl; any other bird is drawn either front-on with spread wings or
// standing side-on, chosen 50/50.
void drawBird(Painter& a)
{
    if (a.plan == Plan::Owl) {
        drawOwl(a);
        return;
    }
    Dice& d = a.d;
    // One colour is used for beak and legs, so they always match.
    const QColor beakColour = d.chance(0.6) ? QColor(240, 180, 50) : a.k.horn;
    if (d.chance(0.5)) {
        // Spread wings, seen from the front.
        const qreal cy = d.real(17, 21);
        const qreal span = d.real(13, 15);
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath wing;
            // Each wing runs from the shoulder up to its tip, then back to the body along a jagged
            // lower edge made of alternating points.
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
        // Tail below the body, then body, belly, head, beak, two eyes and brows.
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
        // Two short legs, each with a dot at the foot.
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
    // Tail behind the body; its right-hand points are capped at x 30.5 and 30.
    a.c.part(polygon({{cx + rx - 3, cy - 1}, {std::min(30.5, cx + rx + 6), cy + 3}, {std::min(30.0, cx + rx + 5), cy + 7}, {cx + rx - 3, cy + 4}}),
             a.k.accent);
    // Each leg is a line to just above the ground plus a short toe line along it.
    for (qreal lx : {cx - 2, cx + 1.5}) {
        a.c.line(QPointF(lx, cy + ry - 1), QPointF(lx, kGround - 1), beakColour);
        a.c.line(QPointF(lx - 2, kGround - 1), QPointF(lx + 1, kGround - 1), beakColour);
    }
    const QPainterPath body = rotatedEllipse(cx, cy, rx, ry, -15);
    a.c.part(body, a.k.body);
    a.c.flatClipped(ellipse(cx - 2, cy + 2, rx * 0.6, ry * 0.55), body, a.k.belly);
    // A wing over the body, its tip placed at random up and right.
    a.c.part(polygon({{cx - 1, cy - 2}, {cx + d.real(3, 6), cy - d.real(11, 15)}, {cx + 9, cy - 8}, {cx + 7, cy + 1}, {cx + 1, cy + 3}}), a.k.accent);
    const qreal hx = cx - rx + 2;
    const qreal hy = cy - ry - 1.5;
    const qreal hr = d.real(3.8, 4.8);
    if (d.chance(0.5))
        a.c.part(polygon({{hx + 1, hy - hr + 1}, {hx + 5, hy - hr - 4}, {hx + 3, hy - hr + 2}}), a.k.accent);
    a.c.part(ellipse(hx, hy, hr, hr), a.k.body);
    // Half of birds get a four-point beak, the rest a plain triangle.
    if (d.chance(0.5))
        a.c.part(polygon({{hx - hr + 1, hy - 1}, {hx - hr - 4.5, hy + 0.5}, {hx - hr - 2, hy + 3}, {hx - hr + 1, hy + 2}}), beakColour);
    else
        a.c.part(polygon({{hx - hr + 1, hy - 1.5}, {hx - hr - 4, hy + 1}, {hx - hr + 1, hy + 2}}), beakColour);
    a.eye(hx - 1.5, hy - 1.5, 2, true);
    a.brow(hx - 1, hy - 2, true);
}

// Builds a front-facing bat centred on x 16: mirrored wings with finger lines, an optional tail,
// ears, optional horns, then body and face.
void drawBat(Painter& a)
{
    Dice& d = a.d;
    const qreal cy = d.real(16, 21);
    const QColor membrane = shadeOf(d.chance(0.5) ? a.k.accent : a.k.body, 0.75);
    // Each wing rises to two points and returns along two curves, so its lower edge is scalloped.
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
        // Two ink lines from the shoulder across the membrane.
        a.c.line(QPointF(16 + side * 4, cy - 1), QPointF(16 + side * 14, cy + 4), a.c.ink());
        a.c.line(QPointF(16 + side * 5, cy - 2), QPointF(16 + side * 10, cy + 4), a.c.ink());
    }
    // On 40% of bats, a curved tail with a triangle tip hangs below the body.
    if (d.chance(0.4)) {
        QPainterPath tail;
        tail.moveTo(16, cy + 5);
        tail.quadTo(22, cy + 10, 19, cy + 14);
        a.c.limb(tail, 1.8, a.k.body, false);
        a.c.part(polygon({{17, cy + 13}, {19, cy + 17}, {21.5, cy + 13}}), a.k.body);
    }
    // Tall pointed ears with random height, drawn before the body so it covers their bases.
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
    // Two tooth dots below the eyes, with a short mouth line between.
    a.c.dot(14, int(cy + 1), kTooth);
    a.c.dot(17, int(cy + 1), kTooth);
    a.c.line(QPointF(15, cy + 0.5), QPointF(16, cy + 0.5), a.c.ink());
    for (qreal side : {-1.0, 1.0})
        a.c.line(QPointF(16 + side * 2, cy + 5.5), QPointF(16 + side * 2, cy + 7), a.c.ink());
}

// Draws a dragon facing left at mostly fixed coordinates: tail, far wing and leg, body, near legs,
// neck, near wing, head and spikes along the back.
void drawDragon(Painter& a)
{
    Dice& d = a.d;
    const QColor scale = a.k.body;
    const QColor wing = shadeOf(a.k.accent, 0.85);
    // lift shifts the wing points upward; 0 to 3 units.
    const qreal lift = d.real(0, 3);  // how high the wings are raised
    QPainterPath tail;
    tail.moveTo(24, 32);
    tail.cubicTo(29, 35, 31, 31, 29.5, d.real(26, 28));
    a.c.limb(tail, 3.4, scale);
    // pointAtPercent(1.0) is the tail's end point, so the spike follows wherever the random end
    // lands.
    const QPointF tip = tail.pointAtPercent(1.0);
    a.c.part(polygon({{tip.x() - 2, tip.y() + 1}, {tip.x() + 0.5, tip.y() - 4}, {tip.x() + 2, tip.y() + 1}}), a.k.accent);
    // The far wing is a darker, smaller shape drawn before the body.
    a.c.part(polygon({{15, 23}, {15, 13 - lift}, {19, 6 - lift}, {22, 10 - lift}, {20, 22}}), shadeOf(wing, 0.75));
    // The far hind leg uses a darker colour than the near legs drawn after the body.
    a.c.part(box(21, 30, 4, kGround - 30), shadeOf(scale, 0.75));
    const QPainterPath body = ellipse(19, 28.5, 8, 5.5);
    a.c.part(body, scale);
    a.c.flatClipped(ellipse(17, 32, 6, 2.5), body, a.k.belly);
    a.c.part(box(13.5, 30, 3.5, kGround - 30), scale);
    a.c.part(box(22.5, 31, 4, kGround - 31), scale);
    for (int x : {13, 15, 22, 24})
        a.c.dot(x, int(kGround - 1), kTooth);
    // The neck curves up and left from the body to the head at (9.5, 15).
    QPainterPath neck;
    neck.moveTo(15, 27);
    neck.cubicTo(11, 25, 12, 20, 9.5, 17);
    a.c.limb(neck, 4.6, scale);
    // Bat-like wing: leading edge up to the wrist, scalloped trailing edge.
    const QPainterPath w = polygon({{18, 24}, {20, 14 - lift}, {24, 5 - lift}, {31, 10 - lift}, {27.5, 13 - lift * 0.6}, {30.5, 18 - lift * 0.3},
                                    {26.5, 19}, {27, 24}, {22, 25}});
    // Upper points rise by the full lift and lower ones by less, so the wing tilts; with lift 3
    // the tip goes from y 5 to 2 while the point at x 30.5 goes only from 18 to 17.1.
    a.c.part(w, wing);
    // Two ink struts run from near the wing tip down to the trailing edge.
    a.c.line(QPointF(24, 6 - lift), QPointF(27, 13 - lift * 0.6), a.c.ink());
    a.c.line(QPointF(24, 6 - lift), QPointF(26, 19), a.c.ink());
    if (d.chance(0.6)) {
        QPainterPath horn;
        horn.moveTo(11, 14);
        horn.quadTo(13, 10, d.real(15, 17), d.real(8, 10));
        a.c.limb(horn, 2.4, a.k.horn);
    }
    a.c.part(ellipse(9.5, 15, 4.2, 3.4), scale);
    // Snout box to the left of the head, with a nostril dot at its tip.
    a.c.part(box(3, 14.5, 6.5, 3.8, 1.2), scale);
    a.c.dot(4, 15, a.c.ink());
    a.eye(8.5, 13.5, 1);
    a.brow(9, 13, true);
    if (d.chance(0.5)) {
        a.c.line(QPointF(3.5, 17.5), QPointF(8.5, 17.5), kMouth);
        a.fangs(4, 8, 16.5);
    }
    // Spikes along the back over the wing's base; x 18, 20.5, 23 and 25.5 give four.
    for (qreal x = 18; x < 26; x += 2.5)
        a.c.part(polygon({{x - 1, 24.5}, {x + 0.5, 21.5}, {x + 1.5, 24.5}}), a.k.accent);
}

// Draws a snake coiled on the ground with its body rising along a random curve to a head at the
// top; some get a hood or horns.
void drawSerpent(Painter& a)
{
    Dice& d = a.d;
    const QColor band = d.chance(0.5) ? a.k.accent : shadeOf(a.k.body, 0.85);
    // Two flat ovals at ground level form the coil beneath the rising body.
    a.c.part(ellipse(16, kGround - 2.5, 12, 3), shadeOf(a.k.body, 0.85));
    a.c.part(ellipse(15, kGround - 5.5, 9, 3), a.k.body);
    const QPointF p0(20, kGround - 7);
    const QPointF p1(d.real(26, 29), d.real(22, 26));
    const QPointF p2(d.real(4, 8), d.real(18, 22));
    const QPointF p3(d.real(11, 17), d.real(10, 14));
    // Evaluates a cubic Bézier at t through its Bernstein form; at(0) is p0 and at(1) is p3.
    auto at = [&](qreal t) {
        const qreal u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    // i runs 0 to 11, giving 12 overlapping circles from the coil up to the head.
    const int segments = 11;
    for (int i = 0; i <= segments; ++i) {
        const qreal t = qreal(i) / segments;
        const QPointF p = at(t);
        // Radius shrinks from 4 at the base to 2.8 at the head; circles at i 1, 4, 7 and 10 use
        // the band colour.
        const qreal r = 4.0 - 1.2 * t;
        a.c.part(ellipse(p.x(), p.y(), r, r), i % 3 == 1 ? band : a.k.body);
    }
    // The head sits 2 above the curve's end, p3.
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
    // A red tongue hangs below the head and ends in two dots.
    a.c.line(QPointF(hx - 0.5, hy + 4), QPointF(hx - 0.5, hy + 6), QColor(230, 40, 60));
    a.c.dot(int(hx - 1.5), int(hy + 7), QColor(230, 40, 60));
    a.c.dot(int(hx + 0.5), int(hy + 7), QColor(230, 40, 60));
}

// Draws a slime blob resting on the ground, with optional peak, puddle and bubbles, then one or
// two eyes, an optional grin and a rare crown.
void drawSlime(Painter& a)
{
    Dice& d = a.d;
    const qreal w = d.real(18, 27);
    const qreal h = d.real(13, 21);
    const qreal cx = 16;
    // The ellipse reaches 0.08·h below kGround; intersecting with the box cuts it flat at the
    // ground. Its top lies 1.08·h above the ground.
    QPainterPath body = ellipse(cx, kGround - h * 0.5, w / 2, h * 0.58).intersected(box(0, 0, kWidth, kGround));
    // On 45% of slimes, a peak is added to the top by uniting a triangle with the body.
    if (d.chance(0.45))
        body = body.united(polygon({{cx - 4, kGround - h + 3}, {cx + d.real(-1, 3), kGround - h - 6}, {cx + 4, kGround - h + 3}}));
    // The puddle is drawn before the body, so only its rim shows.
    if (d.chance(0.3))
        a.c.part(ellipse(cx, kGround - 1.5, w / 2 + 2.5, 2.5), shadeOf(a.k.body, 0.85));
    a.c.part(body, a.k.body);
    // d.integer picks how many bubbles to draw; zero draws none. Each is clipped to the body.
    for (int i = d.integer(0, 3); i > 0; --i)
        a.c.flatClipped(ellipse(cx + d.real(-w / 3, w / 3), kGround - d.real(3, h * 0.6), 1.2, 1.2), body,
                        shadeOf(a.k.body, 1.25));
    a.c.flat(box(cx - w / 4, kGround - h * 0.85, 2, 3), shadeOf(a.k.body, 1.45));
    const qreal ey = kGround - h * 0.55;
    // A single large eye (20%) or two eyes; brows only come with the small eye size, on 60% of
    // those.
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
    // On 12% of slimes, a crown sits above the top.
    if (d.chance(0.12)) {
        const qreal top = kGround - h - 1;
        a.c.part(polygon({{cx - 4, top + 3}, {cx - 4, top - 2}, {cx - 2, top}, {cx, top - 3}, {cx + 2, top}, {cx + 4, top - 2}, {cx + 4, top + 3}}),
                 QColor(240, 196, 60));
    }
}

// Draws either a centipede rearing from the ground along a Bézier curve, or a worm rising straight
// up in a sway, with a round toothed mouth at the top.
void drawWorm(Painter& a)
{
    Dice& d = a.d;
    if (a.plan == Plan::Centipede) {
        // Rears up from the ground in a curve, a pair of legs on every segment.
        const int segments = d.integer(7, 9);
        // The curve starts near the ground on the right and ends at the head, high in the middle.
        const QPointF p0(d.real(22, 24.5), kGround - 3);
        const QPointF p1(d.real(8, 12), kGround - 2);
        const QPointF p2(d.real(21, 25), d.real(16, 22));
        const QPointF p3(d.real(12, 16), d.real(11, 14));
        auto at = [&](qreal t) {
            const qreal u = 1 - t;
            return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        };
        // The legs-or-not choice is made once, so every segment matches.
        const bool legs = d.chance(0.7);
        const QColor legColour = shadeOf(a.k.body, 0.55);
        // First pass draws legs, or belly dots when legless, so the segments drawn in the second
        // pass cover their roots. at() uses only the fixed p0 to p3, so both passes sample the
        // same points.
        for (int i = 0; i < segments; ++i) {
            const qreal t = qreal(i) / segments;
            const QPointF p = at(t);
            if (legs) {
                a.c.line(p + QPointF(-3, 0), p + QPointF(-5.5, 2.5), legColour);
                a.c.line(p + QPointF(3, 0), p + QPointF(5.5, 2.5), legColour);
            } else {
                a.c.part(ellipse(p.x(), p.y() + 3, 1.4, 1.2), a.k.belly);
            }
        }
        // t goes up to (segments-1)/segments and never reaches 1, leaving room for the head at the
        // curve's end.
        for (int i = 0; i < segments; ++i) {
            const qreal t = qreal(i) / segments;
            const QPointF p = at(t);
            const QPainterPath seg = ellipse(p.x(), p.y(), 3.8, 3.3);
            a.c.part(seg, i % 2 ? shadeOf(a.k.body, 0.88) : a.k.body);
            a.c.flatClipped(ellipse(p.x(), p.y() - 1.5, 1, 0.8), seg, a.k.accent);
        }
        // Head at the curve's end, with feelers drawn first so the head covers their roots, then
        // two jaws and eyes.
        const QPointF h = at(1.0);
        a.feelers(h.x(), h.y() - 3, 1, 6);
        a.c.part(ellipse(h.x(), h.y() - 1, 4.6, 4), a.k.body);
        for (const qreal side : {-1.0, 1.0}) {
            QPainterPath jaw;
            jaw.moveTo(h.x() + side * 2, h.y() + 2);
            jaw.quadTo(h.x() + side * 3, h.y() + 5, h.x() + side * 0.5, h.y() + 5.5);
            a.c.limb(jaw, 1.6, a.k.horn, false);
        }
        a.eye(h.x() - 2.5, h.y() - 2, 1);
        a.eye(h.x() + 1.5, h.y() - 2, 1);
        return;
    }
    // Plain worm: 5 to 7 segments, stacked upward from just above the ground.
    const int segments = d.integer(5, 7);
    const qreal sway = d.real(-4, 4);
    QPointF last;
    for (int i = 0; i < segments; ++i) {
        // Dividing by segments-1 spreads t over 0 to 1; with at least 5 segments the divisor is
        // never zero.
        const qreal t = qreal(i) / (segments - 1);
        // Height is drawn from the dice for each segment, so spacing varies slightly; the sway
        // peaks where t·2.5 is near pi/2, around t 0.63.
        const QPointF p(16 + std::sin(t * 2.5) * sway, kGround - 4 - t * d.real(17, 19));
        const qreal r = 5.5 - t * 0.8;
        a.c.part(ellipse(p.x(), p.y(), r, r * 0.85), i % 2 ? shadeOf(a.k.body, 0.85) : a.k.body);
        last = p;
    }
    // The mound is drawn after the segments, so it covers the base of the worm.
    a.c.part(ellipse(16, kGround - 1, 11, 3), QColor(140, 110, 80));
    a.c.part(ellipse(last.x(), last.y() - 3, 6.5, 6), a.k.accent);
    a.c.flat(ellipse(last.x(), last.y() - 3, 4.2, 3.8), kMouth);
    a.c.flat(ellipse(last.x(), last.y() - 3, 2, 1.8), a.c.ink());
    // Eight tooth dots at 45-degree steps around the mouth, on an oval of radius 3.6 by 3.2.
    for (int i = 0; i < 8; ++i) {
        const qreal ang = i * std::numbers::pi / 4;
        a.c.dot(int(last.x() + std::cos(ang) * 3.6), int(last.y() - 3 + std::sin(ang) * 3.2), kTooth);
    }
}

}  // namespace vantor::pictures
