/*
 * Draws one enemy picture from its number. The number gives the creature kind through its name and
 * also seeds a Dice. Colours come from materialLook, and applyTheme overrides them when the name
 * has a theme. A quarter of pictures are shrunk about the ground line, and then the plan's drawing
 * function paints into a PixelCanvas through a Painter. These steps draw from the same Dice in
 * that order, so a change in how many values one step takes shifts what the later steps draw.
 */
#include "creature_art.h"
#include "pictures.h"

#include <algorithm>

// Enemy pictures, 32 x 40. Each monster's name picks its body plan and, where
// the name says so, its colours; every picture number has its own seed, so
// regenerating gives the same sheet.

namespace vantor::pictures {

// Picks one of six fixed eye colours with the caller's dice. randomLook uses it, and it is
// declared in the shared header for the drawing functions as well.
QColor glowColour(Dice& d)
{
    static const QColor glows[] = {
        QColor(255, 220, 60), QColor(255, 70, 60), QColor(120, 255, 240),
        QColor(170, 255, 90), QColor(255, 140, 240), QColor(255, 160, 40),
    };
    return d.pick(glows);
}

namespace {

Look randomLook(Dice& d)
{
    Look k;
    const double h = d.real(0, 1);
    const double s = d.real(0.35, 0.8);
    const double v = d.real(0.55, 0.9);
    k.body = hsv(h, s, v);
    // Half the time the belly is a paler, brighter shade of the body's hue: saturation times 0.4
    // and value times 1.25, capped at 1 (a value of 0.7 becomes 0.875, and 0.85 becomes 1.0).
    // Otherwise it is a pale cream chosen independently of the body.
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
    // Starts from randomLook even for plans it then overrides, so the same randomLook draws are
    // taken before any plan-specific draw. Plans not listed below keep the random look unchanged.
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
    case Plan::Skull:
        k.body = hsv(d.real(0.08, 0.16), d.real(0.08, 0.25), d.real(0.82, 0.95));
        k.belly = k.body;
        break;
    case Plan::Ghost:
        k.body = hsv(d.real(0, 1), d.real(0.08, 0.35), d.real(0.85, 1.0));
        k.belly = shadeOf(k.body, 1.1);
        break;
    case Plan::Plant:
        k.body = hsv(d.real(0.2, 0.42), d.real(0.45, 0.8), d.real(0.45, 0.75));
        // One plant in five draws a second body colour from another hue range, replacing the
        // first.
        if (d.chance(0.2))
            k.body = hsv(d.real(0.7, 0.95), d.real(0.4, 0.7), d.real(0.45, 0.7));
        break;
    case Plan::Mushroom:
        k.belly = hsv(d.real(0.08, 0.14), d.real(0.12, 0.3), d.real(0.85, 0.96));
        break;
    case Plan::Hare:
    case Plan::Rat:
    case Plan::Deer:
    case Plan::Bear:
    case Plan::Boar:
        // Fur: browns and greys unless the name says otherwise.
        k.body = hsv(d.real(0.05, 0.11), d.real(0.2, 0.55), d.real(0.45, 0.8));
        break;
    case Plan::Mole:
        k.body = hsv(d.real(0.7, 0.8), d.real(0.1, 0.25), d.real(0.3, 0.42));
        k.belly = shadeOf(k.body, 1.3);
        break;
    default:
        break;
    }
    return k;
}

// The colour the name asks for ("Ember", "Frost", "Brass"); hue, saturation
// and value ranges per theme.
void applyTheme(Theme theme, Look& k, Dice& d)
{
    struct Range {
        double h0, h1, s0, s1, v0, v1;
    };
    Range r{};
    switch (theme) {
    case Theme::None: return;
    // Fire's and Coral's hue ranges reach past 0 and 1 respectively, and hsv receives the drawn
    // hue as it is.
    case Theme::Fire: r = {-0.02, 0.08, 0.7, 0.95, 0.78, 0.95}; break;
    case Theme::Ice: r = {0.5, 0.6, 0.12, 0.4, 0.85, 0.97}; break;
    case Theme::Leaf: r = {0.22, 0.38, 0.45, 0.75, 0.5, 0.75}; break;
    case Theme::Swamp: r = {0.13, 0.25, 0.35, 0.6, 0.38, 0.58}; break;
    case Theme::Sand: r = {0.09, 0.14, 0.3, 0.55, 0.75, 0.9}; break;
    case Theme::Dark: r = {0.7, 0.86, 0.35, 0.6, 0.32, 0.5}; break;
    case Theme::Water: r = {0.5, 0.63, 0.5, 0.8, 0.55, 0.85}; break;
    case Theme::Coral: r = {0.95, 1.02, 0.35, 0.6, 0.85, 0.97}; break;
    case Theme::Metal: r = {0.55, 0.65, 0.05, 0.2, 0.55, 0.75}; break;
    case Theme::Brass: r = {0.1, 0.14, 0.55, 0.8, 0.7, 0.9}; break;
    case Theme::Stone: r = {0.05, 0.15, 0.05, 0.2, 0.45, 0.7}; break;
    case Theme::Bone: r = {0.1, 0.15, 0.08, 0.2, 0.85, 0.95}; break;
    case Theme::Glass: r = {0.45, 0.85, 0.25, 0.5, 0.85, 1.0}; break;
    case Theme::Storm: r = {0.58, 0.7, 0.15, 0.35, 0.55, 0.75}; break;
    case Theme::Star: r = {0.12, 0.17, 0.2, 0.45, 0.9, 1.0}; break;
    }
    const double h = d.real(r.h0, r.h1);
    const double s = d.real(r.s0, r.s1);
    const double v = d.real(r.v0, r.v1);
    k.body = hsv(h, s, v);
    // The belly keeps about the body's hue, drops saturation to 0.45 of the body's and lifts
    // value: a body value of 0.5 gives 0.65, and 0.8 gives 1.01, which is capped to 1.0.
    k.belly = hsv(h + d.real(-0.03, 0.05), s * 0.45, std::min(1.0, v * 1.2 + 0.05));
    // Accents stay in the family: a neighbouring hue, not an opposite one.
    k.accent = hsv(h + d.real(-0.08, 0.08), std::min(1.0, s * 1.2 + 0.1), v * d.real(0.6, 0.8));
    if (theme == Theme::Fire || theme == Theme::Star)
        k.eye = QColor(255, 230, 120);
    else if (theme == Theme::Ice || theme == Theme::Water || theme == Theme::Glass)
        k.eye = QColor(120, 255, 240);
    k.themed = true;
}

using DrawPlan = void (*)(Painter&);

// Several plans share one drawing function, which tells them apart by the Painter's plan. Every
// enumerator has a case, so the final return is reached only for a value outside the enum.
DrawPlan drawerFor(Plan plan)
{
    switch (plan) {
    case Plan::Slime: return drawSlime;
    case Plan::Hound: case Plan::Deer: case Plan::Ram: case Plan::Ox: case Plan::Boar: case Plan::Bear: return drawBeast;
    case Plan::Hare: case Plan::Rat: case Plan::Mole: return drawRodent;
    case Plan::Lizard: return drawLizard;
    case Plan::Frog: return drawFrog;
    case Plan::Bird: case Plan::Owl: return drawBird;
    case Plan::Bat: return drawBat;
    case Plan::Dragon: return drawDragon;
    case Plan::Serpent: return drawSerpent;
    case Plan::Worm: case Plan::Centipede: return drawWorm;
    case Plan::Beetle: case Plan::Bee: return drawBug;
    case Plan::Spider: return drawSpider;
    case Plan::Moth: return drawMoth;
    case Plan::Swarm: return drawSwarm;
    case Plan::Crab: case Plan::Scorpion: return drawCrab;
    case Plan::Snail: case Plan::Slug: return drawSnail;
    case Plan::Fish: return drawFish;
    case Plan::Ray: return drawRay;
    case Plan::Squid: return drawSquid;
    case Plan::Jelly: return drawJelly;
    case Plan::Urchin: case Plan::Puffer: return drawUrchin;
    case Plan::Oyster: return drawOyster;
    case Plan::Person: case Plan::Knight: case Plan::Mage: case Plan::Brute: case Plan::Royal: case Plan::Witch:
    case Plan::Jester: return drawHumanoid;
    case Plan::Imp: case Plan::Sprite: return drawImp;
    case Plan::Skeleton: case Plan::Skull: return drawSkeleton;
    case Plan::Ghost: return drawGhost;
    case Plan::Golem: return drawGolem;
    case Plan::FloatingEye: return drawFloatingEye;
    case Plan::Plant: return drawPlant;
    case Plan::Tree: case Plan::Stump: return drawTree;
    case Plan::Mushroom: return drawMushroom;
    case Plan::Flame: case Plan::Cloud: case Plan::Crystal: return drawElemental;
    case Plan::Bell: case Plan::Lantern: case Plan::Urn: case Plan::Crown: return drawRelic;
    }
    return drawGhost;
}

}  // namespace

