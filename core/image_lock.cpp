#include "core/image_lock.h"

#include "core/editor_error.h"

#include <QFileInfo>
#include <QLockFile>
#include <atomic>

namespace vantor {

namespace {

constexpr int defaultTimeout = 5000;
std::atomic<int> timeout{defaultTimeout};

} // namespace

QString lockPathFor(const QString& imagePath)
{
    // By the file, not the name: every name or link of one image shares one lock.
    const QString canonical = QFileInfo(imagePath).canonicalFilePath();
    return (canonical.isEmpty() ? imagePath : canonical) + QStringLiteral(".lock");
}

ImageLock::ImageLock(const QString& imagePath)
    : lock_(std::make_unique<QLockFile>(lockPathFor(imagePath)))
{
    // Only a dead holder makes a lock stale: a long import may hold it for minutes.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(timeout.load()))
        return;
    switch (lock_->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, application;
        const QString holder = lock_->getLockInfo(&pid, &host, &application) ? QString::number(pid)
                                                                             : QStringLiteral("unknown");
        throw EditorError(
            QStringLiteral("Another program is writing this image (process %1). Nothing was written.").arg(holder));
    }
    case QLockFile::PermissionError:
        throw EditorError(QStringLiteral("Cannot lock the image: '%1' cannot be made in its folder (no permission). "
                                         "Nothing was written.")
                              .arg(lockPathFor(imagePath)));
    default:
        throw EditorError(
            QStringLiteral("Cannot lock the image: '%1' cannot be made. Nothing was written.").arg(lockPathFor(imagePath)));
    }
}

ImageLock::~ImageLock() = default;

void setLockTimeoutForTests(int milliseconds)
{
    timeout = milliseconds < 0 ? defaultTimeout : milliseconds;
}

} // namespace vantor
