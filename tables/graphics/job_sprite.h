#pragma once

#include "tables/graphics/job_sprite_tiles.h"

#include <QImage>
#include <array>

namespace vantor {

// The screen colours a sprite is drawn with, indexed by colour number.
using ScreenColours = std::array<QRgb, 16>;

// One pose as 16 × 24 colour indices, put together tile by tile, and its picture.
class JobSprite {
public:
    static constexpr int width = 16;
    static constexpr int height = 24;

    // The tile's top-left pixel lands at (8 × column, 8 × row).
    void paintTile(const TilePixels& tile, int column, int row);
    int index(int x, int y) const { return indices_[y * width + x]; }

    // Every pixel a zoom × zoom block of its colour, index 0 included: there is no
    // transparency. The picture is 16 × zoom by 24 × zoom.
    QImage image(const ScreenColours& colours, int zoom) const;

private:
    std::array<quint8, width * height> indices_{};
};

} // namespace vantor
