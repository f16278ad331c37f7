/*
 * Computes, describes and rewrites the header checksum of an image of exactly checksumImageSize
 * bytes. checksumOf sums the bytes, readChecksum reads the image through RomFile first,
 * checksumText words the result, and checksumBatch gives the writes that store a computed value.
 */
#include "core/checksum.h"

#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

quint16 wordAt(const QByteArray& bytes, qint64 offset)
{
    return quint16(quint8(bytes[offset]) | (quint8(bytes[offset + 1]) << 8));
}

} // namespace

std::optional<ChecksumState> checksumOf(const QByteArray& rom)
{
    if (rom.size() != checksumImageSize)
        return std::nullopt;
    quint32 sum = 0;
    // A 32-bit sum cannot overflow here: 0x200000 bytes of at most 0xFF stay below 0x20000000.
    const auto* data = reinterpret_cast<const quint8*>(rom.constData());
    for (qsizetype i = 0; i < rom.size(); ++i)
        sum += data[i];
    // The four stored checksum bytes are taken out and 0xFF + 0xFF is added, as if they held FF FF
    // 00 00; only the low 16 bits are kept.
    for (qint64 i = checksumComplementOffset; i < checksumComplementOffset + 4; ++i)
        sum -= data[i];
    sum += 0xFF + 0xFF;
    ChecksumState state;
    state.computed = quint16(sum & 0xFFFF);
    state.storedComplement = wordAt(rom, checksumComplementOffset);
    state.storedChecksum = wordAt(rom, checksumOffset);
    return state;
}

WriteBatch checksumBatch(quint16 computed)
{
    WriteBatch batch;
    // The complement is the computed value with every bit flipped: 0x1234 is stored with 0xEDCB.
    batch.writeWord(checksumComplementOffset, quint16(computed ^ 0xFFFF));
    batch.writeWord(checksumOffset, computed);
    return batch;
}

QString checksumText(const std::optional<ChecksumState>& state, qint64 romSize)
{
    if (!state)
        return QStringLiteral("Checksum: cannot compute for this size (%1 bytes)").arg(romSize);
    if (state->isCorrect())
        return QStringLiteral("Checksum: correct");
    return QStringLiteral("Checksum: wrong (stored %1, computed %2)").arg(paddedHex(state->storedChecksum, 4), paddedHex(state->computed, 4));
}

std::optional<ChecksumState> readChecksum(const RomSession& session, qint64* romSize)
{
    RomFile file(session);
    // The size is reported before the size check, so a caller can show it even when no checksum
    // comes back.
    if (romSize)
        *romSize = file.romSize();
    if (file.romSize() != checksumImageSize)
        return std::nullopt;
    return checksumOf(file.readBytes(0, checksumImageSize));
}

} // namespace vantor
