/*
 * Reads the fuzzer's bytes in order through one shared position that every call moves forward,
 * returning zeros once the position passes the end. require and appliedTo are the checks that
 * every target builds on.
 */
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace vantor::fuzz {

quint8 FuzzInput::byte()
{
    return position_ < size_ ? data_[position_++] : 0;
}

quint32 FuzzInput::number(int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint32(byte()) << (8 * i);
    return value;
}

QByteArray FuzzInput::bytes(qsizetype count)
{
    QByteArray result(count, '\0');
    // Copying stops at the end of the input, and the remaining bytes stay zero.
    for (qsizetype i = 0; i < count && position_ < size_; ++i)
        result[i] = char(data_[position_++]);
    return result;
}

QString FuzzInput::text()
{
    // The length byte is taken modulo 16, giving 0 to 15 characters.
    return QString::fromLatin1(bytes(byte() % 16));
}

QByteArray FuzzInput::rest()
{
    // The result is empty once every byte has been read.
    return bytes(qsizetype(size_ - qMin(position_, size_)));
}

void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

QByteArray appliedTo(const QByteArray& record, qint64 base, const WriteBatch& batch)
{
    QByteArray result = record;
    for (const WriteBatch::Write& write : batch.writes()) {
        require(write.romOffset >= base && write.romOffset < base + record.size(), "a save writes inside its record");
        // Offsets are ROM offsets, so subtracting base gives the index within the record.
        result[write.romOffset - base] = char(write.value);
    }
    return result;
}

} // namespace vantor::fuzz
