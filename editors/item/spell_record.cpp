/*
 * Converts spell table records to and from SpellRecord. decodeSpell splits each byte into flags,
 * counts and text fields; readSpell checks the table against the file before reading one record;
 * and encodeSpell converts every field into bytes before handing any of them to the WriteBatch, so
 * a bad box leaves the batch untouched. The caption lists name the flag bits, bit 0 first.
 */
#include "editors/item/spell_record.h"

#include "core/conversions.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/flag_bits.h"

namespace vantor {

SpellRecord decodeSpell(const QByteArray& bytes)
{
    const auto at = [&](int index) { return quint8(bytes.at(index)); };
    SpellRecord record;
    record.target = bitsOf<8>(at(0));
    record.attackType = bitsOf<8>(at(1));
    // The hit count is stored less one, so bits 0..2 holding 2 show as "3".
    record.hits = QString::number((at(2) & 0x07) + 1);
    record.unshownBit = at(2) & 0x08;
    record.misc = bitsOf<4>(at(2), 4);
    record.mp = QString::number(at(3) & 0x7F);
    record.cantReflect = at(3) & 0x80;
    record.formula = at(4) & 0x7F;
    record.cantAvoid = at(4) & 0x80;
    record.parameter1 = QString::number(at(5));
    record.parameter2 = QString::number(at(6));
    record.parameter3 = QString::number(at(7));
    return record;
}

SpellRecord readSpell(const RomSession& session, int spell)
{
    RomFile file(session);
    // The check is against offset(count), the end of the whole table (0x110B80 + 8 * 256 =
    // 0x111380), not the end of the one record read.
    requireTable(file, QStringLiteral("spell table"), SpellRecord::offset(SpellRecord::count));
    return decodeSpell(file.readBytes(SpellRecord::offset(spell), SpellRecord::size));
}

namespace {

quint8 hitsBits(const QString& text)
{
    const QString field = QStringLiteral("# of hits");
    // Three bits hold the count less one: 1..8.
    const int hits = FieldFromText(text, 8, field);
    if (hits < 1)
        throw ConversionError(QStringLiteral("%1: %2 is below 1").arg(field, text.trimmed()));
    // "8" gives 7, the largest value three bits hold; the upper limit is the maximum of 8 passed
    // to FieldFromText.
    return quint8(hits - 1);
}

} // namespace

void encodeSpell(const SpellRecord& record, int spell, WriteBatch& batch)
{
    // All eight bytes are built, and every conversion done, before the first writeByte. For
    // example, formula entry 5 with Can't avoid ticked gives byte 4 = (5 & 0x7F) + 128 = 133.
    const std::array<quint8, SpellRecord::size> bytes = {
        FlagByte(record.target),
        FlagByte(record.attackType),
        quint8(hitsBits(record.hits) | (record.unshownBit ? 0x08 : 0) | bitValue(record.misc, 4)),
        quint8(FieldFromText(record.mp, 127, QStringLiteral("MP used")) | (record.cantReflect ? 0x80 : 0)),
        quint8((SelectorByte(record.formula, QStringLiteral("Attack Formula")) & 0x7F) + (record.cantAvoid ? 128 : 0)),
        quint8(FieldFromText(record.parameter1, 255, QStringLiteral("Parameter 1 (HT% ?)"))),
        quint8(FieldFromText(record.parameter2, 255, QStringLiteral("Parameter 2"))),
        quint8(FieldFromText(record.parameter3, 255, QStringLiteral("Parameter 3"))),
    };
    const qint64 base = SpellRecord::offset(spell);
    for (int i = 0; i < SpellRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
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
    static const QStringList captions = {
        QStringLiteral("Not Used?"), QStringLiteral("Not Used?"),
        QStringLiteral("Learnable"), QStringLiteral("Monster bit?"),
    };
    return captions;
}

} // namespace vantor
