#pragma once

#include "core/image_bytes.h"
#include "core/record_layout.h"
#include "core/rom_session.h"
#include "core/write_batch.h"

#include <QString>
#include <array>
#include <vector>

namespace vantor {

constexpr int worldCount = 3;
constexpr int groundKindCount = 4;
constexpr int mapGridSize = 8;  // cells across and down each world map
constexpr qint64 zoneTableOffset = 0x107A00;
constexpr int zoneWorldSize = 512;

constexpr int zoneCellSize = 8;
constexpr int zoneCellCount = worldCount * mapGridSize * mapGridSize;

// One cell of one world map: the encounter group of each kind of ground. Cell n (64 × world +
// 8 × row + column) is the 8 bytes at zoneTableOffset + 8n, a group byte and an odd byte for each
// kind of ground.
struct ZoneCell {
    int plains = 0;
    int forest = 0;
    int desertSwamp = 0;
    int sea = 0;
    bool operator==(const ZoneCell&) const = default;

    // All 192 cells, world 1 first.
    static std::vector<ZoneCell> decodeAll(const ImageBytes& image);
};

// The group bytes of a cell; the odd byte after each is never read or written, so it is in no
// layout. The window edits one kind of ground of a cell at a time (encodeZoneGroup).
const RecordLayout<ZoneCell>& zoneCellLayout();
void encode(const ZoneCell& cell, int index, WriteBatch& batch);

// The byte that names the encounter group of one world, kind of ground and map cell.
// The byte after it belongs to the same pair but is never read or written.
qint64 zoneOffset(int world, int ground, int x, int y);

int loadZoneGroup(const RomSession& session, int world, int ground, int x, int y);
// The zone table of all three worlds in one read, and one cell's group in it.
QByteArray readZoneTable(const RomSession& session);
int zoneGroupIn(const QByteArray& table, int world, int ground, int x, int y);
// The groups of all 64 cells of one world and kind of ground, row by row (cell (x, y) at 8y + x).
using ZoneGroups = std::array<int, mapGridSize * mapGridSize>;
ZoneGroups loadZoneGroups(const RomSession& session, int world, int ground);
WriteBatch encodeZoneGroup(int world, int ground, int x, int y, quint8 group);
void saveZoneGroup(const RomSession& session, int world, int ground, int x, int y, quint8 group);

// "World 1".."World 3" and "Plains", "Forest", "Desert\Swamp", "Sea".
QString worldName(int world);
QString groundName(int ground);
// How the history and questions name one cell's byte: "Zone World 2 Forest (4, 7)", cell 1-based.
QString zoneLabel(int world, int ground, int x, int y);

} // namespace vantor
