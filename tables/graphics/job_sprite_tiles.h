#pragma once

#include <QByteArray>
#include <array>

namespace vantor {

// The colour indices of one 8 × 8 tile, row by row, 0..15 each.
using TilePixels = std::array<quint8, 64>;

// The field sprite tiles: 48 tiles of 32 bytes for every character and job, in the
// SNES 4-bit planar format.
class JobSpriteTiles {
public:
    static constexpr qint64 start = 0x120000;
    static constexpr int tileBytes = 32;
    static constexpr int tilesPerJob = 48;
    static constexpr int jobBytes = tilesPerJob * tileBytes;  // 0x600
    static constexpr int characterBytes = 22 * jobBytes;      // 0x8400
    static constexpr qint64 last = start + 5 * characterBytes - 1;  // 0x1493FF

    static qint64 tileStart(int character, int job, int tile);

    // Rows top to bottom; planes 0 and 1 interleaved in bytes 0..15, planes 2 and 3 in
    // 16..31; bit 7 is the leftmost pixel.
    static TilePixels decodeTile(const QByteArray& bytes);
    // The inverse: 32 planar bytes from 64 indices (each taken modulo 16).
    static QByteArray encodeTile(const TilePixels& pixels);

    // Parts 1..6 fill two columns and three rows: 1 top left, 2 top right, ... 6 bottom right.
    static int partColumn(int part) { return 1 - (part & 1); }
    static int partRow(int part) { return 2 - (6 - part) / 2; }
};

} // namespace vantor
