/*
 * Draws the 64 x 96 portrait cells: drawPortrait turns a 1-based number into a character row and a
 * job column, and Portrait paints that pair onto a PixelCanvas. Portrait::draw calls its layers in
 * a fixed back-to-front order. Every canvas call overwrites what it covers, so that order decides
 * what hides what: hood shells, back hair, neck, torso, head, face, front hair, front headgear,
 * then sleeves, item and hands. Positions come from the Head built from the Character and from
 * shoulderY, so features follow each character's head size and height. Numbers past the
 * character-by-job grid get a grey bust with a question mark, and numbers outside the sheet get a
 * transparent cell.
 */
#include "pictures.h"
#include "pixel_canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

// Character portraits, 64 x 96 busts facing the viewer. A portrait is a
// character (face, hair, skin) dressed in a job look (outfit, headgear, held
// item); both tables below are ours and can be edited freely.

namespace vantor::pictures {
namespace {

// Same as kPortraitSheet's cell size, 64 x 96.
constexpr int kWidth = 64;
constexpr int kHeight = 96;
// Vertical centre line; head, torso and most items are placed symmetrically about it.
constexpr qreal kCx = 32;

// Selects branches in hairBack, hairFront and face. Elder also gets a beard, two-row eyes, wider
// brows and no lip line.
enum class Hair { Spiky, Long, Ponytail, Elder, Bob };
enum class Chin { Angular, Oval, Soft, Broad, Round };

// One row of kCast; drawPortrait picks it with index / kJobs.
struct Character {
    QColor skin;
    QColor hair;
    QColor iris;
    Hair hairStyle;
    Chin chin;
    // Places the whole bust, since shoulderY is headY + headRy + 5, e.g. 38 + 13 + 5 = 56 for the
    // first character.
    qreal headY;      // centre of the head
    qreal headRx;
    qreal headRy;
    // Also sets rightHand, at kCx + shoulders - 6, and where the sleeves start.
    qreal shoulders;  // half width of the torso
};

// Each row is drawn with every job look in turn, so character 0 fills numbers 1-22, character 1
// fills 23-44, and so on.
const Character kCast[kCharacters] = {
    // A young man, brown spiky hair, green eyes.
    {QColor(240, 198, 160), QColor(122, 74, 40), QColor(70, 140, 70), Hair::Spiky, Chin::Angular, 38, 11, 13, 24},
    // A young woman, long rose-blonde hair, blue eyes.
    {QColor(252, 222, 200), QColor(244, 178, 196), QColor(70, 120, 220), Hair::Long, Chin::Oval, 38, 10.5, 12.5, 21},
    // A young woman, copper-red ponytail, amber eyes.
    {QColor(214, 160, 118), QColor(220, 92, 40), QColor(200, 130, 30), Hair::Ponytail, Chin::Soft, 38, 10.5, 12.5, 22},
    // An older man, white hair and beard.
    {QColor(228, 172, 140), QColor(236, 236, 242), QColor(90, 110, 150), Hair::Elder, Chin::Broad, 37, 12, 13.5, 26},
    // A girl, short teal bob, violet eyes.
    {QColor(172, 118, 82), QColor(40, 172, 160), QColor(150, 80, 200), Hair::Bob, Chin::Round, 43, 11, 11.5, 18},
};

enum class Outfit { Tunic, Armour, Gi, Robe, Coat, Suit, Dancer, Fur, Harlequin };
enum class Headgear {
    Bare, Headband, Helm, HornHelm, WingHelm, CrestHelm, Hood, PointedHat, FeatherCap, PlumedHat, Turban,
    Bandana, Circlet, Cowl, TopHat, AnimalHood, TallHat, Goggles, FlowerTiara, JesterHat, HornCirclet, TiedBand,
};
// Decides both the item drawing in heldItem and, through handsFor, where the sleeves end and the
// hands go.
enum class Held {
    Dagger, SwordAndShield, Claws, RingStaff, OrbRod, Book, Hourglass, ReverseDagger, Spear, CurvedBlade,
    ThrowingStar, Bow, Orb, Harp, Whip, Bell, Flask, Fan, Cards, Axe, StarWand, RuneSword,
};

// main colours the outfit and most hats, second the accents such as belts, lapels and helm domes,
// and trim small highlights; each routine picks which one it uses.
struct JobLook {
    Outfit outfit;
    Headgear hat;
    Held held;
    QColor main;
    QColor second;
    QColor trim;
};

// One row per job number, in the order of the jobNames table.
const JobLook kJobLooks[kJobs] = {
    {Outfit::Armour, Headgear::Helm, Held::SwordAndShield, QColor(176, 186, 204), QColor(60, 90, 170), QColor(230, 190, 70)},  // Bulwark
    {Outfit::Gi, Headgear::Headband, Held::Claws, QColor(236, 128, 44), QColor(110, 70, 40), QColor(200, 40, 40)},  // Fistwright
    {Outfit::Coat, Headgear::Bandana, Held::ReverseDagger, QColor(70, 100, 70), QColor(60, 50, 50), QColor(150, 40, 40)},  // Quickhand
    {Outfit::Armour, Headgear::CrestHelm, Held::Spear, QColor(90, 70, 150), QColor(40, 130, 120), QColor(210, 210, 220)},  // Skyvaulter
    {Outfit::Gi, Headgear::Cowl, Held::ThrowingStar, QColor(58, 56, 70), QColor(90, 30, 40), QColor(150, 150, 170)},  // Shadestep
    {Outfit::Gi, Headgear::TiedBand, Held::CurvedBlade, QColor(60, 60, 120), QColor(200, 200, 210), QColor(190, 40, 60)},  // Edgesworn
    {Outfit::Fur, Headgear::HornHelm, Held::Axe, QColor(120, 80, 50), QColor(200, 60, 40), QColor(220, 220, 200)},  // Stormheart
    {Outfit::Tunic, Headgear::FeatherCap, Held::Bow, QColor(70, 140, 70), QColor(150, 110, 60), QColor(230, 60, 50)},  // Fletcher
    {Outfit::Armour, Headgear::WingHelm, Held::RuneSword, QColor(236, 232, 220), QColor(220, 180, 60), QColor(80, 130, 220)},  // Spellsteel
    {Outfit::Robe, Headgear::Hood, Held::RingStaff, QColor(244, 244, 240), QColor(210, 60, 60), QColor(200, 40, 50)},  // Lightmender
    {Outfit::Robe, Headgear::PointedHat, Held::OrbRod, QColor(44, 50, 110), QColor(90, 60, 150), QColor(240, 200, 60)},  // Ashcaller
    {Outfit::Robe, Headgear::TallHat, Held::Hourglass, QColor(210, 170, 80), QColor(120, 70, 140), QColor(250, 240, 200)},  // Hourkeeper
    {Outfit::Robe, Headgear::HornCirclet, Held::Orb, QColor(130, 70, 170), QColor(60, 40, 90), QColor(240, 200, 60)},  // Pactbinder
    {Outfit::Coat, Headgear::Circlet, Held::Book, QColor(60, 110, 190), QColor(230, 226, 210), QColor(240, 200, 60)},  // Lorecatcher
    {Outfit::Harlequin, Headgear::JesterHat, Held::StarWand, QColor(200, 50, 70), QColor(240, 210, 70), QColor(60, 60, 160)},  // Motleycaster
    {Outfit::Fur, Headgear::AnimalHood, Held::Whip, QColor(150, 100, 60), QColor(230, 210, 170), QColor(90, 60, 40)},  // Herdwarden
    {Outfit::Coat, Headgear::Goggles, Held::Flask, QColor(150, 200, 230), QColor(240, 240, 240), QColor(130, 90, 50)},  // Tinctor
    {Outfit::Robe, Headgear::Turban, Held::Bell, QColor(196, 150, 70), QColor(100, 140, 80), QColor(230, 90, 50)},  // Earthsinger
    {Outfit::Coat, Headgear::PlumedHat, Held::Harp, QColor(190, 50, 60), QColor(240, 220, 150), QColor(240, 200, 60)},  // Stringwright
    {Outfit::Dancer, Headgear::FlowerTiara, Held::Fan, QColor(230, 80, 150), QColor(250, 210, 90), QColor(120, 200, 220)},  // Revelweaver
    {Outfit::Suit, Headgear::TopHat, Held::Cards, QColor(40, 40, 50), QColor(180, 30, 50), QColor(240, 240, 240)},  // Echoist
    {Outfit::Tunic, Headgear::Bare, Held::Dagger, QColor(128, 112, 72), QColor(232, 220, 186), QColor(200, 60, 50)},  // Driftwalker
};

// Material colours shared by all jobs; kOutline is also the ink for every portrait rim and eye
// lash line.
const QColor kSteel(190, 198, 212);
const QColor kWood(150, 98, 56);
const QColor kGold(236, 192, 70);
const QColor kWhite(250, 248, 244);
const QColor kOutline(34, 24, 36);

// The brow line sits 3 pixels above the centre and anchors the bands, helm edges and fringes.
struct Head {
    qreal cx;
    qreal cy;
    qreal rx;
    qreal ry;
    qreal top() const { return cy - ry; }
    qreal brow() const { return cy - 3; }
};

// Paints one character/job pair onto its own canvas. It keeps references to rows of the
// namespace-scope tables.
class Portrait {
public:
    Portrait(const Character& who, const JobLook& job)
        : c_(kWidth, kHeight, kOutline), who_(who), job_(job), head_{kCx, who.headY, who.headRx, who.headRy}
    {
    }

