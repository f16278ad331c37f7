#pragma once

#include "support/test_rom.h"

namespace vantor::test {

// The demo image with uses set where the demo has none:
// - item 250 sold by item shops 1 (slot 3) and 17 (slot 6), dropped by monster 10 and
//   stolen from monster 20, the second party member's relic; magic shop 0 sells spell 250 from slot 1, which no item search
//   may count;
// - spell 250 as monster 30's third control command, monster 31's release spell and cast
//   by weapon 3 (spell mode); weapon 36 (ability mode) casts ability 150 instead, and weapon
//   1 (no cast mode) holds 250 in parameter 3 without casting anything;
// - ability 150, which no job or party member has as a command, learnt by job 0 as its second ability for 60 ABP;
// - monster 300 in boss formations 460 (slot 1) and 470 (slot 6, not visible); ordinary
//   formation 100 holds the same slot byte (44), which there means monster 44;
// - group 22 holding formations 460 and 470 as its first and third, used only by the cell
//   (3, 4) of world 2's forest.
inline void setFindFixture(TestRom& rom)
{
    rom.setByte(0x112D40 + 9 * 1 + 3, 250);
    rom.setByte(0x112D40 + 9 * 17 + 6, 250);
    rom.setByte(0x112D40 + 9 * 0 + 1, 250);
    rom.setByte(0x105000 + 4 * 10 + 2, 250);
    rom.setByte(0x105000 + 4 * 20 + 1, 250);
    rom.setByte(0x117000 + 80 * 1 + 0x10, 250);

    rom.setByte(0x105600 + 4 * 30 + 2, 250);
    rom.setByte(0x108600 + 31, 250);
    rom.setByte(0x110000 + 12 * 3 + 11, 250);
    rom.setByte(0x110000 + 12 * 36 + 11, 150);
    rom.setByte(0x110000 + 12 * 1 + 11, 250);
    rom.setByte(0x115300 + 3 * 1 + 2, 150);

    rom.setByte(0x103000 + 16 * 460 + 4 + 0, 300 - 256);
    rom.setByte(0x103000 + 16 * 470 + 4 + 5, 300 - 256);
    rom.setByte(0x103000 + 16 * 100 + 4 + 7, 300 - 256);
    rom.setBytes(0x106800 + 8 * 22 + 0, QByteArray::fromHex("cc01"));  // 460
    rom.setBytes(0x106800 + 8 * 22 + 4, QByteArray::fromHex("d601"));  // 470
    rom.setByte(0x107A00 + 512 * 1 + 64 * 4 + 8 * 3 + 2 * 1, 22);
}

} // namespace vantor::test
