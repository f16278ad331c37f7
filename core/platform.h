#pragma once

#include <QString>
#include <cstdint>

class QFileDevice;

// What the operating system must do for us beyond Qt. The rest of the project includes no
// system header: each platform implements core/platform_native.h in a file of its own.
namespace vantor::platform {

// Pushes what the file holds through Qt's and the system's buffers to the disk. Empty on
// success, else why it failed.
QString flushToDisk(QFileDevice& file);

// Whether two existing paths are one file: equal after resolving links, or the same file on
// the same volume (which also catches hard links and bind mounts). False when either is missing.
bool sameFile(const QString& a, const QString& b);

// An exclusive lock on a lock file, which the system drops when its holder dies. Taking it
// never waits; a held lock's file is removed and let go when released or destroyed.
class FileLock {
public:
    enum class Outcome { Taken, Busy, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens (making it when missing) and locks the file at `path`, once.
    Outcome tryLock(const QString& path);
    // After Busy: the process number the holder wrote; empty when unknown.
    QString holder() const { return holder_; }
    // After Failed: why the system refused.
    QString error() const { return error_; }
    // Writes the holder's process number into the held file.
    void writeHolder(qint64 processId);
    void release();

private:
    QString path_;
    std::intptr_t handle_ = -1;
    QString holder_;
    QString error_;
};

} // namespace vantor::platform