    QImage draw()
    {
        headgearBack();
        hairBack();
        neck();
        body();
        head();
        face();
        hairFront();
        headgearFront();
        heldItem();
        return c_.image();
    }

private:
    qreal sw() const { return who_.shoulders; }
    // Five pixels below the chin; the torso top, sleeves, pauldrons and hood bottom hang from it.
    qreal shoulderY() const { return head_.cy + head_.ry + 5; }
    // Grip for the staff-like items; for the first character (shoulders 24) it is (50, 80).
    QPointF rightHand() const { return {kCx + sw() - 6, 80}; }

    // ----- body ---------------------------------------------------------

    QPainterPath torso() const
    {
        const qreal y = shoulderY();
        QPainterPath p;
        // Sloping shoulders from the base of the neck.
        p.moveTo(kCx - sw(), kHeight + 2);
        p.lineTo(kCx - sw(), y + 16);
        p.cubicTo(kCx - sw(), y + 4, kCx - sw() + 6, y - 1, kCx - 8, y - 2);
        p.lineTo(kCx + 8, y - 2);
        p.cubicTo(kCx + sw() - 6, y - 1, kCx + sw(), y + 4, kCx + sw(), y + 16);
        p.lineTo(kCx + sw(), kHeight + 2);
        p.closeSubpath();
        return p;
    }

    // The torso is filled first and markings follow. flatClipped keeps collars, belts and sashes
    // inside the torso rim, while the part() pieces on top get their own shading and rim.
    void body()
    {
        const QPainterPath t = torso();
        const qreal y = shoulderY();
        switch (job_.outfit) {
        case Outfit::Tunic:
            c_.part(t, job_.main);
            // Skin V for the open neck, then a belt at y 84 to 87 and a diagonal sash falling from
            // the left shoulder to the right side.
            c_.flatClipped(polygon({{kCx - 7, y - 2}, {kCx, y + 9}, {kCx + 7, y - 2}}), t, who_.skin);
            c_.flatClipped(box(0, 84, kWidth, 3), t, job_.second);
            c_.flatClipped(polygon({{kCx - sw(), y + 4}, {kCx + sw(), y + 22}, {kCx + sw(), y + 26}, {kCx - sw(), y + 8}}), t, job_.second);
            break;
        case Outfit::Armour: {
            c_.part(t, job_.main);
            c_.flatClipped(box(kCx - 8, y - 2, 16, 5), t, job_.second);
            // The chest plate is 8% lighter than the torso so it reads against it; its diamond
            // emblem and brighter core are clipped to the plate, not the torso.
            const QPainterPath plate = box(kCx - 11, y + 5, 22, 30, 6);
            c_.part(plate, shadeOf(job_.main, 1.08));
            c_.flatClipped(polygon({{kCx, y + 11}, {kCx + 6, y + 19}, {kCx, y + 27}, {kCx - 6, y + 19}}), plate, job_.trim);
            c_.flatClipped(polygon({{kCx, y + 15}, {kCx + 3, y + 19}, {kCx, y + 23}, {kCx - 3, y + 19}}), plate, shadeOf(job_.trim, 1.2));
            // Pauldrons are centred 5 pixels inside each shoulder edge and drawn last so they
            // cover the torso's shoulder curve.
            for (qreal side : {-1.0, 1.0})
                c_.part(ellipse(kCx + side * (sw() - 5), y + 5, 8, 6.5), job_.second);
            break;
        }
        case Outfit::Gi:
            c_.part(t, job_.main);
            // Skin V plus two lapel strips crossing just right of centre, then a belt at y 86.
            c_.flatClipped(polygon({{kCx - 6, y - 2}, {kCx + 1, y + 14}, {kCx + 6, y - 2}}), t, who_.skin);
            c_.flatClipped(polygon({{kCx - 8, y - 2}, {kCx - 5, y - 2}, {kCx + 3, y + 16}, {kCx + 1, y + 19}}), t, job_.second);
            c_.flatClipped(polygon({{kCx + 8, y - 2}, {kCx + 5, y - 2}, {kCx + 1, y + 14}, {kCx + 2, y + 17}}), t, job_.second);
            c_.flatClipped(box(0, 86, kWidth, 4), t, job_.second);
            break;
        case Outfit::Robe:
            c_.part(t, job_.main);
            // Front panel and centre stripe run past the bottom edge and are clipped to the torso.
            // The trapezoid collar is a separate part, so it gets its own rim over the neckline.
            c_.flatClipped(box(kCx - 3, y + 6, 6, kHeight), t, job_.second);
            c_.flatClipped(box(kCx - 1, y + 6, 2, kHeight), t, job_.trim);
            c_.part(polygon({{kCx - 11, y - 4}, {kCx + 11, y - 4}, {kCx + 8, y + 6}, {kCx - 8, y + 6}}), job_.second);
            break;
        case Outfit::Coat:
            c_.part(t, job_.main);
            c_.flatClipped(polygon({{kCx - 6, y - 2}, {kCx, y + 16}, {kCx + 6, y - 2}}), t, job_.second);
            // Lapels are darker parts folding from the collar down to a point at (kCx, y + 17).
            for (qreal side : {-1.0, 1.0})
                c_.part(polygon({{kCx + side * 6, y - 2}, {kCx + side * 12, y}, {kCx + side * 7, y + 12}, {kCx, y + 17}}), shadeOf(job_.main, 0.85));
            // Buttons every 6 pixels from y + 20 while above kHeight - 2; drawn flat and
            // unclipped.
            for (qreal by = y + 20; by < kHeight - 2; by += 6)
                c_.flat(box(kCx - 1, by, 2, 2), job_.trim);
            break;
        case Outfit::Suit:
            c_.part(t, job_.main);
            // Shirt V in trim, then a flat tie in second that is not clipped, then lapels 30%
            // lighter than the jacket.
            c_.flatClipped(polygon({{kCx - 7, y - 2}, {kCx, y + 20}, {kCx + 7, y - 2}}), t, job_.trim);
            c_.flat(polygon({{kCx - 1.5, y}, {kCx + 1.5, y}, {kCx + 2.5, y + 14}, {kCx, y + 17}, {kCx - 2.5, y + 14}}), job_.second);
            for (qreal side : {-1.0, 1.0})
                c_.part(polygon({{kCx + side * 7, y - 2}, {kCx + side * 11, y}, {kCx + side * 6, y + 14}, {kCx + side * 2, y + 22}}), shadeOf(job_.main, 1.3));
            break;
        case Outfit::Dancer: {
            // Bare torso in skin. The top is intersected with the torso path before shading so it
            // gets its own rim, and the scarf is a 3.5-wide stroke across the chest.
            c_.part(t, who_.skin);
            const QPainterPath top = box(kCx - sw() + 3, y + 14, (sw() - 3) * 2, kHeight);
            c_.part(top.intersected(t), job_.main);
            c_.flatClipped(box(0, y + 17, kWidth, 2), t, job_.second);
            QPainterPath scarf;
            scarf.moveTo(kCx - sw() + 2, y + 10);
            scarf.quadTo(kCx, y + 4, kCx + sw() - 2, y + 10);
            c_.limb(scarf, 3.5, job_.trim);
            break;
        }
        case Outfit::Fur:
            // Bare shoulders, then a vest box, then seven tufts whose tips alternate 2 pixels
            // higher and lower (i % 2). A collar roll covers the tufts' bases, and a flat belt
            // follows.
            c_.part(t, who_.skin);
            c_.part(box(kCx - 12, y + 2, 24, kHeight), job_.main);
            for (int i = 0; i < 7; ++i) {
                const qreal x = kCx - 14 + i * 4.5;
                c_.part(polygon({{x - 3, y + 6}, {x, y - 3 + (i % 2) * 2}, {x + 3, y + 6}}), job_.second);
            }
            c_.part(box(kCx - 14, y + 2, 28, 6, 3), job_.second);
            c_.flat(box(kCx - 11, 86, 22, 3), job_.trim);
            break;
        case Outfit::Harlequin: {
            c_.part(t, job_.main);
            // Diamonds on an 8-pixel grid with half-diagonal 4 touch at their corners. Only cells
            // with odd row + col are filled, and this holds for negative col too, since -3 % 2 is
            // -1, not 0.
            for (int row = 0; row < 6; ++row) {
                for (int col = -4; col <= 4; ++col) {
                    if ((row + col) % 2 == 0)
                        continue;
                    const qreal x = kCx + col * 8;
                    const qreal yy = y + 4 + row * 8;
                    c_.flatClipped(polygon({{x, yy - 4}, {x + 4, yy}, {x, yy + 4}, {x - 4, yy}}), t, job_.second);
                }
            }
            // Five pompoms spaced 6 pixels apart along the neckline.
            for (int i = 0; i < 5; ++i)
                c_.part(ellipse(kCx - 12 + i * 6, y + 1, 3.5, 3), job_.trim);
            break;
        }
        }
    }

