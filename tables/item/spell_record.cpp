/*
 * Defines the 256-record, 8-byte spell table at 0x110B80 through one layout, shared by decoding,
 * whole-table reading, single reads and encoding. Byte 2 holds three fields, including the hit
 * count stored less one. Three caption lists label the flag boxes and are also used by the magic
 * report.
 */
#include "tables/item/spell_record.h"

#include "core/image_bytes.h"
#include "core/rom_file.h"

namespace vantor {

namespace {

// Three bits hold the count of hits less one.
LayoutField<SpellRecord> hitsField()
{
    // Mask 0x07 holds 0..7, and the bias turns that into 1..8: a stored 0 reads as 1 hit, and 8
    // hits are written as 7.
    LayoutField<SpellRecord> field = layoutNumber("hits", "Hits", 2, 0x07, 8, &SpellRecord::hits);
    field.minimum = 1;
    field.bias = 1;
    return field;
}

} // namespace

const RecordLayout<SpellRecord>& spellLayout()
{
    using R = SpellRecord;
    // Byte 2 is split three ways: hits in bits 0..2, unshownBit at bit 3, and misc in bits 4..7.
    // Bytes 3 and 4 each pair a seven-bit number (mp and formula, each at most 127) with one flag
    // in bit 7.
    static const RecordLayout<R> layout{
        layoutFlags("target", "Target", 0, 0, &R::target, spellTargetCaptions()),
        layoutFlags("attackType", "Attack Type", 1, 0, &R::attackType, spellAttackTypeCaptions()),
        hitsField(),
        // No box shows bit 3; the window keeps what the image holds, the text project names it.
        layoutFlag("unshownBit", "Unshown Bit", 2, 0x08, &R::unshownBit),
        layoutFlags("misc", "Misc", 2, 4, &R::misc, spellMiscCaptions()),
        layoutNumber("mp", "MP", 3, 0x7F, 0x7F, &R::mp),
        layoutFlag("cantReflect", "Cant Reflect", 3, 0x80, &R::cantReflect),
        layoutNumber("formula", "Formula", 4, 0x7F, 0x7F, &R::formula),
        layoutFlag("cantAvoid", "Cant Avoid", 4, 0x80, &R::cantAvoid),
        layoutNumber("parameter1", "Parameter 1", 5, 0xFF, 255, &R::parameter1),
        layoutNumber("parameter2", "Parameter 2", 6, 0xFF, 255, &R::parameter2),
        layoutNumber("parameter3", "Parameter 3", 7, 0xFF, 255, &R::parameter3),
    };
    return layout;
}

SpellRecord decodeSpell(const QByteArray& bytes)
{
    SpellRecord record;
    decodeLayout(spellLayout(), bytes, record);
    return record;
}

std::vector<SpellRecord> SpellRecord::decodeAll(const ImageBytes& image)
{
    std::vector<SpellRecord> spells;
    spells.reserve(count);
    for (int m = 0; m < count; ++m)
        spells.push_back(decodeSpell(image.mid(offset(m), size)));
    return spells;
}

SpellRecord readSpell(const RomSession& session, int spell)
{
    RomFile file(session);
    // The end checked is that of the whole table, 0x110B80 + 8 × 256 = 0x111380, not just of the
    // chosen spell.
    requireTable(file, QStringLiteral("spell table"), SpellRecord::offset(SpellRecord::count));
    return decodeSpell(file.readBytes(SpellRecord::offset(spell), SpellRecord::size));
}

void encode(const SpellRecord& record, int spell, WriteBatch& batch)
{
    // Spell 16, for example, starts at 0x110B80 + 16 × 8 = 0x110C00.
    encodeLayout(spellLayout(), record, SpellRecord::offset(spell), batch);
}

const QStringList& spellTargetCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Not Used?"),       QStringLiteral("Not Used?"),
        QStringLiteral("Roulette"),        QStringLiteral("Target enemy"),
        QStringLiteral("Side Selectable"), QStringLiteral("Target selectable"),
        QStringLiteral("Hits all targets"), QStringLiteral("Multi-target (Opt.)"),
    };
    return captions;
}

const QStringList& spellAttackTypeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Enemy"),  QStringLiteral("White"), QStringLiteral("Black"),  QStringLiteral("Dimen"),
        QStringLiteral("Summon"), QStringLiteral("Song"),  QStringLiteral("Aerial"), QStringLiteral("Physical"),
    };
    return captions;
}

const QStringList& spellMiscCaptions()
{
    // Four captions for bits 4..7 of byte 2: entry 0 is bit 4, so "Learnable" is bit 6 and
    // "Monster bit?" is bit 7.
    static const QStringList captions = {
        QStringLiteral("Not Used?"), QStringLiteral("Not Used?"),
        QStringLiteral("Learnable"), QStringLiteral("Monster bit?"),
    };
    return captions;
}

} // namespace vantor
