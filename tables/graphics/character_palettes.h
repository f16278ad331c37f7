#pragma once

#include "core/image_bytes.h"
#include "tables/graphics/snes_colour.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace vantor {

class RomFile;
class WriteBatch;
struct WriteRequest;

using PaletteColours = std::array<SnesColour, 16>;

// The job palettes of the five playable characters: 22 palettes of 16 colour words each,
// one palette per job, character after character.
class CharacterPalettes {
public:
    static constexpr qint64 start = 0x14A3C0;
    static constexpr int characterCount = 5;
    static constexpr int paletteCount = 22;
    static constexpr int paletteBytes = 32;
    static constexpr int characterBytes = paletteCount * paletteBytes;  // 704
    static constexpr qint64 last = start + characterCount * characterBytes - 1;  // 0x14B17F

    static qint64 paletteStart(int character, int palette);
    static qint64 colourOffset(int character, int palette, int colour) { return paletteStart(character, palette) + 2 * colour; }

    // Sixteen words, low byte first.
    static PaletteColours decode(const QByteArray& bytes);
    static PaletteColours read(RomFile& file, int character, int palette);
    // The palette's 32 bytes as the image holds them.
    static QByteArray readBytes(RomFile& file, int character, int palette);

    // The sixteen words of `colours` into the batch, low byte first. Bit 15 carries nothing the
    // colour shows, so each word keeps the bit 15 it has in `stored` (the palette's bytes now).
    static void encode(const PaletteColours& colours, const QByteArray& stored, int character, int palette,
                       WriteBatch& batch);
};

// One job palette of one character (record index 22 × character + palette, the job number): its
// colours and bit 15 of each colour word, which shows nothing but is kept as it was. There is no
// layout: a colour is three 5-bit parts of a word, given and taken as one [r, g, b].
struct PaletteRecord {
    PaletteColours colours{};
    std::array<bool, 16> unusedBits{};
    bool operator==(const PaletteRecord&) const = default;

    // From the palette's 32 bytes.
    static PaletteRecord decode(const QByteArray& bytes);
    // All 110 palettes, character after character.
    static std::vector<PaletteRecord> decodeAll(const ImageBytes& image);
};

// The sixteen words, low byte first, each with its bit 15.
void encode(const PaletteRecord& palette, int index, WriteBatch& batch);

// "Palette: Ellory Bulwark", what the history calls a palette's write.
QString paletteWriteName(int character, int palette);

// The write of a whole palette: `colours` as words that keep the bit 15 of `stored` (the bytes
// read), refused at write time where the image no longer holds `stored`.
WriteRequest paletteWriteRequest(const QByteArray& stored, int character, int palette, const PaletteColours& colours);

} // namespace vantor
