/*
 * Opens a ROM image and turns ROM offsets into file offsets by adding a copier header, taken as
 * the file size modulo 32768. The session constructor recomputes the header from the current size
 * and throws if it differs from the one recorded when the image was opened; the ForName
 * constructor takes whatever the size gives. Reads are range-checked against the size seen at open
 * and throw, while writes return their error as text. sync flushes Qt's buffer and then asks the
 * platform to push the bytes to disk. Two file-scope hooks, shared by every RomFile, let tests
 * make a write or a sync fail.
 */
#include "core/rom_file.h"

#include "core/editor_error.h"
#include "core/report.h"
#include "core/loaded_bytes.h"
#include "core/platform.h"

#include <QFileInfo>
#include <QLocale>

namespace vantor {

namespace {

// Empty unless a test set them; while empty, writes and syncs run unhindered.
WriteFault writeFault;
std::function<QString()> syncFault;

// Two plain cases name a header that appeared or vanished; any other mismatch, such as 256 against
// 0, is reported with the new size and both header lengths.
QString changedOnDisk(int nowHeader, int thenHeader, qint64 size)
{
    QString how;
    if (nowHeader == 512 && thenHeader == 0)
        how = QStringLiteral("it now has a copier header");
    else if (nowHeader == 0 && thenHeader == 512)
        how = QStringLiteral("it no longer has a copier header");
    else
        how = QStringLiteral("it is now %1 bytes long, which gives a header of %2 bytes instead of %3")
                  .arg(size).arg(nowHeader).arg(thenHeader);
    return QStringLiteral("The image changed on disk since it was opened: %1. Open it again.").arg(how);
}

} // namespace

int headerOffsetForSize(qint64 fileSize)
{
    // A 1,049,088-byte file is 32 banks of 32768 plus 512, so its header is 512; a 1,048,576-byte
    // file gives 0.
    return int(fileSize % 32768);
}

void requireTable(const RomFile& file, const QString& table, qint64 end)
{
    // end is a ROM offset, so the header is added first: with a 512-byte header, a table ending at
    // 0x100000 fits a 1,049,088-byte file exactly and fails for any shorter one.
    if (end + file.headerOffset() > file.fileSize()) {
        throw EditorError(QStringLiteral("The %1 ends at %2 but the file has only %3 bytes.")
                              .arg(table, offsetText(end), QLocale(QLocale::English).toString(file.fileSize())));
    }
}

RomFile::RomFile(const RomSession& session, Mode mode)
    : path_(session.romPath), file_(session.romPath), headerOffset_(session.headerOffset), capture_(session.capture)
{
    open(mode);
    const int now = headerOffsetForSize(size_);
    // Refusing here keeps offsets worked out for the old header from landing on the wrong bytes.
    if (now != headerOffset_)
        throw EditorError(changedOnDisk(now, headerOffset_, size_));
}

RomFile::RomFile(const QString& path, ForName)
    : path_(path), file_(path)
{
    open(Mode::Read);
    // No comparison: this is how the header is learned in the first place.
    headerOffset_ = headerOffsetForSize(size_);
}

void RomFile::open(Mode mode)
{
    const QFileInfo info(path_);
    if (path_.isEmpty() || !info.exists())
        throw EditorError(QStringLiteral("The file '%1' does not exist.").arg(path_));
    if (info.isDir())
        throw EditorError(QStringLiteral("'%1' is a folder, not a ROM image.").arg(path_));
    // ExistingOnly: a file that vanished since it was chosen must not be recreated empty.
    // Unbuffered: a write that fails must fail at its own byte, not later at a flush.
    const QIODevice::OpenMode openMode = mode == Mode::Read
        ? QIODevice::ReadOnly
        : (QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
    if (!file_.open(openMode)) {
        throw EditorError(QStringLiteral("Cannot open '%1' for %2: %3")
                              .arg(path_,
                                   mode == Mode::Read ? QStringLiteral("reading") : QStringLiteral("writing"),
                                   file_.errorString()));
    }
    // Kept from the open; checkRange tests against this size, not the file's current one.
    size_ = file_.size();
}

RomFile::~RomFile() = default;

void RomFile::checkRange(qint64 romOffset, qint64 count, const char* action) const
{
    const qint64 fileOffset = romOffset + headerOffset_;
    if (romOffset < 0 || count < 0 || fileOffset + count > size_) {
        throw EditorError(QStringLiteral("Cannot %1 %2 byte(s) at ROM offset %3 (file offset %4): "
                                         "'%5' has only %6 bytes.")
                              .arg(QLatin1String(action))
                              .arg(count)
                              .arg(offsetText(romOffset), offsetText(fileOffset), QFileInfo(path_).fileName())
                              .arg(size_));
    }
}

quint8 RomFile::readByte(qint64 romOffset)
{
    // readBytes throws on any failure, so a returned array always holds the one byte.
    return quint8(readBytes(romOffset, 1).at(0));
}

QByteArray RomFile::readBytes(qint64 romOffset, qint64 count)
{
    checkRange(romOffset, count, "read");
    if (!file_.seek(romOffset + headerOffset_))
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(path_, file_.errorString()));
    QByteArray bytes = file_.read(count);
    // A file that shrank after the open passes checkRange yet ends the read early; that is caught
    // here.
    if (bytes.size() != count)
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(path_, file_.errorString()));
    if (capture_)
        capture_->remember(romOffset, bytes);
    return bytes;
}