    // Starts 6 pixels above the chin so the head covers its top, and goes before body so the torso
    // covers its base. It is 12% darker than the skin.
    void neck()
    {
        const Head& h = head_;
        c_.part(box(kCx - 5, h.cy + h.ry - 6, 10, 12), shadeOf(who_.skin, 0.88));
    }

    // Ears are drawn first so the skull covers their inner halves. Long hair hides them, unless an
    // ear-covering hat is worn, because then hairBack draws no long hair.
    void head()
    {
        const Head& h = head_;
        if (who_.hairStyle != Hair::Long || hatCoversEars())
            for (qreal side : {-1.0, 1.0})
                c_.part(ellipse(kCx + side * h.rx, h.cy + 2, 2.6, 3.5), who_.skin);
        c_.part(headShape(), who_.skin);
    }

    // Keeps the skull ellipse above cy + 1 and unites it with a jaw polygon that narrows to a
    // 6-pixel chin; Round chins keep the plain ellipse.
    QPainterPath headShape() const
    {
        const Head& h = head_;
        QPainterPath skull = ellipse(h.cx, h.cy, h.rx, h.ry);
        // jawIn pulls the jaw in by 0.4 * jawIn at 0.6 of the radius below centre. For Angular
        // that is 1.4 pixels, and its chin also drops 1 pixel below the ellipse.
        qreal jawIn = 0;
        qreal chinY = h.cy + h.ry;
        switch (who_.chin) {
        case Chin::Angular:
            jawIn = 3.5;
            chinY += 1;
            break;
        case Chin::Oval:
            jawIn = 4;
            break;
        case Chin::Soft:
            jawIn = 3;
            break;
        case Chin::Broad:
            jawIn = 1.5;
            break;
        case Chin::Round:
            return skull;
        }
        QPainterPath jaw = polygon({{h.cx - h.rx, h.cy}, {h.cx - h.rx + jawIn * 0.4, h.cy + h.ry * 0.6}, {h.cx - 3, chinY}, {h.cx + 3, chinY},
                                    {h.cx + h.rx - jawIn * 0.4, h.cy + h.ry * 0.6}, {h.cx + h.rx, h.cy}});
        return skull.intersected(box(0, 0, kWidth, h.cy + 1)).united(jaw);
    }

    void face()
    {
        const Head& h = head_;
        // Eyes sit one pixel below the head centre, 5 pixels either side.
        const qreal ey = h.cy + 1;
        const qreal gap = 5;
        for (qreal side : {-1.0, 1.0}) {
            // The left eye's column shifts one further left here and again in each dot call. With
            // kCx 32 the irises land on columns 25-26 and 37-38, mirror images about x = 32
            // because a pixel column covers [x, x + 1).
            const int x = int(h.cx + side * gap - (side < 0 ? 1 : 0));
            const int y = int(ey);
            const bool narrow = who_.hairStyle == Hair::Elder;
            // Lash line, then iris with a highlight: reads as an eye even at 1x.
            for (int dx = -1; dx <= 2; ++dx)
                c_.dot(x + dx - (side < 0 ? 1 : 0), y - 1, kOutline);
            // Elder eyes are two rows tall and the others three. The right iris column is darkened
            // and the top-left pixel turns into a white highlight, matching light from the top
            // left.
            const int rows = narrow ? 2 : 3;
            for (int dy = 0; dy < rows; ++dy) {
                c_.dot(x - (side < 0 ? 1 : 0), y + dy, who_.iris);
                c_.dot(x + 1 - (side < 0 ? 1 : 0), y + dy, shadeOf(who_.iris, 0.55));
            }
            c_.dot(x - (side < 0 ? 1 : 0), y, kWhite);
            // Elder brows use the hair colour unchanged and are one pixel wider; other brows are
            // the hair darkened to 0.7.
            const QColor brow = who_.hairStyle == Hair::Elder ? who_.hair : shadeOf(who_.hair, 0.7);
            const int bw = who_.hairStyle == Hair::Elder ? 5 : 4;
            for (int dx = 0; dx < bw; ++dx)
                c_.dot(x - 1 + dx - (side < 0 ? 2 : 0), y - 4, brow);
        }
        c_.dot(int(h.cx), int(ey + 4), shadeOf(who_.skin, 0.8));
        c_.dot(int(h.cx - 1), int(ey + 5), shadeOf(who_.skin, 0.8));
        // Lip colour follows skin brightness. The first character's skin value is about 0.94,
        // giving factor 1.04, while the last one's is about 0.67, giving 0.74 and a darker mouth.
        const QColor lips = shadeOf(QColor(200, 90, 90), who_.skin.valueF() * 1.1);
        if (who_.hairStyle != Hair::Elder) {
            c_.line(QPointF(h.cx - 2, ey + 8.5), QPointF(h.cx + 1, ey + 8.5), lips);
        }
        // Blush for Long and Bob; shadeOf with factor 1.0 keeps the value but cuts saturation to
        // 0.88.
        if (who_.hairStyle == Hair::Long || who_.hairStyle == Hair::Bob) {
            c_.dot(int(h.cx - gap - 2), int(ey + 4), shadeOf(QColor(240, 140, 140), 1.0));
            c_.dot(int(h.cx + gap + 1), int(ey + 4), shadeOf(QColor(240, 140, 140), 1.0));
        }
        // The beard runs from the cheeks down to a point 12 pixels under the chin and back along
        // an upper edge near cy + 6, so it covers chin and mouth. The moustache and a mouth line
        // are drawn over it.
        if (who_.hairStyle == Hair::Elder) {
            // Beard and moustache cover the chin.
            QPainterPath beard;
            beard.moveTo(h.cx - h.rx + 0.5, h.cy + 1);
            beard.quadTo(h.cx - h.rx, h.cy + h.ry + 6, h.cx, h.cy + h.ry + 12);
            beard.quadTo(h.cx + h.rx, h.cy + h.ry + 6, h.cx + h.rx - 0.5, h.cy + 1);
            beard.lineTo(h.cx + 7, h.cy + 6);
            beard.quadTo(h.cx, h.cy + 5, h.cx - 7, h.cy + 6);
            beard.closeSubpath();
            c_.part(beard, who_.hair);
            c_.part(polygon({{h.cx - 7, ey + 7}, {h.cx - 2, ey + 5}, {h.cx + 2, ey + 5}, {h.cx + 7, ey + 7}, {h.cx + 4, ey + 8}, {h.cx - 4, ey + 8}}),
                    shadeOf(who_.hair, 0.92));
            c_.line(QPointF(h.cx - 2, ey + 10), QPointF(h.cx + 1, ey + 10), shadeOf(who_.skin, 0.6));
        }
    }

    // ----- hair ----------------------------------------------------------

    // Headgear that hides the fringe; under a plain hood the fringe still shows,
    // which keeps the characters apart.
    bool hatCoversHair() const
    {
        // Cowl is in this list and in hatCoversEars, so it removes both the fringe and the back
        // hair.
        switch (job_.hat) {
        case Headgear::Helm:
        case Headgear::HornHelm:
        case Headgear::WingHelm:
        case Headgear::CrestHelm:
        case Headgear::Cowl:
        case Headgear::Turban:
            return true;
        default:
            return false;
        }
    }
    bool hatCoversEars() const
    {
        return job_.hat == Headgear::Hood || job_.hat == Headgear::Cowl || job_.hat == Headgear::AnimalHood;
    }
    // Same test as hatCoversEars, used by the hair routines that drop back hair under hood-type
    // headgear.
    bool hooded() const { return hatCoversEars(); }

