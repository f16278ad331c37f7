/*
 * Locates, reads and writes character palettes in the image. Palette p of character c begins at
 * start plus c whole character blocks plus p palettes, after a bounds check. Reads decode stored
 * bytes into SNES colours. Writes encode colours into a WriteBatch and keep bit 15 of each stored
 * word. paletteWriteRequest bundles that batch with a display name and the bytes seen at load, so
 * the commit can tell whether the file changed since.
 */
#include "editors/graphics/character_palettes.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

qint64 CharacterPalettes::paletteStart(int character, int palette)
{
    if (character < 0 || character >= characterCount || palette < 0 || palette >= paletteCount)
        throw EditorError(QStringLiteral("There is no palette %1 of character %2.").arg(palette).arg(character));
    // For example, character 2, palette 3 starts at start + 2 * characterBytes + 3 * paletteBytes.
    return start + qint64(characterBytes) * character + qint64(paletteBytes) * palette;
}

PaletteColours CharacterPalettes::decode(const QByteArray& bytes)
{
    Q_ASSERT(bytes.size() >= paletteBytes);
    PaletteColours palette;
    for (int i = 0; i < int(palette.size()); ++i)
        palette[i] = SnesColour::fromBytes(quint8(bytes[2 * i]), quint8(bytes[2 * i + 1]));
    return palette;
}

PaletteColours CharacterPalettes::read(RomFile& file, int character, int palette)
{
    return decode(readBytes(file, character, palette));
}

QByteArray CharacterPalettes::readBytes(RomFile& file, int character, int palette)
{
    const qint64 offset = paletteStart(character, palette);
    // Checks that the file reaches past the last byte of the whole table, not only this palette.
    requireTable(file, QStringLiteral("character palette table"), last + 1);
    return file.readBytes(offset, paletteBytes);
}

void CharacterPalettes::encode(const PaletteColours& colours, const QByteArray& stored, int character, int palette,
                               WriteBatch& batch)
{
    Q_ASSERT(stored.size() >= paletteBytes);
    for (int i = 0; i < int(colours.size()); ++i) {
        // Bit 15 of each word comes from the stored high byte, not from the colour, so whatever
        // the image held there is written back unchanged.
        const quint16 bit15 = quint8(stored[2 * i + 1]) & 0x80 ? 0x8000 : 0;
        batch.writeWord(colourOffset(character, palette, i), colours[i].toWord() | bit15);
    }
}

QString paletteWriteName(int character, int palette)
{
    const NameTables& names = NameTables::instance();
    return QStringLiteral("Palette: %1 %2").arg(names.CharacterNames()[character], names.JobNames()[palette]);
}

WriteRequest paletteWriteRequest(const QByteArray& stored, int character, int palette, const PaletteColours& colours)
{
    WriteRequest request;
    CharacterPalettes::encode(colours, stored, character, palette, request.batch);
    request.what = paletteWriteName(character, palette);
    LoadedBytes seen;
    // The stored bytes at the palette's offset are what the commit compares with the file before
    // writing.
    seen.remember(CharacterPalettes::paletteStart(character, palette), stored);
    request.seen = seen;
    return request;
}

} // namespace vantor
