#pragma once

#include <QString>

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

} // namespace vantor::platform
