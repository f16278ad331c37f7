/*
 * Builds the human-like figures (armed folk, knights, casters, royals, witches, jesters, imps,
 * sprites, skeletons, ghosts and golems) out of simple shapes. Every function takes its plan and
 * palette from the Painter and every random choice from the Painter's Dice. Each lays its figure
 * out about the centre line x = 16, measuring heights down from a random top and up from kGround.
 * Shapes go in back-to-front order, so what sits behind is issued first. drawHumanoid serves
 * several plans at once by turning the plan into flags, then branching on them for the cape,
 * weapon, body, arms, shield and head.
 */
#include "creature_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// People and things shaped like them: folk with weapons, knights, robed
// casters, royals, witches, jesters, imps and sprites, the dead and golems.

namespace vantor::pictures {
namespace {

// Shared gold for crowns, royal staves, jester bells and trims.
const QColor kGold(240, 196, 60);

// Returns one of six fixed hair shades picked by the Dice; witches skip it and use a fixed dark
// shade instead.
QColor hairColour(Dice& d)
{
    static const QColor hair[] = {QColor(70, 50, 40),   QColor(150, 90, 40),  QColor(230, 200, 120),
                                  QColor(200, 70, 50),  QColor(220, 220, 225), QColor(40, 40, 60)};
    return d.pick(hair);
}

}  // namespace

// Paints one standing figure for Person, Knight, Mage, Royal, Witch, Jester or Brute. The steps
// run cape, back weapon, body, arms, front weapon, shield, then head. Knights and mages return
// straight after their hooded or helmeted head, so they never reach the hair, face or hat steps.
// The Dice are rolled in a fixed sequence, so adding or moving a roll changes every figure that
// comes after it for the same seed.
void drawHumanoid(Painter& a)
{
    Dice& d = a.d;
    const Plan plan = a.plan;
    // Royal and Witch are both robed and hatted, so each must pass both the robe and the hat
    // branches below.
    const bool armoured = plan == Plan::Knight;
    const bool robed = plan == Plan::Mage || plan == Plan::Royal || plan == Plan::Witch;
    const bool brute = plan == Plan::Brute;
    const bool hat = plan == Plan::Royal || plan == Plan::Witch || plan == Plan::Jester;
    static const QColor monsterSkins[] = {QColor(120, 170, 80), QColor(200, 150, 110), QColor(150, 120, 170),
                                          QColor(110, 140, 160), QColor(190, 90, 70),  QColor(150, 160, 120)};
    static const QColor humanSkins[] = {QColor(244, 204, 170), QColor(222, 170, 128), QColor(170, 118, 80),
                                        QColor(252, 218, 190), QColor(196, 146, 104)};
    // Brutes draw from the monster skins and all other plans from the human skins; a witch then
    // has a 40% chance of being repainted green.
    QColor skin = brute ? d.pick(monsterSkins) : d.pick(humanSkins);
    if (plan == Plan::Witch && d.chance(0.4))
        skin = QColor(156, 186, 112);
    const QColor cloth = a.k.body;
    // Armour takes the body colour when the palette is themed, and a fixed grey steel otherwise.
    const QColor steel = a.k.themed ? a.k.body : QColor(170, 180, 195);
    // A hat needs room above the head, so hatted plans start lower in the frame, at 11 to 12.5
    // instead of 7.5 to 9.5.
    const qreal top = hat ? d.real(11, 12.5) : d.real(7.5, 9.5);
    const qreal headR = brute ? 4 : 4.5;
    const qreal shoulder = brute ? 9.5 : 7;
    // The torso overlaps the bottom of the head by one unit. For example, top 8 with headR 4.5
    // gives torsoTop 16, and the waist falls halfway from there to kGround.
    const qreal torsoTop = top + headR * 2 - 1;
    const qreal waist = torsoTop + (kGround - torsoTop) * 0.5;

    // The cape comes before everything else, behind the figure. Royals always have one, mages and
    // witches never do, and the other plans have a 40% chance. It flares 2 units past the
    // shoulders and stops 2 above the ground.
    if (plan == Plan::Royal || (!robed && d.chance(0.4)))
        a.c.part(polygon({{16 - shoulder + 1, torsoTop}, {16 + shoulder - 1, torsoTop}, {16 + shoulder + 2, kGround - 2}, {16 - shoulder - 2, kGround - 2}}),
                 plan == Plan::Royal ? (d.chance(0.5) ? QColor(180, 40, 60) : shadeOf(a.k.accent, 0.8)) : shadeOf(a.k.accent, 0.7));
    // 0 sword, 1 staff, 2 axe, 3 spear, 4 juggling balls
    int weapon = d.chance(0.4) ? 0 : d.integer(1, 3);
    if (plan == Plan::Royal)
        weapon = d.chance(0.35) ? 0 : 1;
    else if (robed)
        weapon = 1;
    else if (armoured)
        weapon = d.chance(0.5) ? 0 : 3;
    else if (brute)
        weapon = 2;
    else if (plan == Plan::Jester)
        weapon = 4;
    // Weapons are held in the left hand, just outside the left shoulder. A shoulder of 7 puts the
    // hand at x = 7.5.
    const qreal handX = 16 - shoulder - 1.5;
    const qreal handY = waist - 1;
    // Poles are drawn before the body, so the figure stands in front of its staff or spear.
    if (weapon == 1 || weapon == 3) {
        // Keep the tip inside the frame whatever the head height.
        const qreal poleTop = std::max(top - 3, 10.0);
        QPainterPath pole;
        pole.moveTo(handX, kGround - 1);
        pole.lineTo(handX, poleTop);
        a.c.limb(pole, 2.2, plan == Plan::Royal ? kGold : QColor(150, 100, 60), false);
        // A staff gets an orb, ruby red for royals. A spear gets a triangular point 8 units tall
        // on top of the pole.
        if (weapon == 1)
            a.c.part(ellipse(handX, poleTop - 1, 2.8, 2.8), plan == Plan::Royal ? QColor(220, 60, 80) : a.k.eye);
        else
            a.c.part(polygon({{handX - 2, poleTop + 1}, {handX, poleTop - 7}, {handX + 2, poleTop + 1}}), QColor(210, 215, 225));
    }
    if (robed) {
        // The robe runs from the shoulders to the ground and flares 3 units wider at the hem; it
        // also serves as the clip shape for the trims below.
        const QPainterPath robe = polygon({{16 - shoulder, torsoTop}, {16 + shoulder, torsoTop}, {16 + shoulder + 3, kGround}, {16 - shoulder - 3, kGround}});
        a.c.part(robe, cloth);
        if (plan == Plan::Royal) {
            // Royal trim is either a gold stripe down the middle (60%) or a gold belt at the
            // waist, always with a white hem band; full-width boxes are cut down to the robe
            // outline.
            if (d.chance(0.6))
                a.c.flatClipped(box(15, torsoTop, 2, kGround - torsoTop), robe, kGold);
            else
                a.c.flatClipped(box(0, waist - 1, kWidth, 1.5), robe, kGold);
            a.c.flatClipped(box(0, kGround - 2.5, kWidth, 1.5), robe, kWhite);
        } else if (plan == Plan::Witch) {
            a.c.flatClipped(box(0, waist - 1, kWidth, 1.3), robe, a.k.accent);
        }
    } else {
        // Without a robe, the legs stand at x = 16 ± 3 from just above the waist to the ground.
        // Brutes get thicker legs.
        const qreal legW = brute ? 4.5 : 3.5;
        for (qreal side : {-1.0, 1.0})
            a.c.part(box(16 + side * 3 - legW / 2, waist - 1, legW, kGround - waist + 1), shadeOf(cloth, 0.7));
        const QPainterPath torso = box(16 - shoulder + 1, torsoTop, (shoulder - 1) * 2, waist - torsoTop + 1, 2);
        a.c.part(torso, armoured ? steel : cloth);
        // The jester's right half takes the accent colour, with gold diamonds every 3 units down
        // the centre seam.
        if (plan == Plan::Jester) {
            a.c.flatClipped(box(16, torsoTop, shoulder, waist - torsoTop + 1), torso, a.k.accent);
            for (qreal y = torsoTop + 2; y < waist; y += 3)
                a.c.flatClipped(polygon({{16, y - 1.5}, {17.5, y}, {16, y + 1.5}, {14.5, y}}), torso, kGold);
        }
        a.c.flat(box(16 - shoulder + 2, waist - 1, (shoulder - 2) * 2, 1.2), armoured ? shadeOf(steel, 0.7) : a.k.accent);
    }
    // Both arms run from the shoulder outward and down to handY, ending in a round hand. Gauntlets
    // are steel for knights and bare skin for everyone else.
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * (shoulder - 1), torsoTop + 1.5);
        arm.lineTo(16 + side * (shoulder + 1), handY);
        // The sleeve is cloth when robed, steel when armoured, and otherwise skin except for the
        // jester's right arm. For Person and Jester the next line replaces it, giving cloth, or
        // accent on the jester's right arm.
        const QColor sleeve = robed ? cloth : (armoured ? shadeOf(steel, 0.9) : (plan == Plan::Jester && side > 0 ? a.k.accent : skin));
        a.c.limb(arm, brute ? 4.2 : 3.4, plan == Plan::Person || plan == Plan::Jester ? (side > 0 && plan == Plan::Jester ? a.k.accent : cloth) : sleeve);
        a.c.part(ellipse(16 + side * (shoulder + 1), handY + 1, 1.8, 1.8), armoured ? steel : skin);
    }
    // The sword is drawn after the arms, so it shows over the hand. Its blade rises 11 units with
    // a gold crossguard at the grip.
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
    } else if (weapon == 4) {
        static const QColor balls[] = {QColor(230, 70, 70), QColor(80, 150, 240), QColor(250, 210, 60)};
        for (int i = 0; i < 3; ++i)
            a.c.part(ellipse(4 + i * 3.5, handY - 6 - (i == 1 ? 4 : 0), 1.6, 1.6), balls[i]);
    }
    // A shield on the right hand: 70% for knights, 40% for other unrobed plans, and never for
    // robed figures or jesters. The horn-coloured bar marks its boss.
    if (!robed && plan != Plan::Jester && d.chance(armoured ? 0.7 : 0.4)) {
        const qreal sx = 16 + shoulder + 1;
        a.c.part(box(sx - 3, handY - 4, 6, 8, 2), armoured ? shadeOf(a.k.accent, 0.9) : a.k.accent);
        a.c.flat(box(sx - 0.5, handY - 2, 1, 4), a.k.horn);
    }
    const qreal hy = top + headR;
    // Horns come before the head, so only their tips stick out: always on brutes and on 15% of
    // plain persons.
    if (brute || (plan == Plan::Person && d.chance(0.15)))
        a.horns(16, top + 1, 3, 5);
    // A knight's head is a rounded steel helm slightly larger than the head, with a dark visor
    // slit and glowing eyes, plus a 50% chance of a plume. The early return skips the face, hair
    // and hats.
    if (armoured) {
        a.c.part(box(16 - headR - 0.5, top - 0.5, headR * 2 + 1, headR * 2 + 1, 2.5), shadeOf(steel, 1.05));
        a.c.flat(box(16 - headR + 1, hy - 1, headR * 2 - 2, 1.5), a.c.ink());
        a.glowEyes(16, hy - 1, 2);
        if (d.chance(0.5))
            a.c.part(polygon({{15, top}, {16, top - 5}, {18, top - 4}, {17.5, top}}), a.k.accent);
        return;
    }
    // A mage's head is a pointed hood reaching 4 units above top, with a dark face oval and
    // glowing eyes. It returns early like the knight's.
    if (plan == Plan::Mage) {
        a.c.part(polygon({{16 - headR - 2, hy + 3}, {16, top - 4}, {16 + headR + 2, hy + 3}}), d.chance(0.5) ? a.k.accent : shadeOf(cloth, 1.2));
        a.c.flat(ellipse(16, hy + 1, headR - 1.2, headR - 1.5), a.c.ink());
        a.glowEyes(16, hy, 1.5);
        return;
    }
    const QColor hair = plan == Plan::Witch ? QColor(60, 50, 70) : hairColour(d);
    // Since && binds tighter than ||, witches always get long back hair and plain persons have a
    // 50% chance.
    if (plan == Plan::Witch || plan == Plan::Person && d.chance(0.5))
        a.c.part(box(16 - headR - 1, hy - 1, headR * 2 + 2, headR + 4, 2), hair);  // long hair behind
    a.c.part(ellipse(16, hy, headR, headR), skin);
    // Unhatted heads get a hair cap: an ellipse over the crown, cut off at hy - 1 so it never
    // covers the eyes.
    if (!hat)
        a.c.part(ellipse(16, hy - headR + 1.5, headR, 2.5).intersected(box(0, 0, kWidth, hy - 1)), hair);
    a.eye(14.5 - (headR > 4.5 ? 1 : 0), hy - 1, 1);
    a.eye(17.5 + (headR > 4.5 ? 1 : 0) - 1, hy - 1, 1);
    a.brow(14.5, hy - 2, true);
    a.brow(16.5, hy - 2, false);
    // Brutes show fangs, jesters and witches grin, and the rest get a flat line mouth.
    if (brute)
        a.fangs(14.5, 17.5, hy + 2);
    else if (plan == Plan::Jester || plan == Plan::Witch)
        a.grin(16, hy + 1.5, 2);
    else
        a.c.line(QPointF(15, hy + 2), QPointF(17, hy + 2), a.c.ink());
    // Royals have a 40% chance of a beard, white or the hair colour, with a mouth line redrawn
    // over it. Then one of three crowns, evenly chosen, and a red gem dot at top - 1 on every
    // crown.
    if (plan == Plan::Royal) {
        if (d.chance(0.4)) {
            const QColor beard = d.chance(0.5) ? QColor(230, 230, 235) : hair;
            a.c.part(polygon({{16 - headR + 0.5, hy + 0.5}, {16 + headR - 0.5, hy + 0.5}, {16 + 1.5, hy + 6.5}, {16 - 1.5, hy + 6.5}}), beard);
            a.c.line(QPointF(15, hy + 1.5), QPointF(17, hy + 1.5), a.c.ink());
        }
        // Case 0 is a three-pointed crown, case 1 a taller five-pointed one, and the default a
        // flat gold circlet with a round red stone above it.
        switch (d.integer(0, 2)) {
        case 0:
            a.c.part(polygon({{16 - headR, hy - 2}, {16 - headR, top - 4}, {16 - 2, top - 1}, {16, top - 5}, {16 + 2, top - 1},
                              {16 + headR, top - 4}, {16 + headR, hy - 2}}),
                     kGold);
            break;
        case 1:
            a.c.part(polygon({{16 - headR - 0.5, hy - 2}, {16 - headR - 1, top - 6}, {16 - 2.5, top - 1}, {16 - 1.5, top - 7}, {16, top - 2},
                              {16 + 1.5, top - 7}, {16 + 2.5, top - 1}, {16 + headR + 1, top - 6}, {16 + headR + 0.5, hy - 2}}),
                     kGold);
            break;
        default:
            a.c.part(box(16 - headR, top - 1, headR * 2, hy - top - 0.5, 1), kGold);
            a.c.part(ellipse(16, top - 2, 2, 2), QColor(220, 60, 80));
            break;
        }
        a.c.dot(16, int(top - 1), QColor(220, 60, 80));
    } else if (plan == Plan::Witch) {
        // The witch's hat is a dark felt brim ellipse plus a cone whose two curves bend its tip
        // off to the right, to 16 + 5, 10 above top, and an accent hatband across it.
        const QColor felt = shadeOf(cloth, 0.55);
        a.c.part(ellipse(16, hy - 2.5, headR + 4, 1.6), felt);
        QPainterPath cone;
        cone.moveTo(16 - headR + 0.5, hy - 2.5);
        cone.quadTo(16 - 1, top - 6, 16 + 5, top - 10);
        cone.quadTo(16 + 1, top - 4, 16 + headR - 0.5, hy - 2.5);
        cone.closeSubpath();
        a.c.part(cone, felt);
        a.c.flat(box(16 - headR + 1, hy - 4.5, headR * 2 - 2, 1.2), a.k.accent);
    } else if (plan == Plan::Jester) {
        // Each jester flap curves out from the crown to a gold bell at x = 16 ± 9. The left flap
        // is cloth and the right is accent, matching the split tunic; a gold band sits across the
        // brow.
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath flap;
            flap.moveTo(16 - side * 1, hy - 2);
            flap.quadTo(16 + side * 4, top - 8, 16 + side * 9, top - 3);
            flap.quadTo(16 + side * 5, top - 1, 16 + side * headR, hy - 1);
            flap.closeSubpath();
            a.c.part(flap, side < 0 ? cloth : a.k.accent);
            a.c.part(ellipse(16 + side * 9, top - 2.5, 1.5, 1.5), kGold);
        }
        a.c.part(box(16 - headR, hy - 3, headR * 2, 2, 1), kGold);
    }
}

