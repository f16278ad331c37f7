#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace vantor {

class WriteBatch;

// The header checksum of the image: the 16-bit sum of every byte of the game data (copier
// header left out), counting the four checksum bytes as a consistent pair would (FF FF 00 00),
// stored little-endian as its complement at 0xFFDC and itself at 0xFFDE.
constexpr qint64 checksumComplementOffset = 0xFFDC;
constexpr qint64 checksumOffset = 0xFFDE;
constexpr qint64 checksumImageSize = 0x200000;  // a power of two: every byte counts once

struct ChecksumState {
    quint16 storedChecksum = 0;
    quint16 storedComplement = 0;
    quint16 computed = 0;
    bool isCorrect() const { return storedChecksum == computed && storedComplement == quint16(computed ^ 0xFFFF); }
};

// `rom` is the game data without its copier header. Empty for a size it cannot be worked out for.
std::optional<ChecksumState> checksumOf(const QByteArray& rom);
// The four bytes that make the stored pair right, as a batch.
WriteBatch checksumBatch(quint16 computed);
// "Checksum: correct", "Checksum: wrong (stored 1234, computed 5678)" or why it cannot be computed.
QString checksumText(const std::optional<ChecksumState>& state, qint64 romSize);

struct RomSession;
// Reads the image and works out its checksum state; empty when its size has none.
std::optional<ChecksumState> readChecksum(const RomSession& session, qint64* romSize = nullptr);

} // namespace vantor
