#pragma once

#include <QByteArray>
#include <QString>

namespace vantor {

// A synthetic image of 0x200000 bytes (plus a 512-byte copier header when asked) with
// plausible values in every table the editors read, valid for every load. Used by
// `vantor-cli make-demo`, `./dev.sh run` without a file, the tests and the benchmarks.
QByteArray buildDemoImage(bool withHeader = false);
void writeDemoImage(const QString& path, bool withHeader = false);

constexpr int demoImageSize = 0x200000;

} // namespace vantor