QImage drawCreature(int number)
{
    if (number < 1 || number > kEnemySheet.count) {
        QImage blank(kWidth, kHeight, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    const CreatureKind kind = creatureKind(number);
    // The product is taken in 32-bit unsigned arithmetic and wraps. The multiplier is odd, so
    // different numbers get different seeds, and the same number always yields the same seed.
    Dice d(0xc0ffee00u ^ quint32(number * 2654435761u));
    Look look = materialLook(kind.plan, d);
    applyTheme(kind.theme, look, d);
    // The outline ink is derived from the body colour after theming, so it follows the final
    // colour.
    PixelCanvas canvas(kWidth, kHeight, inkFor(look.body));
    // Some creatures come smaller, standing on the same ground line.
    const double scale = d.chance(0.25) ? d.real(0.72, 0.88) : 1.0;
    const bool lowAlready = kind.plan == Plan::Lizard || kind.plan == Plan::Slug || kind.plan == Plan::Oyster || kind.plan == Plan::Swarm;
    if (scale < 1.0 && !lowAlready) {
        // Scales about (16, kGround), the middle of the 32-wide cell on the ground line, so the
        // feet stay put: at a scale of 0.8, a point 20 above the ground (y 17.5) moves to y 21.5.
        QTransform t;
        t.translate(16, kGround);
        t.scale(scale, scale);
        t.translate(-16, -kGround);
        canvas.setTransform(t);
    }
    // The Painter holds the canvas and dice by reference and keeps its own copy of the look.
    Painter painter{canvas, d, look, kind.plan};
    drawerFor(kind.plan)(painter);
    return canvas.image();
}

}  // namespace vantor::pictures
