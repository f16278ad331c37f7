#include "core/image_lock.h"

#include "core/editor_error.h"
#include "core/platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <atomic>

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

// A lock the system drops when its holder dies, and whose taking costs no flush to disk
// (lock files whose existence is the lock sync it, about 10 ms a save).
struct ImageLock::Native {
    platform::FileLock lock;

    explicit Native(const QString& lockPath)
    {
        const QDeadlineTimer deadline(timeout.load());
        while (true) {
            switch (lock.tryLock(lockPath)) {
            case platform::FileLock::Outcome::Taken:
                lock.writeHolder(QCoreApplication::applicationPid());
                return;
            case platform::FileLock::Outcome::Failed:
                throw EditorError(cannotLock(lockPath, lock.error()));
            case platform::FileLock::Outcome::Busy:
                break;
            }
            if (deadline.hasExpired())
                throw EditorError(busy(lock.holder()));
            QThread::msleep(10);
        }
    }
};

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
