/*
 * Puts a pose's colour indices together from 8 × 8 tiles and draws it as a QImage, with each index
 * scaled up to a zoom × zoom block of its screen colour.
 */
#include "tables/graphics/job_sprite.h"

#include "core/editor_error.h"

#include <algorithm>

namespace vantor {

void JobSprite::paintTile(const TilePixels& tile, int column, int row)
{
    // The column must be 0 or 1 and the row 0..2 for the tile to lie inside the 16 × 24 indices.
    // Example: row 2, column 1, y 0 starts at index (16 + 0) × 16 + 8 = 264.
    for (int y = 0; y < 8; ++y)
        std::copy_n(tile.begin() + 8 * y, 8, indices_.begin() + (8 * row + y) * width + 8 * column);
}

QImage JobSprite::image(const ScreenColours& colours, int zoom) const
{
    if (zoom < 1)
        throw EditorError(QStringLiteral("A zoom of %1 cannot be drawn.").arg(zoom));
    QImage picture(width * zoom, height * zoom, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Build one scan line per sprite row and copy it down the block.
        auto* first = reinterpret_cast<QRgb*>(picture.scanLine(y * zoom));
        for (int x = 0; x < width; ++x)
            std::fill_n(first + x * zoom, zoom, colours[index(x, y)] | 0xFF000000u);
        // The remaining zoom − 1 scan lines of the block are copies of the first.
        for (int copy = 1; copy < zoom; ++copy)
            std::copy_n(first, width * zoom, reinterpret_cast<QRgb*>(picture.scanLine(y * zoom + copy)));
    }
    return picture;
}

} // namespace vantor
