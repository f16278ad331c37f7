#pragma once

#include "core/rom_session.h"

#include <QByteArray>
#include <QFile>

namespace vantor {

class WriteBatch;

// The image opened for one command and closed when the object goes, on error too.
// Offsets are ROM offsets; the session's header offset is added here and nowhere else.
// Opening never creates, truncates or resizes the file.
class RomFile {
public:
    enum class Mode { Read, ReadWrite };

    explicit RomFile(const RomSession& session, Mode mode = Mode::Read);
    ~RomFile();
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    qint64 fileSize() const { return size_; }
    quint8 readByte(qint64 romOffset);
    QByteArray readBytes(qint64 romOffset, qint64 count);

    // Checks every offset first, then writes in order and flushes to disk.
    void apply(const WriteBatch& batch);

private:
    // Sets the header offset from the very open it reads the name through.
    friend QString ReadInternalName(RomSession& session);

    void checkRange(qint64 romOffset, qint64 count, const char* action) const;

    QFile file_;
    int headerOffset_;
    qint64 size_ = 0;
};

int headerOffsetForSize(qint64 fileSize);

// Opens the image, stores its header offset in the session and returns
// "Internal ROM name: " plus the 16 name characters, nothing trimmed.
QString ReadInternalName(RomSession& session);

// One-shot helpers for loads and saves that need nothing else from the file.
QByteArray readRom(const RomSession& session, qint64 romOffset, qint64 count);
void applyBatch(const RomSession& session, const WriteBatch& batch);

} // namespace vantor
