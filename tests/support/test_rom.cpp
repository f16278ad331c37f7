/*
 * Backs the test image with a real file in a temporary folder: reads go to disk each time, and
 * each write opens, seeks and writes the file, so a byte changed here is what a window reads next.
 * Callers give ROM offsets; the session's headerOffset turns them into file positions and back.
 */
#include "support/test_rom.h"

#include "tables/demo_image.h"
#include "core/rom_file.h"

#include <QFile>

namespace vantor::test {

TestRom::TestRom(bool withHeader)
{
    session_.romPath = dir_.filePath(QStringLiteral("test.smc"));
    writeDemoImage(session_.romPath, withHeader);
    readInternalName(session_);
}

QByteArray TestRom::bytes() const
{
    return readFile(session_.romPath);
}

quint8 TestRom::byteAt(qint64 romOffset) const
{
    // Reads the whole file for one byte; an offset past the end is out of range.
    return quint8(bytes().at(romOffset + session_.headerOffset));
}

void TestRom::setByte(qint64 romOffset, quint8 value)
{
    setBytes(romOffset, QByteArray(1, char(value)));
}

void TestRom::setBytes(qint64 romOffset, const QByteArray& values)
{
    QFile file(session_.romPath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(romOffset + session_.headerOffset))
        qFatal("cannot open the test image");
    // The QFile closes when it leaves scope, which flushes the write before the next read.
    file.write(values);
}

std::map<qint64, quint8> TestRom::changesSince(const QByteArray& before) const
{
    const QByteArray now = bytes();
    std::map<qint64, quint8> changes;
    for (qsizetype i = 0; i < now.size() && i < before.size(); ++i) {
        // Indices are file positions; subtracting headerOffset reports ROM offsets. Only the
        // common length is compared, so bytes added or cut at the end do not show.
        if (now[i] != before[i])
            changes[i - session_.headerOffset] = quint8(now[i]);
    }
    return changes;
}

RomSession shortImage(const QTemporaryDir& dir, qint64 size)
{
    RomSession session;
    session.romPath = dir.filePath(QStringLiteral("short.smc"));
    QFile file(session.romPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, '\0')) != size)
        qFatal("cannot write the short image");
    // Closed so the zeros are on disk before readInternalName looks at the file.
    file.close();
    readInternalName(session);
    return session;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vantor::test
