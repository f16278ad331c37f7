#pragma once

#include <QString>

namespace vantor {

// The image the user opened. Nothing read from it is kept here: every load reads afresh.
struct RomSession {
    QString romPath;
    int headerOffset = 0;  // file length modulo 32768: 512 with a copier header, 0 without

    bool isOpen() const { return !romPath.isEmpty(); }
};

} // namespace vantor
