/*
 * Converts usable item records between their stored bytes 0 to 7 and ItemRecord, and supplies the
 * captions for the record's flag boxes. Bytes 0 to 2 hold flag sets, and byte 3 holds a
 * description number in its low six bits with two flags above it. Byte 4 is the damage formula,
 * whose bit 7 is Can't avoid, and bytes 5 to 7 are plain numbers. Numbers travel as text, so
 * encodeItem converts and range-checks them and throws ConversionError naming the field.
 */
#include "editors/item/item_record.h"

#include "catalogue/name_table.h"
#include "core/conversions.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/flag_bits.h"

namespace vantor {

ItemRecord decodeItem(const QByteArray& bytes)
{
    const auto at = [&](int index) { return quint8(bytes.at(index)); };
    ItemRecord record;
    record.target = bitsOf<8>(at(0));
    record.attackType = bitsOf<8>(at(1));
    record.restrictions = bitsOf<8>(at(2));
    record.description = at(3) & 0x3F;
    record.notUsed = at(3) & 0x40;
    record.cantBeReflected = at(3) & 0x80;
    // The whole byte goes into the text, bit 7 included: 0x85 gives "133" with cantAvoid set.
    record.damageFormula = QString::number(at(4));
    record.cantAvoid = at(4) & 0x80;
    record.parameter1 = QString::number(at(5));
    record.parameter2 = QString::number(at(6));
    record.parameter3 = QString::number(at(7));
    return record;
}

namespace {

// The box shows the whole byte while "Can't avoid" shows its bit 7. A number below 128 is the
// formula alone and takes bit 7 from the box; a larger one carries bit 7 itself, so it must
// agree with the box rather than lose or gain 128 without a word.
quint8 damageFormulaByte(const ItemRecord& record)
{
    const QString field = QStringLiteral("Damage Formula");
    const int number = FieldFromText(record.damageFormula, 255, field);
    // "133" without Can't avoid is refused with the hint 5. "5" with Can't avoid ticked gives
    // 0x85, and "133" with it ticked also gives 0x85.
    if (number >= 128 && !record.cantAvoid) {
        throw ConversionError(QStringLiteral("%1: %2 includes 128 for \"Can't avoid\", which is not ticked; "
                                             "type %3 or tick \"Can't avoid\"")
                                  .arg(field).arg(number).arg(number - 128));
    }
    return quint8(number | (record.cantAvoid ? 0x80 : 0));
}

} // namespace

ItemRecord readItem(const RomSession& session, int item)
{
    RomFile file(session);
    // The check is given the end of the whole table, offset(count), whichever item is asked for.
    requireTable(file, QStringLiteral("usable item table"), ItemRecord::offset(ItemRecord::count));
    return decodeItem(file.readBytes(ItemRecord::offset(item), ItemRecord::size));
}

void encodeItem(const ItemRecord& record, int item, WriteBatch& batch)
{
    // List-initialization evaluates the fields left to right, so the first field that fails is the
    // one named, and the batch receives nothing unless every field converts.
    const std::array<quint8, ItemRecord::size> bytes = {
        FlagByte(record.target),
        FlagByte(record.attackType),
        FlagByte(record.restrictions),
        quint8((SelectorByte(record.description, QStringLiteral("Description")) & 0x3F)
               | (record.notUsed ? 0x40 : 0) | (record.cantBeReflected ? 0x80 : 0)),
        damageFormulaByte(record),
        quint8(FieldFromText(record.parameter1, 255, QStringLiteral("Parameter 1"))),
        quint8(FieldFromText(record.parameter2, 255, QStringLiteral("Parameter 2"))),
        quint8(FieldFromText(record.parameter3, 255, QStringLiteral("Parameter 3"))),
    };
    const qint64 base = ItemRecord::offset(item);
    for (int i = 0; i < ItemRecord::size; ++i)
        batch.writeByte(base + i, bytes[i]);
}

const QStringList& itemTargetCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Not used?"),       QStringLiteral("Not used?"),
        QStringLiteral("Roulette?"),       QStringLiteral("Target Enemy"),
        QStringLiteral("Side Selectable"), QStringLiteral("Target Selectable"),
        QStringLiteral("Hits all targets"), QStringLiteral("Multi-target (Opt.)"),
    };
    return captions;
}

const QStringList& itemAttackTypeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Blue?"),   QStringLiteral("White?"), QStringLiteral("Black?"),  QStringLiteral("Dimen?"),
        QStringLiteral("Summon?"), QStringLiteral("Song?"),  QStringLiteral("Aerial?"), QStringLiteral("Physical?"),
    };
    return captions;
}

const QStringList& itemRestrictionCaptions()
{
    // Bit 3 is named after the summoning item it was first seen on.
    static const QStringList captions = {
        QStringLiteral("Not used?"),   QStringLiteral("Can't Mix"),
        QStringLiteral("Not used?"),   NameTables::instance().ItemNames()[250] + QLatin1Char('?'),
        QStringLiteral("Can't Drink"), QStringLiteral("Can't use in battle"),
        QStringLiteral("Can't Throw"), QStringLiteral("Not used?"),
    };
    return captions;
}

} // namespace vantor
