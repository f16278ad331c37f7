/*
 * Decodes and encodes the 512 formations, each a 16-byte record in one table plus 8 position bytes
 * in a separate table. Bytes 0..3 and 12..15 go through the front and back layouts. The eight slot
 * bytes are handled by hand, because the monster each byte names depends on the boss bit in the
 * battle flags, which is decoded in the back layout. Each position byte packs x in its high nibble
 * and y in its low nibble. Writes add the 16 record bytes in order to a WriteBatch, then the 8
 * position bytes.
 */
#include "tables/encounter/formation_record.h"

#include "core/editor_error.h"
#include "core/rom_file.h"

namespace vantor {

namespace {

void checkFormationNumber(int number)
{
    if (number < 0 || number >= formationCount)
        throw EditorError(QStringLiteral("There is no formation %1 (formations run from 0 to %2).")
                              .arg(number).arg(formationCount - 1));
}

} // namespace

qint64 formationOffset(int number)
{
    checkFormationNumber(number);
    // For example, formation 3 starts at 0x103000 + 16 * 3 = 0x103030.
    return formationTableOffset + qint64(formationRecordSize) * number;
}

qint64 formationPositionOffset(int number)
{
    checkFormationNumber(number);
    // For example, formation 3's positions start at 0x108900 + 8 * 3 = 0x108918.
    return formationPositionTableOffset + qint64(formationPositionSize) * number;
}

int monsterNumberOf(quint8 low, bool boss)
{
    // Only in a boss formation are bytes 0..111 lifted by 256. A boss low byte of 5 names monster
    // 261, while a low byte of 200 names 200 in either kind of formation.
    return boss && low < bossLowLimit ? low + bossMonsterBase : low;
}

bool formationCanHold(int monster, bool boss)
{
    // A boss formation cannot hold 0..111, because those low bytes would decode as 256..367. An
    // ordinary formation stops at 255, the largest value of a byte.
    return boss ? monster >= bossLowLimit && monster < monsterCount : monster >= 0 && monster < bossMonsterBase;
}

const RecordLayout<FormationRecord>& formationFrontLayout()
{
    using R = FormationRecord;
    // The visible flags get eight empty captions; the bit-to-slot order is set by isVisible.
    static const RecordLayout<R> layout{
        layoutFlagBytes("visualFx", "Visual FX", 0, &R::visualFx, formationVisualFxCaptions()),
        // As stored: the window's Escape% is the chance in bits 0..6 and sets bit 7 for 0.
        layoutNumber("escape", "Escape", 1, 0xFF, 255, &R::escape),
        layoutNumber("abp", "ABP", 2, 0xFF, 255, &R::abp),
        layoutFlagBytes("visibleFlags", "Visible Flags", 3, &R::visibleFlags, QStringList(8, QString())),
    };
    return layout;
}

const RecordLayout<FormationRecord>& formationBackLayout()
{
    using R = FormationRecord;
    static const RecordLayout<R> layout{
        layoutFlagBytes("paletteFlags1", "Palette Flags 1", 12, &R::paletteFlags1, QStringList(8, QString())),
        layoutFlagBytes("paletteFlags2", "Palette Flags 2", 13, &R::paletteFlags2, QStringList(8, QString())),
        layoutFlagBytes("musicFlags", "Music Flags", 14, &R::musicFlags, formationMusicCaptions()),
        layoutFlagBytes("battleFlags", "Battle Flags", 15, &R::battleFlags, formationBattleCaptions()),
    };
    return layout;
}

FormationRecord decodeFormation(const QByteArray& record, const QByteArray& positions)
{
    // Both sizes are checked, so a slice cut short by a truncated table throws instead of decoding
    // partial bytes.
    if (record.size() != formationRecordSize || positions.size() != formationPositionSize)
        throw EditorError(QStringLiteral("A formation needs 16 record bytes and 8 position bytes."));
    FormationRecord formation;
    decodeLayout(formationFrontLayout(), record, formation);
    // The raw slot bytes are kept as they are; the monster numbers wait until the battle flags are
    // known.
    for (int slot = 0; slot < formationSlotCount; ++slot)
        formation.monsterLow[slot] = quint8(record.at(4 + slot));
    // Must run before the monster numbers below, because isBoss reads battleFlags, which is
    // decoded here.
    decodeLayout(formationBackLayout(), record, formation);
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        formation.monsterNumbers[slot] = monsterNumberOf(formation.monsterLow[slot], formation.isBoss());
        const quint8 position = quint8(positions.at(slot));
        // A position byte of 0x3A gives x 3 and y 10.
        formation.positions[slot] = {position >> 4, position & 0x0F};
    }
    return formation;
}

