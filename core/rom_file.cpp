#include "core/rom_file.h"

#include "core/editor_error.h"
#include "core/write_batch.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vantor {

namespace {

QString hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace

int headerOffsetForSize(qint64 fileSize)
{
    return int(fileSize % 32768);
}

RomFile::RomFile(const RomSession& session, Mode mode)
    : file_(session.romPath), headerOffset_(session.headerOffset)
{
    const QFileInfo info(session.romPath);
    if (session.romPath.isEmpty() || !info.exists())
        throw EditorError(QStringLiteral("The file '%1' does not exist.").arg(session.romPath));
    if (info.isDir())
        throw EditorError(QStringLiteral("'%1' is a folder, not a ROM image.").arg(session.romPath));
    // ExistingOnly: a file that vanished since it was chosen must not be recreated empty.
    const QIODevice::OpenMode openMode = mode == Mode::Read
        ? QIODevice::ReadOnly
        : (QIODevice::ReadWrite | QIODevice::ExistingOnly);
    if (!file_.open(openMode)) {
        throw EditorError(QStringLiteral("Cannot open '%1' for %2: %3")
                              .arg(session.romPath,
                                   mode == Mode::Read ? QStringLiteral("reading") : QStringLiteral("writing"),
                                   file_.errorString()));
    }
    size_ = file_.size();
}

RomFile::~RomFile() = default;

void RomFile::checkRange(qint64 romOffset, qint64 count, const char* action) const
{
    const qint64 fileOffset = romOffset + headerOffset_;
    if (romOffset < 0 || fileOffset + count > size_) {
        throw EditorError(QStringLiteral("Cannot %1 %2 byte(s) at ROM offset %3 (file offset %4): "
                                         "'%5' has only %6 bytes.")
                              .arg(QLatin1String(action))
                              .arg(count)
                              .arg(hex(romOffset), hex(fileOffset), QFileInfo(file_.fileName()).fileName())
                              .arg(size_));
    }
}

quint8 RomFile::readByte(qint64 romOffset)
{
    return quint8(readBytes(romOffset, 1).at(0));
}

QByteArray RomFile::readBytes(qint64 romOffset, qint64 count)
{
    checkRange(romOffset, count, "read");
    if (!file_.seek(romOffset + headerOffset_))
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(file_.fileName(), file_.errorString()));
    QByteArray bytes = file_.read(count);
    if (bytes.size() != count)
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(file_.fileName(), file_.errorString()));
    return bytes;
}

void RomFile::apply(const WriteBatch& batch)
{
    if (!file_.isWritable())
        throw EditorError(QStringLiteral("'%1' is open for reading only.").arg(file_.fileName()));
    for (const WriteBatch::Write& write : batch.writes())
        checkRange(write.romOffset, 1, "write");
    for (const WriteBatch::Write& write : batch.writes()) {
        const char byte = char(write.value);
        if (!file_.seek(write.romOffset + headerOffset_) || file_.write(&byte, 1) != 1)
            throw EditorError(QStringLiteral("Writing '%1' failed: %2").arg(file_.fileName(), file_.errorString()));
    }
    if (!file_.flush())
        throw EditorError(QStringLiteral("Writing '%1' failed: %2").arg(file_.fileName(), file_.errorString()));
#ifdef Q_OS_UNIX
    // The user's only copy: make sure the bytes reached the disk before we say "saved".
    if (::fsync(file_.handle()) != 0)
        throw EditorError(QStringLiteral("Writing '%1' to disk failed.").arg(file_.fileName()));
#endif
}

QString ReadInternalName(RomSession& session)
{
    RomFile file(RomSession{session.romPath, 0});
    file.headerOffset_ = headerOffsetForSize(file.fileSize());
    const QByteArray name = file.readBytes(0xFFC0, 16);
    session.headerOffset = file.headerOffset_;
    return QStringLiteral("Internal ROM name: ") + QString::fromLatin1(name);
}

QByteArray readRom(const RomSession& session, qint64 romOffset, qint64 count)
{
    RomFile file(session);
    return file.readBytes(romOffset, count);
}

void applyBatch(const RomSession& session, const WriteBatch& batch)
{
    RomFile file(session, RomFile::Mode::ReadWrite);
    file.apply(batch);
}

} // namespace vantor
