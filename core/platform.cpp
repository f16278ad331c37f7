/*
 * Qt-level wrappers over the native calls. flushToDisk flushes Qt's buffer and then the system's.
 * sameFile compares canonical paths before asking the system. FileLock owns one native lock
 * handle, with -1 meaning none, which release and the destructor give back.
 */
#include "core/platform.h"

#include "core/platform_native.h"

#include <QFileDevice>
#include <QFileInfo>

namespace vantor::platform {

QString flushToDisk(QFileDevice& file)
{
    if (!file.isOpen())
        return QStringLiteral("The file is not open.");
    // Qt's own buffer must reach the descriptor before the system flush can push it to disk.
    if (!file.flush())
        return file.errorString();
    const int descriptor = file.handle();
    if (descriptor < 0)
        return QStringLiteral("The file has no system handle.");
    return QString::fromStdString(native::flushToDisk(descriptor));
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // Equal canonical paths settle the question; otherwise the native check, which catches hard
    // links, decides, and any path it cannot examine counts as a different file.
    if (!canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath())
        return true;
    return native::sameFile(a.toUtf8().constData(), b.toUtf8().constData()).value_or(false);
}

FileLock::~FileLock()
{
    release();
}

FileLock::Outcome FileLock::tryLock(const QString& path)
{
    // Any lock already held is released first, and the last outcome's holder and error are
    // cleared, so each call reports only on itself.
    release();
    holder_.clear();
    error_.clear();
    const auto attempt = native::tryLockFile(path.toUtf8().constData());
    switch (attempt.outcome) {
    case native::FileLockAttempt::Outcome::Taken:
        path_ = path;
        handle_ = attempt.handle;
        return Outcome::Taken;
    case native::FileLockAttempt::Outcome::Busy:
        // The number is never truncated, so a longer file left by a writer that died may follow it.
        holder_ = QString::fromLatin1(attempt.holder).section(QLatin1Char('\n'), 0, 0).trimmed();
        return Outcome::Busy;
    case native::FileLockAttempt::Outcome::Failed:
        break;
    }
    error_ = QString::fromStdString(attempt.error);
    return Outcome::Failed;
}

void FileLock::writeHolder(qint64 processId)
{
    // Does nothing while no lock is held.
    if (handle_ != -1)
        native::writeLockHolder(handle_, processId);
}

void FileLock::release()
{
    if (handle_ == -1)
        return;
    native::releaseLockFile(handle_, path_.toUtf8().constData());
    // Resetting to -1 makes a second release, or the destructor after a release, do nothing.
    handle_ = -1;
    path_.clear();
}

} // namespace vantor::platform
