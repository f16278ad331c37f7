// Palette words and sprite tiles: every colour component fits five bits, every pixel four,
// and the tile decoder loses nothing (planar bytes back from the pixels are the same).
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

// Each field below is checked against the same input bytes it was decoded from, so any bit the
// decoders drop or invent aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray paletteBytes = input.bytes(CharacterPalettes::paletteBytes);
    const PaletteColours palette = CharacterPalettes::decode(paletteBytes);
    for (int i = 0; i < 16; ++i) {
        const SnesColour& colour = palette[i];
        // The word is little-endian: bytes 0x1F then 0x00 give 0x001F, which must decode as red 31
        // with green and blue 0.
        const int word = quint8(paletteBytes[2 * i]) | quint8(paletteBytes[2 * i + 1]) << 8;
        // Bit 15 is masked away; the other bits are red in bits 0 to 4, green in 5 to 9 and blue
        // in 10 to 14.
        require((colour.red | colour.green << 5 | colour.blue << 10) == (word & 0x7FFF), "a colour keeps its 15 bits");
    }

    const QByteArray tileBytes = input.bytes(JobSpriteTiles::tileBytes);
    const TilePixels pixels = JobSpriteTiles::decodeTile(tileBytes);
    QByteArray planar(JobSpriteTiles::tileBytes, '\0');
    for (int r = 0; r < 8; ++r) {
        for (int x = 0; x < 8; ++x) {
            const int pixel = pixels[8 * r + x];
            require(pixel < 16, "a pixel is a colour index");
            for (int plane = 0; plane < 4; ++plane) {
                // Planes 0 and 1 share the first 16 bytes and planes 2 and 3 the next 16, with row
                // r at bytes 2r and 2r+1; pixel 5 (binary 0101) at row 0, column 0 sets bit 7 of
                // bytes 0 and 16.
                const int at = (plane >= 2 ? 16 : 0) + 2 * r + (plane & 1);
                // Column x goes to bit 7 - x, so the leftmost pixel is the highest bit of each
                // byte.
                planar[at] = char(quint8(planar[at]) | ((pixel >> plane) & 1) << (7 - x));
            }
        }
    }
    require(planar == tileBytes, "the tile decoder loses nothing");

    JobSprite sprite;
    sprite.paintTile(pixels, input.byte() % 2, input.byte() % 3);
    ScreenColours colours{};
    // The decoded palette supplies the screen colours.
    for (int i = 0; i < 16; ++i)
        colours[i] = palette[i].screenColour().rgb();
    // Zoom runs from 1 to 4.
    const int zoom = 1 + input.byte() % 4;
    require(sprite.image(colours, zoom).size() == QSize(JobSprite::width * zoom, JobSprite::height * zoom), "a sprite picture is its size");
    return 0;
}
