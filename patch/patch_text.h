#pragma once

#include <QString>

namespace vantor::patch_text {

// How patch messages show numbers: positions in a patch in decimal ("byte 17"),
// image offsets and checksums in upper-case hexadecimal.
inline QString hexOffset(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

inline QString crcText(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace vantor::patch_text
