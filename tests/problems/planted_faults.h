#pragma once

#include "core/checksum.h"
#include "support/test_rom.h"

#include <QByteArray>
#include <utility>
#include <vector>

namespace vantor::test {

using Bytes = std::vector<std::pair<qint64, QByteArray>>;

inline QByteArray byte(int value)
{
    return QByteArray(1, char(quint8(value)));
}

inline QByteArray word(int value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

// The planted bytes, then a right checksum over them: the image has those faults only.
inline void plant(TestRom& rom, const Bytes& bytes, bool fixChecksum = true)
{
    for (const auto& [offset, values] : bytes)
        rom.setBytes(offset, values);
    if (!fixChecksum)
        return;
    const quint16 sum = checksumOf(rom.bytes())->computed;
    rom.setBytes(checksumComplementOffset, word(sum ^ 0xFFFF) + word(sum));
}

constexpr qint64 partyTable = 0x117000;

} // namespace vantor::test