    // Hair behind the neck and body. Long, Ponytail and Bob are skipped only under hood-type
    // headgear, so their back parts still show under a helm or hat. Spiky is also skipped under
    // hair-covering hats.
    void hairBack()
    {
        const Head& h = head_;
        const QColor hair = who_.hair;
        switch (who_.hairStyle) {
        case Hair::Spiky:
            if (hatCoversHair() || hooded())
                break;
            {
                QPainterPath spikes;
                // Ten points on the upper half-circle from angle π to 2π alternate radius rx + 7
                // and rx + 1, giving five long spikes at even i. Since sin is negative there,
                // every point lies above cy - 3.
                const int n = 9;
                for (int i = 0; i <= n; ++i) {
                    const qreal ang = std::numbers::pi * (1.0 + qreal(i) / n);
                    const qreal r = (i % 2 == 0) ? h.rx + 7 : h.rx + 1;
                    const QPointF p(h.cx + std::cos(ang) * r, h.cy - 3 + std::sin(ang) * r * 1.1);
                    // The outline starts below the first point at cy + 4 and closes through (cx +
                    // rx + 2, cy + 4), so the mass reaches down beside the ears.
                    if (i == 0)
                        spikes.moveTo(p.x(), h.cy + 4);
                    spikes.lineTo(p);
                }
                spikes.lineTo(h.cx + h.rx + 2, h.cy + 4);
                spikes.closeSubpath();
                spikes.setFillRule(Qt::WindingFill);
                // The united ellipse fills the centre between the spikes.
                c_.part(spikes.united(ellipse(h.cx, h.cy - 3, h.rx + 2, h.ry)), hair);
            }
            break;
        case Hair::Long:
            if (hooded())
                break;
            // A rounded block 48 pixels tall, reaching from just under the crown down behind the
            // shoulders.
            c_.part(box(h.cx - h.rx - 4, h.cy - h.ry + 2, (h.rx + 4) * 2, 48, 9), hair);
            break;
        case Hair::Ponytail:
            if (hooded())
                break;
            {
                QPainterPath tail;
                tail.moveTo(h.cx + h.rx - 3, h.top() + 4);
                // The tail sweeps out to the right and down to about cy + 26, then back up along
                // an inner curve to the head.
                tail.cubicTo(h.cx + h.rx + 14, h.top() - 4, h.cx + h.rx + 14, h.cy + 10, h.cx + h.rx + 5, h.cy + 26);
                tail.cubicTo(h.cx + h.rx + 6, h.cy + 10, h.cx + h.rx + 2, h.cy, h.cx + h.rx - 3, h.top() + 10);
                tail.closeSubpath();
                c_.part(tail, hair);
                // Band in the job's trim colour where the tail leaves the head.
                c_.part(ellipse(h.cx + h.rx - 1, h.top() + 5, 3, 3), job_.trim);
                // Under hair-covering hats the back-of-head mass is dropped, but the tail itself
                // still shows.
                if (!hatCoversHair())
                    c_.part(ellipse(h.cx, h.cy - 2, h.rx + 1.5, h.ry + 0.5), hair);
            }
            break;
        // No back hair; Elder's side tufts and crown band come from hairFront.
        case Hair::Elder:
            break;
        case Hair::Bob:
            if (hooded())
                break;
            // Runs from one pixel above the head top to 12 pixels below the head centre.
            c_.part(box(h.cx - h.rx - 3, h.cy - h.ry - 1, (h.rx + 3) * 2, h.ry + 13, 7), hair);
            break;
        }
    }

    // Fringes and side locks painted over the face. All are skipped under hair-covering hats,
    // except Long hair's side locks, which only hood-type headgear removes.
    void hairFront()
    {
        const Head& h = head_;
        const QColor hair = who_.hair;
        const qreal brow = h.brow();
        const bool covered = hatCoversHair();
        switch (who_.hairStyle) {
        case Hair::Spiky:
            if (covered)
                break;
            // The crown outline peaks at top - 2, then a zigzag fringe edge runs back across the
            // forehead between brow - 3 and brow + 2.
            c_.part(polygon({{h.cx - h.rx - 1, h.cy + 2}, {h.cx - h.rx, brow - 8}, {h.cx, h.top() - 2}, {h.cx + h.rx + 1, brow - 8}, {h.cx + h.rx + 1, h.cy + 2},
                             {h.cx + h.rx - 2, brow - 1}, {h.cx + 5, brow + 1}, {h.cx + 3, brow - 3}, {h.cx, brow + 2}, {h.cx - 3, brow - 3},
                             {h.cx - 6, brow + 1}, {h.cx - h.rx + 2, brow - 1}}),
                    hair);
            break;
        case Hair::Long:
            if (!hooded()) {
                for (qreal side : {-1.0, 1.0})
                    c_.part(polygon({{h.cx + side * (h.rx - 1), brow - 4}, {h.cx + side * (h.rx + 3), brow}, {h.cx + side * (h.rx + 5), h.cy + 36},
                                     {h.cx + side * (h.rx - 1), h.cy + 32}, {h.cx + side * (h.rx - 2), h.cy + 8}}),
                            hair);
            }
            if (!covered) {
                // The fringe follows the crown, then cuts back along the brow to a central parting
                // at top + 3.
                QPainterPath fringe;
                fringe.moveTo(h.cx - h.rx - 1, h.cy + 4);
                fringe.quadTo(h.cx - h.rx - 1, h.top() - 3, h.cx, h.top() - 2);
                fringe.quadTo(h.cx + h.rx + 1, h.top() - 3, h.cx + h.rx + 1, h.cy + 4);
                fringe.lineTo(h.cx + h.rx - 2, brow);
                fringe.quadTo(h.cx + 3, brow - 1, h.cx + 1, h.top() + 3);
                fringe.lineTo(h.cx - 1, h.top() + 3);
                fringe.quadTo(h.cx - 3, brow - 1, h.cx - h.rx + 2, brow);
                fringe.closeSubpath();
                c_.part(fringe, hair);
            }
            break;
        case Hair::Ponytail:
            if (covered)
                break;
            {
                // A swept fringe, high on the right at brow - 3 and falling to brow + 1 on the
                // left.
                QPainterPath fringe;
                fringe.moveTo(h.cx - h.rx - 1, h.cy + 3);
                fringe.quadTo(h.cx - h.rx - 1, h.top() - 2, h.cx + 2, h.top() - 2);
                fringe.quadTo(h.cx + h.rx + 1, h.top() - 1, h.cx + h.rx + 1, h.cy);
                fringe.lineTo(h.cx + h.rx - 2, brow - 3);
                fringe.quadTo(h.cx, brow - 6, h.cx - 6, brow + 1);
                fringe.lineTo(h.cx - h.rx + 1, brow + 1);
                fringe.closeSubpath();
                c_.part(fringe, hair);
            }
            break;
        case Hair::Elder:
            if (covered)
                break;
            // Tufts over each ear and a thin band across the crown; the rest of the head stays
            // skin.
            for (qreal side : {-1.0, 1.0})
                c_.part(ellipse(h.cx + side * (h.rx - 0.5), h.cy - 3, 3.2, 6), hair);
            c_.part(ellipse(h.cx, h.top() + 2, 6, 2.2), hair);
            break;
        case Hair::Bob:
            if (covered)
                break;
            {
                // A cap from cy + 9 at the sides over the crown. Its inner edge steps in 2 pixels
                // from the head edge and opens the face below brow - 1.
                QPainterPath cap;
                cap.moveTo(h.cx - h.rx - 2, h.cy + 9);
                cap.lineTo(h.cx - h.rx - 2, h.cy - 2);
                cap.quadTo(h.cx - h.rx - 2, h.top() - 3, h.cx, h.top() - 3);
                cap.quadTo(h.cx + h.rx + 2, h.top() - 3, h.cx + h.rx + 2, h.cy - 2);
                cap.lineTo(h.cx + h.rx + 2, h.cy + 9);
                cap.lineTo(h.cx + h.rx - 2, h.cy + 6);
                cap.lineTo(h.cx + h.rx - 2, brow - 1);
                cap.lineTo(h.cx - h.rx + 2, brow - 1);
                cap.lineTo(h.cx - h.rx + 2, h.cy + 6);
                cap.closeSubpath();
                c_.part(cap, hair);
                // Small upright tuft off the crown.
                c_.part(polygon({{h.cx + 1, h.top() - 2}, {h.cx + 4, h.top() - 8}, {h.cx + 4, h.top() - 1}}), hair);
            }
            break;
        }
    }

    // ----- headgear ------------------------------------------------------

    void hoodShell(QColor colour, qreal extra)
    {
        const Head& h = head_;
        // The hood is a head ellipse widened by 5 + extra and heightened by 4, united with a
        // trapezoid that widens to rx + 9 at shoulderY + 4.
        QPainterPath hood = ellipse(h.cx, h.cy - 1, h.rx + 5 + extra, h.ry + 4);
        hood = hood.united(polygon({{h.cx - h.rx - 5 - extra, h.cy}, {h.cx + h.rx + 5 + extra, h.cy}, {h.cx + h.rx + 9, shoulderY() + 4}, {h.cx - h.rx - 9, shoulderY() + 4}}));
        c_.part(hood, colour);
        // The opening is filled flat at 0.45 value, one pixel larger than the head. Head and hair
        // drawn later cover its middle and leave a dark lining around the face.
        c_.flat(ellipse(h.cx, h.cy + 1, h.rx + 1, h.ry + 1), shadeOf(colour, 0.45));
    }

