/*
 * Maps a 1-based pose number and part number to a job's tile number, and a pose number to its
 * display name, both from one fixed table. Any number out of range throws EditorError instead of
 * returning a value.
 */
#include "tables/graphics/pose_tiles.h"

#include "core/editor_error.h"

#include <array>

namespace vantor {

namespace {

struct Pose {
    const char* name;
    std::array<int, PoseTiles::partCount> tiles;
};

// Each row lists the tiles of parts 1..6 in order. "Walking" reuses parts 1..4 of "Standing", so
// changing tile 0 changes both poses.
constexpr std::array<Pose, PoseTiles::poseCount> poses = {{
    {"Standing", {0, 1, 2, 3, 4, 5}},
    {"Defending", {6, 7, 8, 9, 10, 11}},
    {"Walking", {0, 1, 2, 3, 12, 13}},
    {"Wounded", {14, 15, 16, 17, 18, 19}},
    {"Right arm attack", {0, 1, 20, 3, 21, 13}},
    {"Left arm attack 1/2", {0, 1, 22, 23, 24, 25}},
    {"Left arm attack 2/2", {0, 26, 2, 27, 28, 29}},
    {"Victory", {30, 31, 32, 33, 34, 35}},
    {"Damaged", {36, 37, 38, 39, 40, 41}},
    {"Chant 1/2", {42, 43, 44, 45, 10, 11}},
    {"Chant 2/2", {42, 43, 46, 47, 10, 11}},
}};

const Pose& pose(int number)
{
    if (number < 1 || number > PoseTiles::poseCount)
        throw EditorError(QStringLiteral("There is no pose %1.").arg(number));
    return poses[number - 1];
}

} // namespace

// The part is checked before the pose, so a call with both out of range reports the part.
int PoseTiles::tile(int number, int part)
{
    if (part < 1 || part > partCount)
        throw EditorError(QStringLiteral("A sprite has no part %1.").arg(part));
    return pose(number).tiles[part - 1];
}

QString PoseTiles::name(int number)
{
    return QString::fromLatin1(pose(number).name);
}

} // namespace vantor
