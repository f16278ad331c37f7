#include "editors/graphics/character_palettes.h"

#include "core/editor_error.h"
#include "core/rom_file.h"

namespace vantor {

qint64 CharacterPalettes::paletteStart(int character, int palette)
{
    if (character < 0 || character >= characterCount || palette < 0 || palette >= paletteCount)
        throw EditorError(QStringLiteral("There is no palette %1 of character %2.").arg(palette).arg(character));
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
    const qint64 offset = paletteStart(character, palette);
    requireTable(file, QStringLiteral("character palette table"), last + 1);
    return decode(file.readBytes(offset, paletteBytes));
}

} // namespace vantor
