/*
 * Finds a field sprite tile by character, job and tile number, and converts between its 32 planar
 * bytes and 64 colour indices. decodeTile and encodeTile are inverses for indices 0..15.
 */
#include "tables/graphics/job_sprite_tiles.h"

#include "core/editor_error.h"

namespace vantor {

qint64 JobSpriteTiles::tileStart(int character, int job, int tile)
{
    if (character < 0 || character >= 5 || job < 0 || job >= 22 || tile < 0 || tile >= tilesPerJob)
        throw EditorError(QStringLiteral("There is no tile %1 of character %2, job %3.").arg(tile).arg(character).arg(job));
    // Example: character 0, job 1, tile 2 is 0x120000 + 0x600 + 0x40 = 0x120640.
    return start + qint64(characterBytes) * character + qint64(jobBytes) * job + qint64(tileBytes) * tile;
}

TilePixels JobSpriteTiles::decodeTile(const QByteArray& bytes)
{
    Q_ASSERT(bytes.size() >= tileBytes);
    const auto* b = reinterpret_cast<const quint8*>(bytes.constData());
    TilePixels pixels;
    for (int r = 0; r < 8; ++r) {
        // Row r takes its four plane bytes from offsets 2r, 2r + 1, 16 + 2r and 17 + 2r.
        const int plane0 = b[2 * r], plane1 = b[2 * r + 1], plane2 = b[16 + 2 * r], plane3 = b[17 + 2 * r];
        for (int x = 0; x < 8; ++x) {
            const int bit = 7 - x;
            // Plane p supplies bit p of the index: plane bits 1, 0, 1, 1 give 1 + 4 + 8 = 13.
            pixels[8 * r + x] = quint8(((plane0 >> bit) & 1) | (((plane1 >> bit) & 1) << 1) |
                                       (((plane2 >> bit) & 1) << 2) | (((plane3 >> bit) & 1) << 3));
        }
    }
    return pixels;
}

QByteArray JobSpriteTiles::encodeTile(const TilePixels& pixels)
{
    // The bytes must start at zero because bits are only ever ORed in. Index bits above bit 3 are
    // never tested, which takes each index modulo 16.
    QByteArray bytes(tileBytes, '\0');
    auto* b = reinterpret_cast<quint8*>(bytes.data());
    for (int r = 0; r < 8; ++r) {
        for (int x = 0; x < 8; ++x) {
            const int pixel = pixels[8 * r + x];
            const quint8 bit = quint8(0x80 >> x);
            if (pixel & 1) b[2 * r] |= bit;
            if (pixel & 2) b[2 * r + 1] |= bit;
            if (pixel & 4) b[16 + 2 * r] |= bit;
            if (pixel & 8) b[17 + 2 * r] |= bit;
        }
    }
    return bytes;
}

} // namespace vantor
