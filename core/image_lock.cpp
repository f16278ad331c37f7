#include "core/image_lock.h"

#include "core/editor_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantor {

namespace {

constexpr int defaultTimeout = 5000;
std::atomic<int> timeout{defaultTimeout};

QString busy(const QString& holder)
{
    return QStringLiteral("Another program is writing this image (process %1). Nothing was written.")
        .arg(holder.isEmpty() ? QStringLiteral("unknown") : holder);
}

QString cannotLock(const QString& lockPath, const QString& why)
{
    return QStringLiteral("Cannot lock the image: '%1' cannot be made (%2). Nothing was written.").arg(lockPath, why);
}

} // namespace

#ifdef Q_OS_UNIX

// flock(2): the kernel drops it when its holder dies, and taking it costs no flush to disk
// (QLockFile syncs its file, about 10 ms a save).
struct ImageLock::Native {
    QString path;
    int fd = -1;

    explicit Native(const QString& lockPath) : path(lockPath)
    {
        const QByteArray name = QFile::encodeName(path);
        const QDeadlineTimer deadline(timeout.load());
        while (true) {
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                throw EditorError(cannotLock(path, QString::fromLocal8Bit(std::strerror(errno))));
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // The holder before us may have removed the file between our open and our lock:
                // then we hold a lock on a file nobody else will see.
                struct stat held, named;
                if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
                    && held.st_ino == named.st_ino) {
                    // Of fixed width and never truncated: truncating makes some file systems
                    // flush the file, which costs milliseconds.
                    const QByteArray pid =
                        QByteArray::number(QCoreApplication::applicationPid()).leftJustified(20, ' ') + '\n';
                    if (::pwrite(fd, pid.constData(), size_t(pid.size()), 0) < 0) {
                        // Only the holder's number is lost from the message of a second writer.
                    }
                    return;
                }
                ::close(fd);
                continue;
            }
            const int error = errno;
            if (error != EWOULDBLOCK && error != EINTR) {
                ::close(fd);
                throw EditorError(cannotLock(path, QString::fromLocal8Bit(std::strerror(error))));
            }
            char text[32] = {};
            const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
            ::close(fd);
            fd = -1;
            if (deadline.hasExpired())
                throw EditorError(busy(length > 0 ? QString::fromLatin1(text).trimmed() : QString()));
            QThread::msleep(10);
        }
    }
    ~Native()
    {
        // Removed while still held, so nobody takes a lock on a file about to go.
        ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
};

#else

struct ImageLock::Native {
    QLockFile file;

    explicit Native(const QString& lockPath) : file(lockPath)
    {
        // Only a dead holder makes a lock stale: a long import may hold it for minutes.
        file.setStaleLockTime(0);
        if (file.tryLock(timeout.load()))
            return;
        if (file.error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, application;
            throw EditorError(busy(file.getLockInfo(&pid, &host, &application) ? QString::number(pid) : QString()));
        }
        throw EditorError(cannotLock(lockPath, file.error() == QLockFile::PermissionError ? QStringLiteral("no permission")
                                                                                          : QStringLiteral("unknown error")));
    }
};

#endif

QString lockPathFor(const QString& imagePath)
{
    // By the file, not the name: every name or link of one image shares one lock.
    const QString canonical = QFileInfo(imagePath).canonicalFilePath();
    return (canonical.isEmpty() ? imagePath : canonical) + QStringLiteral(".lock");
}

ImageLock::ImageLock(const QString& imagePath)
    : native_(std::make_unique<Native>(lockPathFor(imagePath)))
{
}

ImageLock::~ImageLock() = default;

void setLockTimeoutForTests(int milliseconds)
{
    timeout = milliseconds < 0 ? defaultTimeout : milliseconds;
}

} // namespace vantor
