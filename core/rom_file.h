#pragma once

#include "core/rom_session.h"

#include <QByteArray>
#include <QFile>
#include <functional>

namespace vantor {

// The image opened for one command and closed when the object goes, on error too.
// Offsets are ROM offsets; the session's header offset is added here and nowhere else.
// Opening never creates, truncates or resizes the file, and refuses a file whose size now
// gives another header offset than it did when the image was opened: every byte would land
// 512 bytes off.
class RomFile {
public:
    enum class Mode { Read, ReadWrite };

    explicit RomFile(const RomSession& session, Mode mode = Mode::Read);
    ~RomFile();
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    qint64 fileSize() const { return size_; }
    int headerOffset() const { return headerOffset_; }
    // The game data without any copier header: the file's size less the header.
    qint64 romSize() const { return size_ - headerOffset_; }
    const QString& path() const { return path_; }

    quint8 readByte(qint64 romOffset);
    QByteArray readBytes(qint64 romOffset, qint64 count);

    // Throws (naming both offsets and the size) unless count bytes at romOffset lie in the file.
    void checkRange(qint64 romOffset, qint64 count, const char* action) const;
    // One byte, straight to the file (unbuffered, so a failure is seen at this byte).
    // Returns false and sets `error` when the system refused it.
    bool writeByte(qint64 romOffset, quint8 value, QString& error);
    // Consecutive bytes from romOffset in one write; false and `error` when the system refused it.
    bool writeBytes(qint64 romOffset, const QByteArray& values, QString& error);
    // Everything written so far reaches the disk; false and `error` when it did not.
    bool sync(QString& error);

private:
    struct ForName {};
    RomFile(const QString& path, ForName);
    friend QString readInternalName(RomSession& session);

    void open(Mode mode);

    QString path_;
    QFile file_;
    int headerOffset_ = 0;
    qint64 size_ = 0;
    LoadedBytes* capture_ = nullptr;  // the session's: every byte read is remembered there
};

int headerOffsetForSize(qint64 fileSize);

// Throws, naming the table, unless the whole table (ending just before ROM offset `end`) lies in
// the file: "The enemy table ends at 0x109BE0 but the file has only 70,000 bytes".
void requireTable(const RomFile& file, const QString& table, qint64 end);

// Opens the image, stores its header offset in the session and returns
// "Internal ROM name: " plus the 16 name characters, nothing trimmed.
QString readInternalName(RomSession& session);

// One-shot helper for loads that need nothing else from the file.
QByteArray readRom(const RomSession& session, qint64 romOffset, qint64 count);

// Tests only: called before every byte written; a non-empty result makes that write fail
// with it as the system's error text.
using WriteFault = std::function<QString(qint64 romOffset, quint8 value)>;
void setWriteFaultForTests(WriteFault fault);
// Tests only: called at every sync; a non-empty result makes it fail with that text.
void setSyncFaultForTests(std::function<QString()> fault);

} // namespace vantor
