#pragma once

#include "core/editor_error.h"

#include <QString>
#include <array>
#include <initializer_list>

namespace vantor {

class WriteBatch;

// A text box or selector that cannot become the bytes it stands for. The message names
// the field: "Level: -1 is negative".
class ConversionError : public EditorError {
public:
    using EditorError::EditorError;
};

// Text to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
qint64 wholeNumberFromText(const QString& text, const QString& field);

// A typed value that must fit its field as it is: 0..maximum, anything else refused with the
// range in the message ("Level: 300 is above 255"); nothing is ever wrapped into the field.
int fieldFromText(const QString& text, int maximum, const QString& field);
// fieldFromText for a whole byte, 0..255: "Level: 300 is above 255".
quint8 byteFromText(const QString& text, const QString& field);

// Whole fields that must fit as they are: 0..65535 and 0..16,777,215.
quint16 wordFromText(const QString& text, const QString& field);
quint32 int24FromText(const QString& text, const QString& field);

// Sum of 2^k over the checked boxes, box k standing for bit k.
quint8 flagByte(const std::array<bool, 8>& boxes);
quint8 flagByte(std::initializer_list<bool> boxes);

// A selector's selected entry written as a byte; no selection (-1) is refused.
quint8 selectorByte(int index, const QString& field);

// Hexadecimal text to a number; an optional "&H" prefix, only the last 8 digits count,
// anything that is not hexadecimal gives 0.
quint32 hexToNumber(const QString& text);

// The shared 16-bit writer: low byte at romOffset, high byte after it. The value (a number
// or numeric text) must be 0..65535.
void writeWord(WriteBatch& batch, qint64 romOffset, const QString& value, const QString& field);
void writeWord(WriteBatch& batch, qint64 romOffset, qint64 value, const QString& field);

} // namespace vantor
