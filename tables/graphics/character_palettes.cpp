/*
 * Locates, reads and writes the job palettes of the five characters. paletteStart both computes
 * offsets and rejects indices out of range, and every read and write goes through it. Decoding
 * turns 32 bytes into 16 colours and, for PaletteRecord, also keeps bit 15 of each word. The free
 * encode writes every word into a WriteBatch, putting bit 15 back. paletteWriteRequest pairs such
 * a batch with the bytes it was built from, so that the write can be refused if the image has
 * changed.
 */
#include "tables/graphics/character_palettes.h"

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
    // Example: character 1, palette 3 is 0x14A3C0 + 704 + 96 = 0x14A6E0.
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
    // The file is checked against the end of the whole table (last + 1), not just this palette's
    // end.
    requireTable(file, QStringLiteral("character palette table"), last + 1);
    return file.readBytes(offset, paletteBytes);
}

void CharacterPalettes::encode(const PaletteColours& colours, const QByteArray& stored, int character, int palette,
                               WriteBatch& batch)
{
    paletteStart(character, palette);  // a palette past 21 is no palette of the next character
    // The stored bytes are decoded only to take their bit 15 flags; the colours are then replaced.
    // `stored` must hold at least 32 bytes, as decode asserts.
    PaletteRecord record = PaletteRecord::decode(stored);
    record.colours = colours;
    // The qualification is needed because the member encode would otherwise hide the free function
    // of the same name.
    vantor::encode(record, paletteCount * character + palette, batch);
}

PaletteRecord PaletteRecord::decode(const QByteArray& bytes)
{
    PaletteRecord record{CharacterPalettes::decode(bytes)};
    for (int i = 0; i < int(record.unusedBits.size()); ++i)
        record.unusedBits[i] = quint8(bytes[2 * i + 1]) & 0x80;
    return record;
}

std::vector<PaletteRecord> PaletteRecord::decodeAll(const ImageBytes& image)
{
    using P = CharacterPalettes;
    // The whole table is taken once and then sliced into 32-byte palettes.
    const QByteArray table = image.mid(P::start, P::last + 1 - P::start);
    std::vector<PaletteRecord> palettes;
    palettes.reserve(P::characterCount * P::paletteCount);
    for (int index = 0; index < P::characterCount * P::paletteCount; ++index)
        palettes.push_back(decode(table.mid(qsizetype(P::paletteBytes) * index, P::paletteBytes)));
    return palettes;
}

void encode(const PaletteRecord& palette, int index, WriteBatch& batch)
{
    using P = CharacterPalettes;
    if (index < 0 || index >= P::characterCount * P::paletteCount)
        throw EditorError(QStringLiteral("There is no palette record %1.").arg(index));
    // Example: index 47 is character 2, job 3.
    const int character = index / P::paletteCount, job = index % P::paletteCount;
    for (int i = 0; i < int(palette.colours.size()); ++i) {
        const quint16 bit15 = palette.unusedBits[i] ? 0x8000 : 0;
        // Each colour is written as a single word, with bit 15 set only where the record keeps it.
        batch.writeWord(P::colourOffset(character, job, i), palette.colours[i].toWord() | bit15);
    }
}

QString paletteWriteName(int character, int palette)
{
    const NameTables& names = NameTables::instance();
    return QStringLiteral("Palette: %1 %2").arg(names.characterNames()[character], names.jobNames()[palette]);
}

WriteRequest paletteWriteRequest(const QByteArray& stored, int character, int palette, const PaletteColours& colours)
{
    WriteRequest request;
    CharacterPalettes::encode(colours, stored, character, palette, request.batch);
    request.what = paletteWriteName(character, palette);
    LoadedBytes seen;
    // The bytes are recorded at the palette's own start, the same offset the batch writes to.
    seen.remember(CharacterPalettes::paletteStart(character, palette), stored);
    request.seen = seen;
    return request;
}

} // namespace vantor