bool RomFile::writeByte(qint64 romOffset, quint8 value, QString& error)
{
    // A non-empty text from the hook fails the write before anything reaches the file; an empty
    // one lets the real write go ahead.
    if (writeFault) {
        error = writeFault(romOffset, value);
        if (!error.isEmpty())
            return false;
    }
    const char byte = char(value);
    if (!file_.seek(romOffset + headerOffset_) || file_.write(&byte, 1) != 1) {
        error = file_.errorString();
        return false;
    }
    return true;
}

bool RomFile::writeBytes(qint64 romOffset, const QByteArray& values, QString& error)
{
    if (writeFault) {
        // Byte by byte, so a fault made for a test strikes at its byte.
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Bytes before the faulted one are already written when false comes back.
            if (!writeByte(romOffset + i, quint8(values[i]), error))
                return false;
        }
        return true;
    }
    // Without a hook, one seek and one write cover the whole array.
    if (!file_.seek(romOffset + headerOffset_) || file_.write(values) != values.size()) {
        error = file_.errorString();
        return false;
    }
    return true;
}

bool RomFile::sync(QString& error)
{
    if (syncFault) {
        error = syncFault();
        if (!error.isEmpty())
            return false;
    }
    if (!file_.flush()) {
        error = file_.errorString();
        return false;
    }
    // The user's only copy: make sure the bytes reached the disk before we say "saved".
    const QString failure = platform::flushToDisk(file_);
    if (failure.isEmpty())
        return true;
    error = failure;
    return false;
}

QString readInternalName(RomSession& session)
{
    // ForName, since the session's header is not known yet; storing it below lets later
    // RomFile(session) opens pass their header check.
    RomFile file(session.romPath, RomFile::ForName{});
    const QByteArray name = file.readBytes(0xFFC0, 16);
    session.headerOffset = file.headerOffset_;
    return QStringLiteral("Internal ROM name: ") + QString::fromLatin1(name);
}

QByteArray readRom(const RomSession& session, qint64 romOffset, qint64 count)
{
    // Each call opens the file afresh, so each read checks again that the header has not changed.
    RomFile file(session);
    return file.readBytes(romOffset, count);
}

void setWriteFaultForTests(WriteFault fault)
{
    // Stays in force for every later write until replaced; an empty function turns it off.
    writeFault = std::move(fault);
}

void setSyncFaultForTests(std::function<QString()> fault)
{
    syncFault = std::move(fault);
}

} // namespace vantor
