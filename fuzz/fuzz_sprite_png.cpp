// Any file imported as a sprite picture: it is refused with a message, or it turns into writes
// inside the job's own tiles and palette, after which the picture of the result imports as
// "nothing to change".
#include "core/editor_error.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "tables/graphics/sprite_png.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const quint8 flags = input.byte();
    // One flags byte sets the area: bits 0 to 2 modulo 5 pick the character, bits 3 up modulo 22
    // pick the job, and the third field is 0 when bit 7 is set and 1 to 11 otherwise.
    const SpriteArea area{flags % 5, (flags >> 3) % 22, (flags & 0x80) ? 0 : 1 + (flags >> 3) % 11};
    // Bit 2 asks for the palette to be taken from the picture.
    const bool takePalette = flags & 0x04;
    JobGraphics graphics;
    graphics.palette = input.bytes(CharacterPalettes::paletteBytes);
    graphics.tiles = QByteArray(JobSpriteTiles::jobBytes, '\0');
    // The tiles get a varied pattern: with flags 0 the bytes run 0, 7, 14 and so on, wrapping at
    // 256.
    for (int i = 0; i < graphics.tiles.size(); ++i)
        graphics.tiles[i] = char(i * 7 + flags);
    const QByteArray png = input.rest();

    SpriteImport plan;
    try {
        plan = planSpriteImport(graphics, area, png, takePalette);
    } catch (const EditorError&) {
        return 0;
    }
    // Writes below the palette table's start count as tile writes and are laid over the job's
    // tiles from its tile 0, so appliedTo aborts if one lands outside them.
    const QByteArray tiles = appliedTo(graphics.tiles, JobSpriteTiles::tileStart(area.character, area.job, 0), [&] {
        WriteBatch onlyTiles;
        for (const WriteBatch::Write& write : plan.request.batch.writes()) {
            if (write.romOffset < CharacterPalettes::start)
                onlyTiles.writeByte(write.romOffset, write.value);
        }
        return onlyTiles;
    }());
    // Writes at or above the palette table's start must land inside this character and job's
    // palette.
    const QByteArray palette = appliedTo(graphics.palette, CharacterPalettes::paletteStart(area.character, area.job), [&] {
        WriteBatch onlyPalette;
        for (const WriteBatch::Write& write : plan.request.batch.writes()) {
            if (write.romOffset >= CharacterPalettes::start)
                onlyPalette.writeByte(write.romOffset, write.value);
        }
        return onlyPalette;
    }());
    // Without takePalette, the palette bytes must stay exactly as they were loaded.
    require(takePalette || palette == graphics.palette, "the palette is written only when asked for");
    // Odd bytes are the high bytes of little-endian words, so 0x80 there is bit 15, which colour
    // decoding ignores.
    for (int i = 1; i < CharacterPalettes::paletteBytes; i += 2)
        require((palette[i] & 0x80) == (graphics.palette[i] & 0x80), "bit 15 keeps its value");

    const JobGraphics after{tiles, palette};
    // The result's own picture is written as an indexed PNG and imported again without the
    // palette, which must plan no write.
    const QByteArray again = encodeIndexedPng(spritePicture(after, area));
    require(planSpriteImport(after, area, again, false).request.batch.isEmpty(), "an import is exported back as it is");
    return 0;
}
