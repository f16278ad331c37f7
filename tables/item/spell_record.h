#pragma once

#include "core/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vantor {

class ImageBytes;
struct RomSession;

// One spell or attack of the spell table: flag bytes as their boxes, numbers as numbers.
struct SpellRecord {
    static constexpr qint64 tableOffset = 0x110B80;
    static constexpr int size = 8;
    static constexpr int count = 256;

    std::array<bool, 8> target{};      // byte 0, CheckT(0)..CheckT(7)
    std::array<bool, 8> attackType{};  // byte 1, CheckAT(0)..CheckAT(7)
    int hits = 1;                      // byte 2 bits 0..2 plus one, txtHits (1..8)
    bool unshownBit = false;           // byte 2 bit 3: no control shows it, a save keeps it
    std::array<bool, 4> misc{};        // byte 2 bits 4..7, CheckM(4)..CheckM(7)
    int mp = 0;                        // byte 3 bits 0..6, txtMP
    bool cantReflect = false;          // byte 3 bit 7, CheckCR
    int formula = 0;                   // byte 4 bits 0..6, cbAF entry
    bool cantAvoid = false;            // byte 4 bit 7, CheckU
    int parameter1 = 0;                // byte 5
    int parameter2 = 0;                // byte 6
    int parameter3 = 0;                // byte 7

    static qint64 offset(int spell) { return tableOffset + qint64(size) * spell; }
    // All 256 spells; throws when the image ends inside the table.
    static std::vector<SpellRecord> decodeAll(const ImageBytes& image);
};

// Every field of the 8 bytes, in write order (0..7).
const RecordLayout<SpellRecord>& spellLayout();

SpellRecord decodeSpell(const QByteArray& bytes);
SpellRecord readSpell(const RomSession& session, int spell);

// Appends the 8 bytes of spell `spell` in write order; the values must be in the layout's
// ranges (hits 1..8, MP 0..127, the parameters 0..255).
void encode(const SpellRecord& record, int spell, WriteBatch& batch);

// Captions of the flag boxes, bit 0 first (misc: bits 4..7). The magic report prints
// the captions of the checked boxes, so window and report share these.
const QStringList& spellTargetCaptions();
const QStringList& spellAttackTypeCaptions();
const QStringList& spellMiscCaptions();

} // namespace vantor