    void helmDome(QColor colour)
    {
        const Head& h = head_;
        // The dome is cut at the brow so the face stays clear. Cheek guards, a nose guard and a
        // 4-pixel trim band follow, and the band is drawn last to cover the joins.
        const QPainterPath dome = ellipse(h.cx, h.cy - 2, h.rx + 2.5, h.ry + 2).intersected(box(0, 0, kWidth, h.brow()));
        c_.part(dome, colour);
        for (qreal side : {-1.0, 1.0})
            c_.part(box(h.cx + side * (h.rx - 1) - 3, h.brow() - 2, 6, 12, 2), colour);
        c_.part(box(h.cx - 1.5, h.brow() - 3, 3, 8, 1), shadeOf(colour, 0.9));
        c_.part(box(h.cx - h.rx - 2.5, h.brow() - 3, (h.rx + 2.5) * 2, 4), job_.trim);
    }

    // Only hood-type headgear has a part behind the head; every other hat is drawn whole in
    // headgearFront.
    void headgearBack()
    {
        switch (job_.hat) {
        case Headgear::Hood:
            hoodShell(job_.main, 0);
            break;
        case Headgear::Cowl:
            hoodShell(job_.main, 0);
            break;
        case Headgear::AnimalHood: {
            const Head& h = head_;
            for (qreal side : {-1.0, 1.0})
                c_.part(polygon({{h.cx + side * 4, h.top() - 1}, {h.cx + side * 14, h.top() - 13}, {h.cx + side * 15, h.top() + 4}}), job_.main);
            hoodShell(job_.main, 1);
            break;
        }
        default:
            break;
        }
    }