// Sprite plans get a small winged girl over a ground glint and return early. Every other plan gets
// a horned imp on bat wings with a barbed tail and a 50% chance of a fork.
void drawImp(Painter& a)
{
    Dice& d = a.d;
    if (a.plan == Plan::Sprite) {
        // A tiny winged figure floating over a glint on the ground.
        const qreal cy = d.real(17, 21);
        const QColor wing = hsv(d.real(0.45, 0.6), 0.18, 0.98);
        for (qreal side : {-1.0, 1.0}) {
            // Each side has an upper and a lower wing, tilted opposite ways by ±35 and ±30 degrees
            // about points beside the body.
            a.c.part(rotatedEllipse(16 + side * 6.5, cy - 5, 6, 3.2, side * -35), wing);
            a.c.part(rotatedEllipse(16 + side * 5, cy + 2, 4, 2.2, side * 30), wing);
        }
        const QPainterPath dress = polygon({{14, cy - 2}, {18, cy - 2}, {21, cy + 8}, {11, cy + 8}});
        a.c.part(dress, a.k.body);
        for (qreal side : {-1.0, 1.0}) {
            // Legs hang from the dress hem and arms angle out from the shoulders, both in a fixed
            // light skin tone.
            a.c.line(QPointF(16 + side * 1.5, cy + 8), QPointF(16 + side * 1.5, cy + 11), shadeOf(QColor(244, 204, 170), 0.8));
            a.c.line(QPointF(16 + side * 2, cy - 1), QPointF(16 + side * 5, cy + 3), QColor(244, 204, 170));
        }
        const QColor hair = a.k.accent;
        a.c.part(ellipse(16, cy - 6, 4.2, 4), hair);
        a.c.part(ellipse(16, cy - 5.5, 3.4, 3.3), QColor(244, 204, 170));
        a.c.part(ellipse(16, cy - 8.5, 3.8, 1.8), hair);
        a.eye(14.5, cy - 6, 1);
        a.eye(16.5, cy - 6, 1);
        a.c.line(QPointF(15.5, cy - 3.5), QPointF(16.5, cy - 3.5), kMouth);
        // Six sparkle dots land at random within about 13 units of the figure, in the eye colour;
        // their coordinates are truncated to whole numbers.
        for (int i = 0; i < 6; ++i) {
            const QPointF s(16 + d.real(-13, 13), cy + d.real(-14, 15));
            a.c.dot(int(s.x()), int(s.y()), a.k.eye);
        }
        a.c.part(ellipse(16, kGround - 1.5, 5, 1.5), shadeOf(a.k.eye, 0.9), false);
        return;
    }
    // Imp: small, horned, on bat wings, with a pointed tail.
    const qreal top = d.real(12, 15);
    const QColor skin = a.k.body;
    const QColor wing = shadeOf(a.k.accent, 0.7);
    const qreal hy = top + 4.5;
    // Each bat wing climbs from the shoulder to a point at x = 16 ± 13. Two curves give its lower
    // edge a scalloped return, and a dark line marks the leading spar.
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath w;
        w.moveTo(16 + side * 3, hy + 5);
        w.lineTo(16 + side * 13, hy - 5);
        w.lineTo(16 + side * 14, hy + 6);
        w.quadTo(16 + side * 11, hy + 4, 16 + side * 9, hy + 8);
        w.quadTo(16 + side * 7, hy + 6, 16 + side * 4, hy + 9);
        w.closeSubpath();
        a.c.part(w, wing);
        a.c.line(QPointF(16 + side * 4, hy + 6), QPointF(16 + side * 13, hy - 4), a.c.ink());
    }
    QPainterPath tail;
    tail.moveTo(17, kGround - 8);
    // The tail curls from the hip out to the right and up. pointAtPercent(1.0) gives its end
    // point, (27, kGround - 15), where the barb is centred.
    tail.cubicTo(24, kGround - 5, 28, kGround - 9, 27, kGround - 15);
    a.c.limb(tail, 1.6, skin, false);
    const QPointF tip = tail.pointAtPercent(1.0);
    a.c.part(polygon({{tip.x() - 2, tip.y() + 1}, {tip.x(), tip.y() - 3}, {tip.x() + 2, tip.y() + 1}}), skin);
    for (qreal side : {-1.0, 1.0}) {
        a.c.part(box(16 + side * 2.5 - 1.5, kGround - 8, 3, 7.5), shadeOf(skin, 0.85));
        a.c.part(ellipse(16 + side * 3, kGround - 1, 2, 1), shadeOf(skin, 0.85));
    }
    const QPainterPath torso = ellipse(16, hy + 9, 5, 6);
    a.c.part(torso, skin);
    a.c.flatClipped(ellipse(16, hy + 11, 3, 3.5), torso, a.k.belly);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * 4, hy + 6);
        arm.lineTo(16 + side * 7, hy + 11);
        a.c.limb(arm, 2.6, skin);
    }
    // The fork stands at x = 24, right of the imp, with three tines rising from its crossbar.
    if (d.chance(0.5)) {
        // A little fork.
        a.c.line(QPointF(24, hy + 13), QPointF(24, hy - 3), QColor(150, 100, 60));
        a.c.line(QPointF(22, hy - 3), QPointF(26, hy - 3), QColor(200, 205, 215));
        for (int x : {22, 24, 26})
            a.c.line(QPointF(x, hy - 3), QPointF(x, hy - 6), QColor(200, 205, 215));
    }
    // Horns go before the head and pointed ears, so the head covers their roots.
    a.horns(16, top, 2.5, 4);
    for (qreal side : {-1.0, 1.0})
        a.c.part(polygon({{16 + side * 3.5, hy - 1}, {16 + side * 8, hy - 3}, {16 + side * 4, hy + 2}}), skin);
    a.c.part(ellipse(16, hy, 4.6, 4.4), skin);
    a.eye(13.5, hy - 1, 2);
    a.eye(16.5, hy - 1, 2);
    a.brow(14.5, hy - 2, true);
    a.brow(17.5, hy - 2, false);
    a.grin(16, hy + 2, 2.5);
}


