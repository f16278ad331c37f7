#pragma once

#include <QString>
#include <memory>

namespace vantor {

// "<image>.lock": an advisory lock beside the image, held by one writer at a time. The system
// drops it when its holder dies; a live holder is waited for a few seconds.
QString lockPathFor(const QString& imagePath);

// Holds the lock on an image for its lifetime. Throws EditorError when another writer keeps it
// ("Another program is writing this image (process 1234). Nothing was written.") or when the
// lock file cannot be made.
class ImageLock {
public:
    explicit ImageLock(const QString& imagePath);
    ~ImageLock();
    ImageLock(const ImageLock&) = delete;
    ImageLock& operator=(const ImageLock&) = delete;

private:
    struct Native;  // the platform's lock
    std::unique_ptr<Native> native_;
};

// Tests only: how long a writer waits for the lock (milliseconds; below 0 restores the default).
void setLockTimeoutForTests(int milliseconds);

} // namespace vantor
