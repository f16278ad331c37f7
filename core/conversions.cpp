/*
 * Turns what the user typed or chose into bytes for the image, and refuses anything that does not
 * fit with a ConversionError that names the field. Typed text first becomes a whole number in
 * wholeNumberFromText, then checkedRange holds it to the field's bounds before any narrowing cast.
 * writeWord reuses that check and puts a 16-bit value into a WriteBatch, low byte first. None of
 * these helpers keeps any state.
 */
#include "core/conversions.h"

#include "core/write_batch.h"

#include <cctype>
#include <cmath>

namespace vantor {

namespace {

[[noreturn]] void fail(const QString& field, const QString& reason)
{
    // An empty field name gives the bare reason, with no "name: " prefix.
    throw ConversionError(field.isEmpty() ? reason : field + QStringLiteral(": ") + reason);
}

QString shown(const QString& text)
{
    return text.trimmed();
}

// Both bounds are checked on the full qint64 before any caller narrows it, so a cast can never
// wrap. The message quotes the trimmed text: " 300 " with maximum 255 gives "300 is above 255".
qint64 checkedRange(qint64 value, const QString& text, qint64 maximum, const QString& field)
{
    if (value < 0)
        fail(field, QStringLiteral("%1 is negative").arg(shown(text)));
    if (value > maximum)
        fail(field, QStringLiteral("%1 is above %2").arg(shown(text)).arg(maximum));
    return value;
}

} // namespace

qint64 wholeNumberFromText(const QString& text, const QString& field)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        fail(field, QStringLiteral("an empty box is not a number"));
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        fail(field, QStringLiteral("'%1' is not a number").arg(trimmed));
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double rounded = std::nearbyint(number);
    // 9.0e15 is below 2^53, and under that bound a double holds every whole number exactly, so the
    // cast below loses nothing.
    if (std::fabs(rounded) > 9.0e15)
        fail(field, QStringLiteral("%1 is too large").arg(trimmed));
    return qint64(rounded);
}

int fieldFromText(const QString& text, int maximum, const QString& field)
{
    return int(checkedRange(wholeNumberFromText(text, field), text, maximum, field));
}

quint8 byteFromText(const QString& text, const QString& field)
{
    return quint8(fieldFromText(text, 0xFF, field));
}

quint16 wordFromText(const QString& text, const QString& field)
{
    return quint16(checkedRange(wholeNumberFromText(text, field), text, 0xFFFF, field));
}

quint32 int24FromText(const QString& text, const QString& field)
{
    return quint32(checkedRange(wholeNumberFromText(text, field), text, 0xFFFFFF, field));
}

quint8 flagByte(const std::array<bool, 8>& boxes)
{
    quint8 value = 0;
    // Box k sets bit k: boxes 0 and 2 checked give 1 + 4 = 5.
    for (int bit = 0; bit < 8; ++bit) {
        if (boxes[bit])
            value |= quint8(1u << bit);
    }
    return value;
}

quint8 flagByte(std::initializer_list<bool> boxes)
{
    // Boxes past the eighth are ignored, and missing ones stay unchecked.
    std::array<bool, 8> all{};
    int bit = 0;
    for (bool box : boxes) {
        if (bit < 8)
            all[bit] = box;
        ++bit;
    }
    return flagByte(all);
}

quint8 selectorByte(int index, const QString& field)
{
    if (index < 0)
        fail(field, QStringLiteral("nothing is selected"));
    if (index > 255)
        fail(field, QStringLiteral("entry %1 does not fit in a byte").arg(index));
    return quint8(index);
}

quint32 hexToNumber(const QString& text)
{
    QString rest = text;
    if (rest.left(2).compare(QLatin1String("&H"), Qt::CaseInsensitive) == 0)
        rest = rest.mid(2);
    // Padding and then keeping the right 8 characters drops anything above 32 bits: "&H1F" becomes
    // "0000001F", which is 31.
    const QString digits = (QStringLiteral("0000000") + rest).right(8);
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    // toUInt accepts a sign or a "0x" that "&H" digits would not.
    for (QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return 0;
    }
    return ok ? value : 0;
}

void writeWord(WriteBatch& batch, qint64 romOffset, qint64 value, const QString& field)
{
    const QString number = QString::number(value);
    // The range is checked first, so the hexadecimal text below never has more than 4 digits.
    checkedRange(value, number, 0xFFFF, field);
    // Through the hexadecimal text, as the word has always been written: "12C" -> "012C".
    const QString hex = QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    // For example, 300 becomes "012C", so high is 0x01 and low is 0x2C (44). 44 goes to romOffset
    // and 1 to the byte after it.
    const quint32 high = hexToNumber(hex.left(2));
    const quint32 low = hexToNumber(hex.right(2));
    batch.writeByte(romOffset, quint8(low));
    batch.writeByte(romOffset + 1, quint8(high));
}

void writeWord(WriteBatch& batch, qint64 romOffset, const QString& value, const QString& field)
{
    const qint64 number = wholeNumberFromText(value, field);
    // This check repeats the one in the numeric overload so that a refusal quotes the text as it
    // was typed.
    checkedRange(number, value, 0xFFFF, field);
    writeWord(batch, romOffset, number, field);
}

} // namespace vantor
