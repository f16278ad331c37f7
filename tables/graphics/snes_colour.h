#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace vantor {

// One 16-bit SNES colour word: red in bits 0..4, green 5..9, blue 10..14. Bit 15 carries
// nothing and is dropped on reading.
struct SnesColour {
    int red = 0;    // 0..31
    int green = 0;
    int blue = 0;

    static SnesColour fromBytes(quint8 low, quint8 high);
    static SnesColour fromWord(quint16 word);
    // The word with bit 15 clear.
    quint16 toWord() const;

    // The screen shows 8 bits a component: the 5-bit value times 8, so 0..248.
    static int screenValue(int fiveBits) { return fiveBits * 8; }
    // Back to 5 bits: the remainder is dropped, so 255 gives 31 and 7 gives 0.
    static int fiveBits(int screenValue) { return screenValue / 8; }

    QColor screenColour() const;

    friend bool operator==(const SnesColour&, const SnesColour&) = default;
};

// A swatch's tool tip: "#3 (248, 128, 0)".
QString colourDescription(int index, const QColor& colour);

} // namespace vantor
