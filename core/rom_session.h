#pragma once

#include <QString>

namespace vantor {

class LoadedBytes;

// How writes to the image are kept: both are the user's settings, read when an image is opened.
struct WritePolicy {
    bool keepHistory = true;    // "<image>.history" beside the image, written ahead of every write
    bool keepChecksum = false;  // every write also puts the header checksum right
};

// The image the user opened. Nothing read from it is kept here: every load reads afresh.
struct RomSession {
    QString romPath;
    int headerOffset = 0;  // file length modulo 32768: 512 with a copier header, 0 without
    WritePolicy policy;
    // Where the bytes read through this session are remembered, if anywhere. A window reads
    // its record through `capturing(loaded_)`, so its save can tell what another program
    // changed in the file since.
    LoadedBytes* capture = nullptr;

    bool isOpen() const { return !romPath.isEmpty(); }
    RomSession capturing(LoadedBytes& into) const
    {
        RomSession reading = *this;
        reading.capture = &into;
        return reading;
    }
};

} // namespace vantor