    // Runs after hairFront, so each hat covers any hair that was not already suppressed.
    void headgearFront()
    {
        const Head& h = head_;
        const qreal top = h.top();
        switch (job_.hat) {
        case Headgear::Bare:
            break;
        case Headgear::Headband:
            c_.part(box(h.cx - h.rx - 1, h.brow() - 6, (h.rx + 1) * 2, 4), job_.trim);
            break;
        case Headgear::TiedBand:
            // Two ribbon tails trail to the right; the band is drawn last to cover their roots.
            c_.part(polygon({{h.cx + h.rx - 1, h.brow() - 5}, {h.cx + h.rx + 10, h.brow() + 4}, {h.cx + h.rx + 8, h.brow() + 6}, {h.cx + h.rx - 2, h.brow() - 2}}), job_.trim);
            c_.part(polygon({{h.cx + h.rx - 1, h.brow() - 5}, {h.cx + h.rx + 12, h.brow() - 2}, {h.cx + h.rx + 11, h.brow() + 1}, {h.cx + h.rx - 2, h.brow() - 2}}), job_.trim);
            c_.part(box(h.cx - h.rx - 1, h.brow() - 6, (h.rx + 1) * 2, 4), job_.trim);
            break;
        case Headgear::Helm:
            helmDome(kSteel);
            // Crest fin in the second colour, rising from top - 2 to top - 12 and sweeping right.
            c_.part(polygon({{h.cx - 2, top - 2}, {h.cx + 2, top - 2}, {h.cx + 1, top - 9}, {h.cx + 6, top - 12}, {h.cx - 1, top - 12}}), job_.second);
            break;
        case Headgear::HornHelm:
            // Horns first so the dome covers their roots.
            for (qreal side : {-1.0, 1.0}) {
                QPainterPath horn;
                horn.moveTo(h.cx + side * (h.rx - 2), h.brow() - 7);
                horn.quadTo(h.cx + side * (h.rx + 12), h.brow() - 8, h.cx + side * (h.rx + 9), top - 12);
                c_.limb(horn, 4.5, job_.trim);
            }
            helmDome(shadeOf(kSteel, 0.85));
            break;
        case Headgear::WingHelm:
            for (qreal side : {-1.0, 1.0}) {
                // Three feathers per side, each 1 pixel shorter, 3 pixels higher and 15 degrees
                // steeper than the last. On the right they sit at -30, -45 and -60 degrees,
                // mirrored on the left.
                for (int f = 0; f < 3; ++f)
                    c_.part(rotatedEllipse(h.cx + side * (h.rx + 4 + f * 1.5), h.brow() - 8 - f * 3, 6.5 - f, 2.2, side * (-30 - f * 15)), kWhite);
            }
            helmDome(job_.second);
            break;
        case Headgear::CrestHelm:
            // Four crest spikes whose tips drop 1.5 pixels each from left to right, then a dome in
            // the second colour and a main-colour point over the brow.
            for (int i = 0; i < 4; ++i) {
                const qreal x = h.cx - 4 + i * 4;
                c_.part(polygon({{x - 3, top + 2}, {x + 3, top - 9 + i * 1.5}, {x + 3, top + 2}}), job_.trim);
            }
            helmDome(job_.second);
            c_.part(polygon({{h.cx - 4, h.brow() - 3}, {h.cx, h.brow() + 2}, {h.cx + 4, h.brow() - 3}}), job_.main);
            break;
        case Headgear::Hood: {
            QPainterPath brim;
            brim.moveTo(h.cx - h.rx - 3, h.cy + 6);
            brim.quadTo(h.cx - h.rx - 3, top - 4, h.cx, top - 4);
            brim.quadTo(h.cx + h.rx + 3, top - 4, h.cx + h.rx + 3, h.cy + 6);
            // The brim is a 5-wide stroke along the hood opening; a trim diamond sits on top at
            // top - 4.
            c_.limb(brim, 5, shadeOf(job_.main, 0.95));
            c_.part(polygon({{h.cx, top - 8}, {h.cx + 3, top - 4}, {h.cx, top}, {h.cx - 3, top - 4}}), job_.trim);
            break;
        }
        case Headgear::Cowl: {
            QPainterPath brim;
            brim.moveTo(h.cx - h.rx - 3, h.cy + 6);
            brim.quadTo(h.cx - h.rx - 3, top - 4, h.cx, top - 4);
            brim.quadTo(h.cx + h.rx + 3, top - 4, h.cx + h.rx + 3, h.cy + 6);
            c_.limb(brim, 4, job_.main);
            // A lighter mask over the lower face, drawn after face() so it hides nose and mouth
            // but not the eyes, then a band across the forehead.
            c_.part(polygon({{h.cx - h.rx - 1, h.cy + 4.5}, {h.cx + h.rx + 1, h.cy + 4.5}, {h.cx + h.rx - 2, h.cy + h.ry + 3}, {h.cx - h.rx + 2, h.cy + h.ry + 3}}),
                    shadeOf(job_.main, 1.2));
            c_.part(box(h.cx - h.rx - 2, h.brow() - 7, (h.rx + 2) * 2, 4), job_.second);
            break;
        }
        case Headgear::AnimalHood: {
            QPainterPath brim;
            brim.moveTo(h.cx - h.rx - 3, h.cy + 6);
            brim.quadTo(h.cx - h.rx - 3, top - 4, h.cx, top - 4);
            brim.quadTo(h.cx + h.rx + 3, top - 4, h.cx + h.rx + 3, h.cy + 6);
            c_.limb(brim, 5, job_.second);
            for (qreal side : {-1.0, 1.0})
                c_.flat(polygon({{h.cx + side * 7, top - 4}, {h.cx + side * 12, top - 10}, {h.cx + side * 12, top - 2}}), QColor(240, 170, 170));
            break;
        }
        case Headgear::PointedHat: {
            // The cone bends right to a tip at (cx + 14, top - 22); brim and band follow to cover
            // its base.
            c_.part(polygon({{h.cx - 11, top + 4}, {h.cx + 10, top + 4}, {h.cx + 6, top - 12}, {h.cx + 14, top - 22}, {h.cx - 2, top - 14}}), job_.main);
            c_.part(ellipse(h.cx, top + 5, h.rx + 10, 3.5), job_.main);
            c_.part(box(h.cx - 10, top + 0.5, 20, 3.5), job_.trim);
            break;
        }
        case Headgear::FeatherCap:
            // Feather first so the cap and brim cover its quill.
            c_.part(rotatedEllipse(h.cx + 9, top - 4, 10, 2.5, -45), kWhite);
            c_.part(ellipse(h.cx, top + 3, h.rx + 2, 7).intersected(box(0, 0, kWidth, top + 5)), job_.main);
            c_.part(polygon({{h.cx - h.rx - 3, top + 5}, {h.cx + h.rx + 8, top + 3}, {h.cx + h.rx + 4, top + 7}, {h.cx - h.rx - 1, top + 7}}), shadeOf(job_.main, 0.9));
            c_.part(rotatedEllipse(h.cx + 6, top - 3, 9, 2, -55), job_.trim);
            break;
        case Headgear::PlumedHat:
            // Wide brim, crown clipped at top + 1, main-colour band, then a white plume with a
            // trim plume over it on the left.
            c_.part(ellipse(h.cx, top + 2, h.rx + 12, 4.5), job_.second);
            c_.part(ellipse(h.cx, top - 1, h.rx - 1, 6).intersected(box(0, 0, kWidth, top + 1)), job_.second);
            c_.part(box(h.cx - h.rx + 1, top - 1, (h.rx - 1) * 2, 3), job_.main);
            c_.part(rotatedEllipse(h.cx - 10, top - 7, 11, 3.5, 25), kWhite);
            c_.part(rotatedEllipse(h.cx - 9, top - 4, 9, 2.5, 10), job_.trim);
            break;
        case Headgear::Turban:
            c_.part(ellipse(h.cx, top + 4, h.rx + 3.5, 9), job_.second);
            c_.part(ellipse(h.cx, top - 1, h.rx + 1, 7), job_.second);
            // Two darker diagonal lines across the wrap mark its folds.
            c_.line(QPointF(h.cx - h.rx - 2, top + 6), QPointF(h.cx + h.rx, top - 1), shadeOf(job_.second, 0.6));
            c_.line(QPointF(h.cx - h.rx, top + 1), QPointF(h.cx + h.rx + 2, top + 7), shadeOf(job_.second, 0.6));
            c_.part(polygon({{h.cx, top + 2}, {h.cx + 3, top + 6}, {h.cx, top + 10}, {h.cx - 3, top + 6}}), job_.trim);
            break;
        case Headgear::Bandana:
            c_.part(ellipse(h.cx, h.cy - 2, h.rx + 2, h.ry + 1).intersected(box(0, 0, kWidth, h.brow() - 3)), job_.second);
            c_.part(polygon({{h.cx + h.rx, h.brow() - 7}, {h.cx + h.rx + 9, h.brow() + 1}, {h.cx + h.rx + 5, h.brow() + 3}, {h.cx + h.rx - 1, h.brow() - 3}}), job_.second);
            c_.flat(box(h.cx - 3, h.brow() - 12, 1.5, 1.5), kWhite);
            c_.flat(box(h.cx + 4, h.brow() - 10, 1.5, 1.5), kWhite);
            break;
        case Headgear::Circlet:
            c_.part(box(h.cx - h.rx - 1, h.brow() - 7, (h.rx + 1) * 2, 3), kGold);
            // When the second colour's value exceeds 0.7, the gem uses a fixed cyan instead.
            // Lorecatcher's (230, 226, 210) has value about 0.90 and takes that branch.
            c_.part(polygon({{h.cx, h.brow() - 10}, {h.cx + 3, h.brow() - 6}, {h.cx, h.brow() - 2}, {h.cx - 3, h.brow() - 6}}), job_.second.valueF() > 0.7 ? QColor(80, 200, 230) : job_.second);
            break;
        case Headgear::HornCirclet:
            for (qreal side : {-1.0, 1.0}) {
                QPainterPath horn;
                horn.moveTo(h.cx + side * 6, h.brow() - 8);
                // Horns are stroked curves rising outward to top - 14; the band drawn next covers
                // their roots.
                horn.cubicTo(h.cx + side * 10, top - 8, h.cx + side * 16, top - 4, h.cx + side * 15, top - 14);
                c_.limb(horn, 3.5, kGold);
            }
            c_.part(box(h.cx - h.rx - 1, h.brow() - 7, (h.rx + 1) * 2, 3), kGold);
            c_.part(ellipse(h.cx, h.brow() - 6, 2.5, 2.5), QColor(220, 60, 120));
            break;
        case Headgear::TopHat:
            // Crown, then a flat ribbon in second, then the brim ellipse over the crown's base.
            c_.part(box(h.cx - 8, top - 17, 16, 21, 1), job_.main);
            c_.flat(box(h.cx - 7, top - 3, 14, 3), job_.second);
            c_.part(ellipse(h.cx, top + 4, h.rx + 7, 3), job_.main);
            break;
        case Headgear::TallHat:
            // A flared crown narrowing to 12 pixels at top - 18, an oval lid, a band in second and
            // a trim diamond.
            c_.part(polygon({{h.cx - h.rx + 1, top + 4}, {h.cx - 6, top - 18}, {h.cx + 6, top - 18}, {h.cx + h.rx - 1, top + 4}}), job_.main);
            c_.part(ellipse(h.cx, top - 18, 6, 2.5), shadeOf(job_.main, 1.1));
            c_.part(box(h.cx - h.rx, top + 1, h.rx * 2, 4), job_.second);
            c_.part(polygon({{h.cx, top - 12}, {h.cx + 2, top - 8}, {h.cx, top - 4}, {h.cx - 2, top - 8}}), job_.trim);
            break;
        case Headgear::Goggles:
            // A cap clipped to the top of the head, a strap, then two gold-rimmed lenses on the
            // forehead.
            c_.part(ellipse(h.cx, top + 4, h.rx + 2, 8).intersected(box(0, 0, kWidth, top + 6)), job_.trim);
            c_.part(box(h.cx - h.rx - 1, top + 4, (h.rx + 1) * 2, 3), shadeOf(job_.trim, 0.7));
            for (qreal side : {-1.0, 1.0}) {
                c_.part(ellipse(h.cx + side * 5, top + 5, 4, 4), kGold);
                c_.flat(ellipse(h.cx + side * 5, top + 5, 2, 2), QColor(130, 220, 240));
            }
            break;
        case Headgear::FlowerTiara:
            for (int i = 0; i < 5; ++i) {
                // Five flowers spread over angles 1.15π to 1.85π (207 to 333 degrees), an arc over
                // the crown. Colours alternate main and trim, with a dot of second at each centre.
                const qreal ang = std::numbers::pi * (1.15 + 0.175 * i);
                const QPointF p(h.cx + std::cos(ang) * (h.rx + 1), h.cy - 3 + std::sin(ang) * (h.ry + 1));
                c_.part(ellipse(p.x(), p.y(), 3.2, 3.2), i % 2 ? job_.trim : job_.main);
                c_.dot(int(p.x()), int(p.y()), job_.second);
            }
            break;
        case Headgear::JesterHat:
            for (qreal side : {-1.0, 1.0}) {
                QPainterPath flap;
                // Each flap runs from near the centre over a peak to a point 20 pixels out, then
                // back to the head side. The left flap uses main, the right uses trim, and each
                // tip gets a gold bell.
                flap.moveTo(h.cx - side * 2, top + 4);
                flap.quadTo(h.cx + side * 6, top - 14, h.cx + side * 20, top - 2);
                flap.quadTo(h.cx + side * 13, top - 2, h.cx + side * h.rx, top + 6);
                flap.closeSubpath();
                c_.part(flap, side < 0 ? job_.main : job_.trim);
                c_.part(ellipse(h.cx + side * 20, top, 2.8, 2.8), kGold);
            }
            c_.part(box(h.cx - h.rx - 1, top + 3, (h.rx + 1) * 2, 4), job_.second);
            break;
        }
    }

    // ----- held items ----------------------------------------------------

    void hand(QPointF at)
    {
        // A skin ellipse with a darker knuckle line; each item case draws it last so it sits over
        // the hilt or shaft.
        c_.part(ellipse(at.x(), at.y(), 4.5, 3.8), who_.skin);
        c_.line(QPointF(at.x() - 2, at.y()), QPointF(at.x() + 2, at.y()), shadeOf(who_.skin, 0.7));
    }

    // Where the hands go for each held item; the sleeves are drawn to them first.
    std::vector<QPointF> handsFor(Held held) const
    {
        // Each position must match the point heldItem later passes to hand(), or the sleeve ends
        // away from the hand.
        const qreal x = rightHand().x();
        const QPointF hd = rightHand();
        const QPointF front = frontHand();
        switch (held) {
        case Held::Dagger:
        case Held::ReverseDagger:
        case Held::Whip:
        case Held::Fan:
        case Held::Cards:
        case Held::StarWand:
            return {front};
        case Held::SwordAndShield:
        case Held::RuneSword:
            return {QPointF(x, 86)};
        case Held::Claws:
            return {QPointF(kCx - 11, 84), QPointF(kCx + 11, 84)};
        case Held::Orb:
            return {QPointF(kCx - 8, 84), QPointF(kCx + 8, 84)};
        case Held::RingStaff:
        case Held::OrbRod:
        case Held::Spear:
        case Held::Axe:
            return {hd};
        case Held::Book:
            return {QPointF(front.x() - 6, front.y() + 3)};
        case Held::Hourglass:
            return {QPointF(front.x(), front.y() + 6)};
        case Held::CurvedBlade:
            return {QPointF(x, 88)};
        case Held::ThrowingStar:
            return {QPointF(front.x() - 2, front.y() + 2)};
        case Held::Bow:
            return {QPointF(x - 4, 54)};
        case Held::Harp:
            return {QPointF(front.x() + 6, front.y() + 1)};
        case Held::Bell:
            return {QPointF(front.x(), front.y() - 21)};
        case Held::Flask:
            return {QPointF(front.x() - 3, front.y() + 2)};
        }
        // Reached only for a held value no case names; such an item gets no sleeve.
        return {};
    }

