#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace vantor {

class WriteBatch;
struct RomSession;

// One spell or attack of the spell table as the magic editor shows it.
struct SpellRecord {
    static constexpr qint64 tableOffset = 0x110B80;
    static constexpr int size = 8;
    static constexpr int count = 256;

    std::array<bool, 8> target{};      // byte 0, CheckT(0)..CheckT(7)
    std::array<bool, 8> attackType{};  // byte 1, CheckAT(0)..CheckAT(7)
    QString hits;                      // byte 2 bits 0..2 plus one, txtHits (1..8)
    bool unshownBit = false;           // byte 2 bit 3: no control shows it, a save keeps it
    std::array<bool, 4> misc{};        // byte 2 bits 4..7, CheckM(4)..CheckM(7)
    QString mp;                        // byte 3 bits 0..6, txtMP
    bool cantReflect = false;          // byte 3 bit 7, CheckCR
    int formula = 0;                   // byte 4 bits 0..6, cbAF entry
    bool cantAvoid = false;            // byte 4 bit 7, CheckU
    QString parameter1;                // byte 5
    QString parameter2;                // byte 6
    QString parameter3;                // byte 7

    static qint64 offset(int spell) { return tableOffset + qint64(size) * spell; }
};

SpellRecord decodeSpell(const QByteArray& bytes);
SpellRecord readSpell(const RomSession& session, int spell);

// Appends the 8 bytes of spell `spell` in write order; throws ConversionError before
// appending anything when a box does not convert or does not fit its bits: hits 1..8,
// MP 0..127, the parameters 0..255.
void encodeSpell(const SpellRecord& record, int spell, WriteBatch& batch);

// Captions of the flag boxes, bit 0 first (misc: bits 4..7). The magic report prints
// the captions of the checked boxes, so window and report share these.
const QStringList& spellTargetCaptions();
const QStringList& spellAttackTypeCaptions();
const QStringList& spellMiscCaptions();

} // namespace vantor