// Skull plans get a lone skull in a jagged flame and return early. Every other plan gets a
// standing skeleton. That skeleton may wear a ragged cloak (50%) and carries a sword, a bladed
// pole or nothing, each 1 in 3.
void drawSkeleton(Painter& a)
{
    Dice& d = a.d;
    const QColor bone = a.k.body;
    if (a.plan == Plan::Skull) {
        // Floating skull in cold fire.
        const QColor flame = a.k.eye;
        // The flame outline is one fixed jagged polygon behind the skull, in a darker shade of the
        // eye colour.
        a.c.part(polygon({{5, 26}, {4, 12}, {8, 17}, {10, 5}, {14, 13}, {17, 3}, {20, 12}, {24, 6}, {25, 17}, {28, 12}, {27, 26}, {16, 31}}),
                 shadeOf(flame, 0.8));
        a.c.part(ellipse(16, 19, 9, 8), bone);
        a.c.part(box(11, 24, 10, 5, 1.5), bone);
        a.c.flat(ellipse(12.5, 19, 2.3, 2.5), a.c.ink());
        a.c.flat(ellipse(19.5, 19, 2.3, 2.5), a.c.ink());
        a.c.dot(12, 19, flame);
        a.c.dot(19, 19, flame);
        a.c.flat(polygon({{15, 23}, {16, 21}, {17, 23}}), a.c.ink());
        // Teeth lines fall at x = 12, 14, 16 and 18 across the jaw box.
        for (int x = 12; x <= 19; x += 2)
            a.c.line(QPointF(x, 25), QPointF(x, 27), a.c.ink());
        return;
    }
    if (d.chance(0.5))
        a.c.part(polygon({{9, 14}, {23, 14}, {26, 33}, {22, 31}, {19, 34}, {15, 31}, {11, 34}, {6, 32}}), shadeOf(a.k.accent, 0.55));
    // 0 is a sword in the right hand, 1 a pole with a blade at its top on the left, and 2 bare
    // hands.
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
    // Three dark bars at y 16, 18 and 20, cut to the ribcage oval, make the ribs, and the sternum
    // is laid over them afterwards.
    for (qreal y = 16; y <= 20; y += 2)
        a.c.flatClipped(box(12, y, 8, 1), ribs, a.c.ink());
    a.c.flat(box(15.5, 15, 1, 7), bone);
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(16 + side * 5, 15);
        arm.lineTo(16 + side * 7, 20);
        // With the pole, the left hand reaches to 16 - 10 = 6, the pole's x, so it grips it;
        // otherwise both hands end 9 units out.
        arm.lineTo(16 + side * (weapon == 1 && side < 0 ? 10 : 9), 24);
        a.c.limb(arm, 2.4, bone);
    }
    // The sword starts at the right hand, 16 + 9 = 25, and angles up to (29, 10), with a brown
    // crossguard.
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

