/*
 * Holds the image's game data as one byte array and reads from it with range checks. read(session)
 * opens a RomFile and reads romSize bytes from offset 0. at() and mid() throw EditorError with the
 * image's end and the requested offsets in hex.
 */
#include "core/image_bytes.h"

#include "core/editor_error.h"
#include "core/rom_file.h"

namespace vantor {

namespace {

QString hex(qint64 value)
{
    // Upper-case hexadecimal with a 0x prefix: 4096 gives "0x1000".
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace

ImageBytes ImageBytes::read(const RomSession& session)
{
    RomFile file(session);
    return read(file);
}

ImageBytes ImageBytes::read(RomFile& file)
{
    return ImageBytes(file.readBytes(0, file.romSize()));
}

quint8 ImageBytes::at(qint64 romOffset) const
{
    if (romOffset < 0 || romOffset >= size())
        throw EditorError(QStringLiteral("The image ends at %1, before ROM offset %2.").arg(hex(size())).arg(hex(romOffset)));
    return quint8(rom_[romOffset]);
}

QByteArray ImageBytes::mid(qint64 romOffset, qint64 count) const
{
    // A zero count at offset size() passes and gives an empty array. A read that runs past the end
    // refuses the whole range instead of returning it cut short.
    if (romOffset < 0 || count < 0 || romOffset + count > size()) {
        throw EditorError(QStringLiteral("The image ends at %1, before ROM offsets %2..%3.")
                              .arg(hex(size()), hex(romOffset), hex(romOffset + count - 1)));
    }
    return rom_.mid(romOffset, count);
}

} // namespace vantor
