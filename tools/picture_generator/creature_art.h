#pragma once

// Shared by the creature drawing files: the cell, the colours a creature is
// painted with and the small features (eyes, brows, fangs) every plan uses.
#include "creature_kinds.h"
#include "pixel_canvas.h"

#include <cmath>

namespace vantor::pictures {

inline constexpr int kWidth = 32;
inline constexpr int kHeight = 40;
inline constexpr qreal kGround = 37.5;  // feet stand on this line, leaving room for the rim

struct Look {
    QColor body;
    QColor belly;
    QColor accent;
    QColor eye;
    QColor horn;
    bool themed = false;  // the name chose the body colour
};

inline const QColor kWhite(250, 248, 240);
inline const QColor kTooth(246, 240, 220);
inline const QColor kMouth(120, 20, 40);

struct Painter {
    PixelCanvas& c;
    Dice& d;
    Look k;
    Plan plan;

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

    // A pair of thin insect feelers from (x, y), spreading outwards and up.
    void feelers(qreal cx, qreal y, qreal spread, qreal length, bool feathered = false)
    {
        for (qreal side : {-1.0, 1.0}) {
            const QPointF tip(cx + side * (spread + length * 0.5), y - length);
            c.line(QPointF(cx + side * 1, y), tip, c.ink());
            if (feathered) {
                c.line(tip + QPointF(-side * 1, 2), tip + QPointF(side * 1, 2), c.ink());
                c.line(tip + QPointF(-side * 2, 4), tip + QPointF(0, 4), c.ink());
            }
        }
    }
};

QColor glowColour(Dice& d);

// Each draws one creature into the painter's canvas; the painter's plan picks
// among the shapes a function can draw.
void drawSlime(Painter& a);
void drawBeast(Painter& a);       // Hound, Deer, Ram, Ox, Boar, Bear
void drawRodent(Painter& a);      // Hare, Rat, Mole
void drawLizard(Painter& a);
void drawFrog(Painter& a);
void drawBird(Painter& a);        // Bird, Owl
void drawBat(Painter& a);
void drawDragon(Painter& a);
void drawSerpent(Painter& a);
void drawWorm(Painter& a);        // Worm, Centipede
void drawBug(Painter& a);         // Beetle, Bee
void drawSpider(Painter& a);
void drawMoth(Painter& a);
void drawSwarm(Painter& a);
void drawCrab(Painter& a);        // Crab, Scorpion
void drawSnail(Painter& a);       // Snail, Slug
void drawFish(Painter& a);
void drawRay(Painter& a);
void drawSquid(Painter& a);
void drawJelly(Painter& a);
void drawUrchin(Painter& a);
void drawOyster(Painter& a);
void drawHumanoid(Painter& a);    // Person, Knight, Mage, Brute, Royal, Witch, Jester
void drawImp(Painter& a);         // Imp, Sprite
void drawSkeleton(Painter& a);    // Skeleton, Skull
void drawGhost(Painter& a);
void drawGolem(Painter& a);
void drawFloatingEye(Painter& a);
void drawPlant(Painter& a);
void drawTree(Painter& a);
void drawMushroom(Painter& a);
void drawElemental(Painter& a);   // Flame, Cloud, Crystal
void drawRelic(Painter& a);       // Bell, Lantern, Urn, Crown

}  // namespace vantor::pictures
