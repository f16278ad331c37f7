#pragma once

#include <QByteArray>

namespace vantor {

// IPS: "PATCH", then records of a 3-byte big-endian offset, a 2-byte big-endian size and
// that many bytes (size 0: a run, 2-byte length and one value byte), then "EOF" and
// optionally a 3-byte length the result is cut (or padded) to.
// Images here are without copier header. Errors throw EditorError naming the patch byte.

// 24-bit offsets address no more than this.
inline constexpr qint64 maxIpsImageSize = 0x1000000;

// A patch that turns `original` into `modified`. Refuses images over 16 MiB.
// `recordCount`, when given, receives the number of records written.
QByteArray createIps(const QByteArray& original, const QByteArray& modified, int* recordCount = nullptr);

// The image `patch` makes of `input`. IPS carries no checksums: the records are applied
// as given, but none may reach past 16 MiB.
QByteArray applyIps(const QByteArray& patch, const QByteArray& input, int* recordCount = nullptr);

} // namespace vantor
