/*
 * Packs and unpacks the SNES 15-bit colour word, and scales its 5-bit components to screen values.
 */
#include "tables/graphics/snes_colour.h"

namespace vantor {

SnesColour SnesColour::fromBytes(quint8 low, quint8 high)
{
    // Green straddles the bytes: low 0xE0 with high 0x03 gives 7 + 24 = 31.
    return {low & 0x1F, (low & 0xE0) / 32 + (high & 3) * 8, (high & 0x7C) / 4};
}

SnesColour SnesColour::fromWord(quint16 word)
{
    return fromBytes(quint8(word & 0xFF), quint8(word >> 8));
}

quint16 SnesColour::toWord() const
{
    return quint16((red & 0x1F) | (green & 0x1F) << 5 | (blue & 0x1F) << 10);
}

QColor SnesColour::screenColour() const
{
    return QColor(screenValue(red), screenValue(green), screenValue(blue));
}

} // namespace vantor
