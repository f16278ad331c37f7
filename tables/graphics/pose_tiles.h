#pragma once

#include <QString>

namespace vantor {

// Which of a job's 48 tiles forms each of the six parts of each of the eleven poses.
// Poses share tiles (walking keeps the standing head and body), so they are not 6 × 11.
class PoseTiles {
public:
    static constexpr int poseCount = 11;
    static constexpr int partCount = 6;

    // pose 1..11, part 1..6
    static int tile(int pose, int part);
    // The slider's tool tip: "Standing", "Defending", ...
    static QString name(int pose);
};

} // namespace vantor
