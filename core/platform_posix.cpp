#include "core/platform_native.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform::native {

std::string flushToDisk(int descriptor)
{
    if (::fsync(descriptor) == 0)
        return {};
    return std::strerror(errno);
}

std::optional<bool> sameFile(const char* utf8A, const char* utf8B)
{
    struct stat statA {}, statB {};
    if (::stat(utf8A, &statA) != 0 || ::stat(utf8B, &statB) != 0)
        return std::nullopt;
    return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

// flock(2): taking it costs no flush to disk, unlike lock files whose existence is the lock.
FileLockAttempt tryLockFile(const char* utf8Path)
{
    FileLockAttempt attempt;
    while (true) {
        const int fd = ::open(utf8Path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            attempt.error = std::strerror(errno);
            return attempt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have removed the file between our open and our lock:
            // then we hold a lock on a file nobody else will see.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(utf8Path, &named) == 0 && held.st_dev == named.st_dev
                && held.st_ino == named.st_ino) {
                attempt.outcome = FileLockAttempt::Outcome::Taken;
                attempt.handle = fd;
                return attempt;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            attempt.error = std::strerror(error);
            return attempt;
        }
        char text[32] = {};
        const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
        attempt.outcome = FileLockAttempt::Outcome::Busy;
        if (length > 0)
            attempt.holder.assign(text, static_cast<size_t>(length));
        return attempt;
    }
}

void writeLockHolder(std::intptr_t handle, std::int64_t processId)
{
    // Of fixed width and never truncated: truncating makes some file systems flush the file,
    // which costs milliseconds.
    std::string text = std::to_string(processId);
    text.resize(20, ' ');
    text += '\n';
    if (::pwrite(static_cast<int>(handle), text.data(), text.size(), 0) < 0) {
        // Only the holder's number is lost from the message of a second writer.
    }
}

void releaseLockFile(std::intptr_t handle, const char* utf8Path)
{
    ::unlink(utf8Path);
    ::close(static_cast<int>(handle));
}

} // namespace vantor::platform::native
