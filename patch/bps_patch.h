#pragma once

#include <QByteArray>

namespace vantor {

// BPS: "BPS1", source size, target size, metadata size and metadata, then actions
// (SourceRead, TargetRead, SourceCopy, TargetCopy) up to the last 12 bytes, which hold the
// CRC32 of the source, of the target and of every patch byte before it, little-endian.
// Numbers are variable-length: 7 bits a byte, low bits first, top bit set on the last byte,
// one subtracted after each byte that is not the last.
// Images here are without copier header. Errors throw EditorError naming the patch byte.

// Far above any cartridge image; bounds what a malformed size can make us allocate.
inline constexpr qint64 maxBpsImageSize = 64 * 1024 * 1024;

// A patch that turns `source` into `target`, with no metadata. Unchanged bytes become
// SourceRead runs and changed ones TargetRead, except where a SourceCopy or TargetCopy
// (repeated bytes, moved or repeated blocks) makes the patch smaller.
// `actionCount`, when given, receives the number of actions written.
QByteArray createBps(const QByteArray& source, const QByteArray& target, int* actionCount = nullptr);

// The target `patch` makes of `source`. Checks the patch's form, its own CRC32, the
// source's size and CRC32, and the result's CRC32 before returning anything.
QByteArray applyBps(const QByteArray& patch, const QByteArray& source, int* actionCount = nullptr);

// The variable-length number encoding, and zlib's CRC32 as BPS uses it.
void appendBpsNumber(QByteArray& out, quint64 value);
int bpsNumberSize(quint64 value);
quint32 crc32Of(const QByteArray& bytes);

} // namespace vantor