// A sheet ghost: a round head merged with a flared, wavy-hemmed skirt, with arm nubs behind and
// hollow eyes and mouth. There is a 12% chance of a crown, and failing that a 40% chance of a
// hanging chain, about 35% overall.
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
    // The right side drops to bottom - 3 shifted by half the lean, while the wave points take the
    // full lean, so the hem trails sideways.
    tailPart.lineTo(cx + rw + lean * 0.5, bottom - 3);
    const int waves = d.integer(3, 4);
    // The hem zigzags right to left, each wave spanning 2 * rw / waves. With rw 8 and 4 waves,
    // each wave is 4 wide. Each adds a point below the hem, alternating 1 lower and 2 higher, and
    // then returns to bottom - 3.
    for (int i = 0; i < waves; ++i) {
        const qreal x0 = cx + rw + lean - (i + 0.5) * (2 * rw / waves);
        tailPart.lineTo(x0, bottom + (i % 2 ? -2 : 1));
        tailPart.lineTo(x0 - rw / waves, bottom - 3);
    }
    tailPart.closeSubpath();
    // Uniting the head circle with the skirt gives one outline, so the fill has no seam where they
    // meet.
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

// A stone golem: thick legs and arms with square fists around a tapered torso of random width tw.
// It has one to three cracks, and chances of a chest gem (60%), shoulder spikes (35%) and moss
// (40%). Half of golems get a separate block head with glowing eyes, and the rest a glowing slit
// in the chest top.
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
        // The arms hang just outside the torso's top corners, at 16 ± (tw / 2 + 1.5), so a wider
        // torso pushes them apart.
        const qreal ax = 16 + side * (tw / 2 + 1.5);
        a.c.part(box(ax - 2.5, top + 1, 5, 13, 1), dark);
        a.c.part(box(ax - 3.5, top + 13, 7, 6, 2), stone);
    }
    const QPainterPath torso = polygon({{16 - tw / 2, top}, {16 + tw / 2, top}, {16 + tw / 2 - 2, torsoBottom}, {16 - tw / 2 + 2, torsoBottom}});
    a.c.part(torso, stone);
    // Each crack is two short dark strokes heading downward from a random point inside the middle
    // third of the torso.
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

}  // namespace vantor::pictures