    // Grip point for small items held before the chest, 8 pixels right of centre.
    QPointF frontHand() const { return {kCx + 8, 82}; }

    void sleeve(QPointF handAt)
    {
        // Hands left of centre get a left sleeve.
        const qreal side = handAt.x() < kCx ? -1 : 1;
        // Dancer and Fur leave the arms bare, so the sleeve is painted in skin.
        const bool bareArms = job_.outfit == Outfit::Dancer || job_.outfit == Outfit::Fur;
        const QColor colour = bareArms ? who_.skin : shadeOf(job_.main, 0.92);
        QPainterPath arm;
        // A 9-wide stroke from 5 pixels inside the shoulder edge, curving to just past the hand.
        // For the first character and frontHand (40, 82), it runs from (51, 65) to (41.5, 84).
        arm.moveTo(kCx + side * (sw() - 5), shoulderY() + 9);
        arm.quadTo(kCx + side * (sw() - 2), handAt.y() - 4, handAt.x() + side * 1.5, handAt.y() + 2);
        c_.limb(arm, 9, colour);
    }

    // Straight shaft between y0 and y1, drawn as a shaded limb; y0 may lie above or below y1.
    void vertical(qreal x, qreal y0, qreal y1, qreal width, QColor colour, bool inked = true)
    {
        QPainterPath p;
        p.moveTo(x, y0);
        p.lineTo(x, y1);
        c_.limb(p, width, colour, inked);
    }