FormationRecord loadFormation(const RomSession& session, int number)
{
    const qint64 recordOffset = formationOffset(number);
    RomFile file(session);
    // Both tables are checked for their full length before the single record is read.
    requireTable(file, QStringLiteral("formation table"),
                 formationTableOffset + qint64(formationRecordSize) * formationCount);
    requireTable(file, QStringLiteral("formation position table"),
                 formationPositionTableOffset + qint64(formationPositionSize) * formationCount);
    const QByteArray record = file.readBytes(recordOffset, formationRecordSize);
    const QByteArray positions = file.readBytes(formationPositionOffset(number), formationPositionSize);
    return decodeFormation(record, positions);
}

namespace {

std::vector<FormationRecord> decodeFormations(const QByteArray& records, const QByteArray& positions)
{
    std::vector<FormationRecord> formations;
    formations.reserve(formationCount);
    for (int number = 0; number < formationCount; ++number) {
        formations.push_back(decodeFormation(records.mid(qsizetype(formationRecordSize) * number, formationRecordSize),
                                             positions.mid(qsizetype(formationPositionSize) * number,
                                                           formationPositionSize)));
    }
    return formations;
}

} // namespace

std::vector<FormationRecord> FormationRecord::decodeAll(const ImageBytes& image)
{
    return decodeFormations(image.mid(formationTableOffset, qint64(formationRecordSize) * formationCount),
                            image.mid(formationPositionTableOffset, qint64(formationPositionSize) * formationCount));
}

std::vector<FormationRecord> readAllFormations(const RomSession& session)
{
    RomFile file(session);
    return decodeFormations(
        file.readBytes(formationTableOffset, qint64(formationRecordSize) * formationCount),
        file.readBytes(formationPositionTableOffset, qint64(formationPositionSize) * formationCount));
}

void encode(const FormationRecord& formation, int number, WriteBatch& batch)
{
    const qint64 base = formationOffset(number);
    encodeLayout(formationFrontLayout(), formation, base, batch);
    for (int slot = 0; slot < formationSlotCount; ++slot)
        batch.writeByte(base + 4 + slot, quint8(formation.monsterNumbers[slot] % 256));
    encodeLayout(formationBackLayout(), formation, base, batch);
    const qint64 positions = formationPositionOffset(number);
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        const SlotPosition& position = formation.positions[slot];
        // x 3 and y 10 give 48 + 10 = 58 (0x3A). Values outside 0..15 are wrapped into the nibble
        // rather than rejected.
        batch.writeByte(positions + slot, quint8(((position.x * 16) % 256) + (position.y % 16)));
    }
}

WriteBatch encodeFormation(int number, const FormationRecord& formation)
{
    WriteBatch batch;
    encode(formation, number, batch);
    return batch;
}

QString slotName(int slot)
{
    // The slot is shown counted from 1, so slot 2 appears as "Slot 3".
    return QStringLiteral("Slot %1").arg(slot + 1);
}

const QStringList& formationVisualFxCaptions()
{
    // Eight captions, one for each bit, starting with bit 0.
    static const QStringList captions = {
        QStringLiteral("?"),               QStringLiteral("?"),
        QStringLiteral("?"),               QStringLiteral("Not used?"),
        QStringLiteral("Wall Barrier FX"), QStringLiteral("Invalid Taget FX?"),
        QStringLiteral("Drowned Hulk FX"), QStringLiteral("Credits FX"),
    };
    return captions;
}

const QStringList& formationMusicCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Not used?"), QStringLiteral("Not used?"),  QStringLiteral("Not used?"),
        QStringLiteral("?"),         QStringLiteral("?"),          QStringLiteral("?"),
        QStringLiteral("No fanfare"), QStringLiteral("No track change"),
    };
    return captions;
}

const QStringList& formationBattleCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Alternate Death"),        QStringLiteral("No reward"),
        QStringLiteral("Casts Void at start"),    QStringLiteral("Mirror Regent battle"),
        QStringLiteral("Unhides the Spore Host"), QStringLiteral("Boss Battle formation"),
        QStringLiteral("Denies Void (time)"),     QStringLiteral("Always back attack"),
    };
    return captions;
}

} // namespace vantor