    void heldItem()
    {
        const QPointF hd = rightHand();
        const qreal x = hd.x();
        const QPointF front = frontHand();
        // Sleeves first so blades and shafts lie over the arm.
        for (const QPointF& at : handsFor(job_.held))
            sleeve(at);
        switch (job_.held) {
        case Held::Dagger:
            c_.part(polygon({{front.x() - 3, front.y() - 4}, {front.x() - 3, front.y() - 18}, {front.x(), front.y() - 24}, {front.x() + 3, front.y() - 18},
                             {front.x() + 3, front.y() - 4}}),
                    kSteel);
            c_.part(box(front.x() - 6, front.y() - 5, 12, 3.5, 1), kGold);
            hand(front);
            break;
        case Held::ReverseDagger:
            c_.part(polygon({{front.x() - 2, front.y() + 1}, {front.x() - 20, front.y() + 2}, {front.x() - 2, front.y() + 6}}), kSteel);
            hand(front);
            break;
        case Held::SwordAndShield:
            // Blade from the grip up to y 22, crossguard at 80, and a shield on the left of the
            // chest.
            vertical(x, 84, 22, 5, kSteel);
            c_.part(box(x - 6, 80, 12, 3.5), kGold);
            hand(QPointF(x, 86));
            c_.part(box(4, 68, 20, 26, 8), job_.second);
            c_.part(box(7, 71, 14, 20, 6), kSteel);
            c_.flat(polygon({{14, 74}, {19, 81}, {14, 88}, {9, 81}}), job_.trim);
            break;
        case Held::Claws:
            for (qreal side : {-1.0, 1.0}) {
                const QPointF at(kCx + side * 11, 84);
                // Three claw blades per hand, splaying by k * 5 at the tips and leaning toward the
                // hand's side.
                for (int k = -1; k <= 1; ++k)
                    c_.part(polygon({{at.x() + k * 3 - 2.5, at.y() - 2}, {at.x() + k * 5 + side * 2, at.y() - 22}, {at.x() + k * 3 + 2.5, at.y() - 2}}), kWhite);
                c_.part(ellipse(at.x(), at.y(), 6, 5), job_.second);
                c_.flat(box(at.x() - 4, at.y() - 1, 8, 1.2), shadeOf(job_.second, 0.6));
            }
            break;
        case Held::RingStaff:
            vertical(x, kHeight, 16, 3.5, kWood);
            // Stroking an ellipse path with limb gives a gold ring rather than a filled disc; the
            // blue gem fills its centre.
            c_.limb(ellipse(x, 11, 5, 5), 3, kGold);
            c_.part(ellipse(x, 11, 2.5, 2.5), QColor(120, 210, 255));
            hand(hd);
            break;
        case Held::OrbRod:
            // Dark rod from y 92 up to 40, with a fiery orb at 36 and a one-pixel glint.
            vertical(x, 92, 40, 3, QColor(70, 60, 90));
            c_.part(ellipse(x, 36, 5, 5), QColor(255, 120, 60));
            c_.dot(int(x - 2), 34, kWhite);
            hand(hd);
            break;
        case Held::Book:
            // Open book: cover in trim, white pages, a spine line and three text lines per page.
            c_.part(box(front.x() - 8, front.y() - 10, 16, 13, 1), job_.trim);
            c_.part(box(front.x() - 6, front.y() - 9, 12, 10), kWhite);
            c_.line(QPointF(front.x(), front.y() - 9), QPointF(front.x(), front.y()), shadeOf(job_.trim, 0.6));
            for (int i = 0; i < 3; ++i) {
                c_.line(QPointF(front.x() - 5, front.y() - 7 + i * 2.5), QPointF(front.x() - 2, front.y() - 7 + i * 2.5), QColor(150, 150, 170));
                c_.line(QPointF(front.x() + 2, front.y() - 7 + i * 2.5), QPointF(front.x() + 5, front.y() - 7 + i * 2.5), QColor(150, 150, 170));
            }
            hand(QPointF(front.x() - 6, front.y() + 3));
            break;
        case Held::Hourglass:
            c_.part(box(front.x() - 6, front.y() - 16, 12, 3), kWood);
            c_.part(box(front.x() - 6, front.y() + 1, 12, 3), kWood);
            // Glass outline pinched at front.y - 6, then a flat pile of sand in the lower bulb.
            c_.part(polygon({{front.x() - 5, front.y() - 13}, {front.x() + 5, front.y() - 13}, {front.x() + 1, front.y() - 6}, {front.x() + 5, front.y() + 1},
                             {front.x() - 5, front.y() + 1}, {front.x() - 1, front.y() - 6}}),
                    QColor(210, 240, 250));
            c_.flat(polygon({{front.x() - 3, front.y() - 1}, {front.x(), front.y() - 5}, {front.x() + 3, front.y() - 1}, {front.x() + 3, front.y()}, {front.x() - 3, front.y()}}),
                    kGold);
            hand(QPointF(front.x(), front.y() + 6));
            break;
        case Held::Spear:
            vertical(x, kHeight, 14, 3, kWood);
            // Shaft from the canvas bottom to y 14, head from y 2 to 19, and a trim collar below
            // the head.
            c_.part(polygon({{x - 4, 16}, {x, 2}, {x + 4, 16}, {x, 19}}), kSteel);
            c_.part(box(x - 3, 18, 6, 3), job_.trim);
            hand(hd);
            break;
        case Held::CurvedBlade: {
            QPainterPath blade;
            blade.moveTo(x, 82);
            // The blade is a curved stroke from the guard at y 82, leaning left to its tip at (x -
            // 6, 20).
            blade.quadTo(x + 1, 46, x - 6, 20);
            c_.limb(blade, 4, kSteel);
            c_.part(ellipse(x, 82, 4, 2), kGold);
            vertical(x, 84, 94, 3.5, job_.trim);
            hand(QPointF(x, 88));
            break;
        }
        case Held::ThrowingStar: {
            const QPointF s(front.x(), front.y() - 8);
            for (int k = 0; k < 4; ++k) {
                // Four points a quarter turn apart, turned by 0.4 radians. side is perpendicular
                // to each point's direction, so each triangle has a 5-pixel base across the
                // centre.
                const qreal ang = k * std::numbers::pi / 2 + 0.4;
                const QPointF tip(s.x() + std::cos(ang) * 8, s.y() + std::sin(ang) * 8);
                const QPointF side(-std::sin(ang) * 2.5, std::cos(ang) * 2.5);
                c_.part(polygon({s - side, tip, s + side}), kSteel);
            }
            c_.part(ellipse(s.x(), s.y(), 2.5, 2.5), shadeOf(kSteel, 0.7));
            hand(QPointF(front.x() - 2, front.y() + 2));
            break;
        }
        case Held::Bow: {
            QPainterPath bow;
            bow.moveTo(x + 2, 14);
            // The curve bulges left to x - 6 at mid-height, since its control point is x - 14. The
            // string is a straight one-pixel line between the tips.
            bow.quadTo(x - 14, 52, x + 2, 92);
            c_.limb(bow, 3.5, kWood);
            c_.line(QPointF(x + 2, 14), QPointF(x + 2, 92), QColor(240, 240, 230));
            hand(QPointF(x - 4, 54));
            break;
        }
        case Held::Orb:
            // Orb held low in both hands; both hands are drawn after it and cover its lower sides.
            c_.part(ellipse(kCx, 78, 8, 8), QColor(140, 230, 255));
            c_.flat(ellipse(kCx - 3, 75, 2.5, 2.5), kWhite);
            hand(QPointF(kCx - 8, 84));
            hand(QPointF(kCx + 8, 84));
            break;
        case Held::Harp: {
            QPainterPath frame;
            frame.moveTo(front.x() - 6, front.y() + 6);
            frame.lineTo(front.x() - 6, front.y() - 18);
            frame.quadTo(front.x() + 2, front.y() - 22, front.x() + 8, front.y() - 12);
            frame.quadTo(front.x() + 4, front.y() - 2, front.x() + 6, front.y() + 6);
            // Frame stroke, then four strings whose tops step down 2 pixels each, then a base bar.
            c_.limb(frame, 3.5, kGold);
            for (int i = 0; i < 4; ++i)
                c_.line(QPointF(front.x() - 4 + i * 3, front.y() - 16 + i * 2), QPointF(front.x() - 4 + i * 3, front.y() + 5), QColor(245, 240, 220));
            c_.part(box(front.x() - 7, front.y() + 4, 14, 3), kGold);
            hand(QPointF(front.x() + 6, front.y() + 1));
            break;
        }
        case Held::Whip: {
            QPainterPath lash;
            lash.moveTo(front.x(), front.y() - 4);
            // The lash is a 2.2-wide S-curve rising 40 pixels; the handle runs from 4 below to 5
            // above the hand.
            lash.cubicTo(front.x() + 14, front.y() - 20, front.x() - 8, front.y() - 30, front.x() + 10, front.y() - 40);
            c_.limb(lash, 2.2, QColor(110, 70, 40));
            vertical(front.x(), front.y() + 4, front.y() - 5, 3.5, job_.trim);
            hand(front);
            break;
        }
        case Held::Bell:
            // The bell hangs from a short handle, so the hand sits at the handle's top, 21 pixels
            // above front.
            c_.part(polygon({{front.x() - 7, front.y() - 2}, {front.x() - 5, front.y() - 12}, {front.x(), front.y() - 15}, {front.x() + 5, front.y() - 12},
                             {front.x() + 7, front.y() - 2}}),
                    kGold);
            c_.part(ellipse(front.x(), front.y() - 1, 2, 2), shadeOf(kGold, 0.7));
            vertical(front.x(), front.y() - 15, front.y() - 20, 2.5, kWood);
            hand(QPointF(front.x(), front.y() - 21));
            break;
        case Held::Flask:
            // Neck, round body with flat green liquid, and a cork on top.
            c_.part(box(front.x() - 2, front.y() - 18, 4, 6), QColor(210, 240, 250));
            c_.part(ellipse(front.x(), front.y() - 6, 6.5, 7), QColor(210, 240, 250));
            c_.flat(ellipse(front.x(), front.y() - 4, 5, 4.5), QColor(120, 220, 120));
            c_.part(box(front.x() - 2.5, front.y() - 21, 5, 3), kWood);
            hand(QPointF(front.x() - 3, front.y() + 2));
            break;
        case Held::Fan:
            for (int k = 0; k < 5; ++k) {
                // Five blades centred on straight up (-π/2), 0.38 radians apart, each spanning
                // ±0.2 radians and 16 pixels long. Colours alternate trim and second.
                const qreal ang = -std::numbers::pi / 2 + (k - 2) * 0.38;
                c_.part(polygon({{front.x(), front.y()}, {front.x() + std::cos(ang - 0.2) * 16, front.y() + std::sin(ang - 0.2) * 16},
                                 {front.x() + std::cos(ang + 0.2) * 16, front.y() + std::sin(ang + 0.2) * 16}}),
                        k % 2 ? job_.second : job_.trim);
            }
            hand(front);
            break;
        case Held::Cards:
            for (int k = 0; k < 3; ++k) {
                // Each card is a box around the origin, rotated -20, 0 or 20 degrees and moved to
                // the hand, and its pip uses the same transform. The middle card's pip is in
                // second, the others in kOutline.
                QTransform t;
                t.translate(front.x(), front.y());
                t.rotate(-20 + k * 20);
                const QPainterPath card = t.map(box(-4, -16, 8, 12, 1));
                c_.part(card, kWhite);
                const QPointF pip = t.map(QPointF(0, -10));
                c_.flat(polygon({{pip.x(), pip.y() - 2}, {pip.x() + 1.5, pip.y()}, {pip.x(), pip.y() + 2}, {pip.x() - 1.5, pip.y()}}), k == 1 ? job_.second : kOutline);
            }
            hand(front);
            break;
        case Held::Axe:
            vertical(x, kHeight, 26, 3.5, kWood);
            c_.part(polygon({{x, 28}, {x + 10, 20}, {x + 12, 32}, {x + 10, 44}, {x, 36}}), kSteel);
            c_.part(polygon({{x, 30}, {x - 5, 28}, {x - 5, 36}, {x, 34}}), kSteel);
            hand(hd);
            break;
        case Held::StarWand: {
            vertical(front.x(), front.y(), front.y() - 22, 2.5, job_.second);
            const QPointF s(front.x(), front.y() - 26);
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                // Ten points alternating radius 6.5 and 2.6, starting straight up, make a
                // five-pointed star.
                const qreal ang = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
                const qreal r = k % 2 ? 2.6 : 6.5;
                const QPointF p(s.x() + std::cos(ang) * r, s.y() + std::sin(ang) * r);
                if (k == 0)
                    star.moveTo(p);
                else
                    star.lineTo(p);
            }
            star.closeSubpath();
            c_.part(star, kGold);
            hand(front);
            break;
        }
        case Held::RuneSword:
            vertical(x, 84, 18, 6, QColor(150, 210, 255));
            // Rune marks at y 30, 40, 50, 60 and 70 along the pale blade.
            for (qreal y = 30; y < 76; y += 10)
                c_.flat(box(x - 0.5, y, 1.5, 4), job_.trim);
            c_.part(polygon({{x - 8, 79}, {x + 8, 79}, {x + 5, 83}, {x - 5, 83}}), kGold);
            hand(QPointF(x, 86));
            break;
        }
    }

    PixelCanvas c_;
    const Character& who_;
    const JobLook& job_;
    Head head_;
};

// A grey bust with a white question mark, using its own grey ink instead of kOutline.
QImage unknownPortrait()
{
    // Stand-in for characters without a portrait: grey bust and a question mark.
    PixelCanvas c(kWidth, kHeight, QColor(60, 60, 66));
    const QColor grey(150, 150, 158);
    QPainterPath t;
    t.moveTo(8, kHeight + 2);
    t.lineTo(8, 70);
    t.quadTo(8, 58, 20, 57);
    t.lineTo(44, 57);
    t.quadTo(56, 58, 56, 70);
    t.lineTo(56, kHeight + 2);
    t.closeSubpath();
    c.part(t, grey);
    c.part(box(27, 46, 10, 14), shadeOf(grey, 0.9));
    c.part(ellipse(kCx, 36, 12, 14), grey);
    QPainterPath mark;
    mark.moveTo(26, 31);
    mark.cubicTo(26, 22, 38, 22, 38, 30);
    mark.cubicTo(38, 35, 32, 35, 32, 41);
    c.limb(mark, 4.5, QColor(245, 245, 250));
    c.part(ellipse(32, 47, 2.8, 2.8), QColor(245, 245, 250));
    return c.image();
}

}  // namespace

QImage drawPortrait(int number)
{
    // Numbers outside 1..kPortraitSheet.count give a transparent cell.
    if (number < 1 || number > kPortraitSheet.count) {
        QImage blank(kWidth, kHeight, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    // Number n maps to character (n - 1) / kJobs and job (n - 1) % kJobs; e.g. 24 gives index 23,
    // character 1, job 1 (Fistwright). Indices from kCharacters * kJobs = 110 up get the
    // question-mark bust, and with count 111 that is only number 111.
    const int index = number - 1;
    if (index >= kCharacters * kJobs)
        return unknownPortrait();
    Portrait portrait(kCast[index / kJobs], kJobLooks[index % kJobs]);
    return portrait.draw();
}

}  // namespace vantor::pictures
