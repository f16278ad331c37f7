/*
 * Describes the five per-enemy rows (stats, loot, control, release, specialty) as record layouts,
 * and moves enemies between those ROM tables and EnemyRecord. Each row sits in its own table at
 * that table's base plus size × n. readEnemyRows reads one enemy's rows and decodeAllEnemies
 * slices whole tables, and both hand the rows to decodeEnemy, which fills one record through the
 * five layouts. encode writes the same layouts back at the same offsets, after first forcing byte
 * 30 of the stats row to the low byte of n. The caption lists name the eight bits of each flag
 * byte and are shared by the layouts and by enemyFlagGroups.
 */
#include "tables/enemy/enemy_record.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

// Each caption list holds eight names, one per bit of a flag byte, in the order captionList hands
// them to layoutFlagBytes. The element list is reused for immunity, absorb and weakness.
const EnemyFlagCaptions elementCaptions{"Fire", "Ice", "Lightning", "Poison", "Holy", "Earth", "Wind", "Water"};
const EnemyFlagCaptions statusImmunity1Captions{"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "Dead"};
// This list matches statusImmunity1Captions except for its last caption.
const EnemyFlagCaptions initialStatus1Captions{"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "(Always)"};
// Shared by Status Immunity 2 and Initial Status 2, as status3Captions is shared by the two
// status-3 bytes.
const EnemyFlagCaptions status2Captions{"Image(1)", "Image(2)", "Mute", "Berserk", "Charm", "Paralyze", "Sleep", "Aging"};
const EnemyFlagCaptions status3Captions{"Regen", "Invul", "Slow", "Haste", "Stop", "Shell", "Armor", "Wall"};
const EnemyFlagCaptions initialStatus4Captions{"Hidden", "N. Dead", "Singing", "Hp Leak", "Countdown", "Controlled", "F. Image", "Erased"};
const EnemyFlagCaptions cantEvadeCaptions{"Blue", "White", "Black", "Dimen", "Summon", "Song", "Aerial", "Physical"};
const EnemyFlagCaptions creatureTypeCaptions{"Undead", "A. Toad", "Creature", "Avis", "Dragon", "Heavy", "Desert", "Human"};
const EnemyFlagCaptions commandImmunityCaptions{"n/u?", "n/u?", "n/u?", "Catch", "Control", "n/u?", "n/u?", "Hp Scan"};
const EnemyFlagCaptions specialtyCaptions{"+50% Att", "HP Leak", "Charm", "Paralyze", "Blind", "Poison", "Aging", "Unavoid"};

// Converts the fixed caption strings as Latin-1, keeping their order so that each caption stays
// with its bit.
QStringList captionList(const EnemyFlagCaptions& captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QString::fromLatin1(caption);
    return list;
}

} // namespace

const RecordLayout<EnemyRecord>& enemyStatsLayout()
{
    using R = EnemyRecord;
    // Builds a flag-byte field from a caption list, so the thirteen flag bytes below need no
    // repeated conversion.
    const auto flags = [](const char* key, const char* label, int offset, quint8 R::*member,
                          const EnemyFlagCaptions& captions) {
        return layoutFlagBytes(key, label, offset, member, captionList(captions));
    };
    // Built once on the first call and returned by reference, so every caller shares one layout.
    // HP, MP, Exp and Gil take offsets 8, 10, 12 and 14, two bytes apart, and the single-byte
    // fields resume at 16 and run to 31.
    static const RecordLayout<R> layout{
        layoutNumber("speed", "Speed", 0, 0xFF, 255, &R::speed),
        layoutNumber("attack", "Attack", 1, 0xFF, 255, &R::attack),
        layoutNumber("attackMultiplier", "Attack Multiplier", 2, 0xFF, 255, &R::attackMultiplier),
        layoutNumber("evade", "Evade", 3, 0xFF, 255, &R::evade),
        layoutNumber("defense", "Defense", 4, 0xFF, 255, &R::defense),
        layoutNumber("magicPower", "Magic Power", 5, 0xFF, 255, &R::magicPower),
        layoutNumber("magicDefense", "Magic Defense", 6, 0xFF, 255, &R::magicDefense),
        layoutNumber("magicEvade", "Magic Evade", 7, 0xFF, 255, &R::magicEvade),
        layoutNumber("hp", "HP", 8, 0xFFFF, 0xFFFF, &R::hp, 2),
        layoutNumber("mp", "MP", 10, 0xFFFF, 0xFFFF, &R::mp, 2),
        layoutNumber("exp", "Exp", 12, 0xFFFF, 0xFFFF, &R::exp, 2),
        layoutNumber("gil", "Gil", 14, 0xFFFF, 0xFFFF, &R::gil, 2),
        layoutNumber("attackGfx", "Attack Index", 16, 0xFF, 255, &R::attackGfx).naming(&NameTables::attackGfxNames),
        flags("elementImmunity", "Elemental Immunity", 17, &R::elementImmunity, elementCaptions),
        flags("statusImmunity1", "Status Immunity 1", 18, &R::statusImmunity1, statusImmunity1Captions),
        flags("statusImmunity2", "Status Immunity 2", 19, &R::statusImmunity2, status2Captions),
        flags("statusImmunity3", "Status Immunity 3", 20, &R::statusImmunity3, status3Captions),
        flags("elementAbsorb", "Elemental Absorb", 21, &R::elementAbsorb, elementCaptions),
        flags("cantEvade", "Can't Evade", 22, &R::cantEvade, cantEvadeCaptions),
        flags("elementWeakness", "Elemental Weakness", 23, &R::elementWeakness, elementCaptions),
        flags("creatureType", "Creature Type", 24, &R::creatureType, creatureTypeCaptions),
        flags("commandImmunity", "Command Immunity", 25, &R::commandImmunity, commandImmunityCaptions),
        flags("initialStatus1", "Initial Status 1", 26, &R::initialStatus1, initialStatus1Captions),
        flags("initialStatus2", "Initial Status 2", 27, &R::initialStatus2, status2Captions),
        flags("initialStatus3", "Initial Status 3", 28, &R::initialStatus3, status3Captions),
        flags("initialStatus4", "Initial Status 4", 29, &R::initialStatus4, initialStatus4Captions),
        layoutNumber("enemyNumberLow", "Enemy Number (Low Byte)", 30, 0xFF, 255, &R::enemyNumberLow),
        layoutNumber("level", "Level", 31, 0xFF, 255, &R::level),
    };
    return layout;
}

const RecordLayout<EnemyRecord>& enemyLootLayout()
{
    using R = EnemyRecord;
    // Four bytes at offsets 0 to 3, each an item number shown through the item names.
    static const RecordLayout<R> layout{
        layoutNumber("rareSteal", "Rare Steal", 0, 0xFF, 255, &R::rareSteal).naming(&NameTables::itemNames),
        layoutNumber("commonSteal", "Common Steal", 1, 0xFF, 255, &R::commonSteal).naming(&NameTables::itemNames),
        layoutNumber("rareDrop", "Drop (Rare)", 2, 0xFF, 255, &R::rareDrop).naming(&NameTables::itemNames),
        layoutNumber("alwaysDrop", "Drop (Always)", 3, 0xFF, 255, &R::alwaysDrop).naming(&NameTables::itemNames),
    };
    return layout;
}

const RecordLayout<EnemyRecord>& enemyControlLayout()
{
    using R = EnemyRecord;
    static const RecordLayout<R> layout{
        layoutList("controlCommands", "Control", 0, 255, &R::controlCommands).naming(&NameTables::magicNames),
    };
    return layout;
}

const RecordLayout<EnemyRecord>& enemyReleaseLayout()
{
    using R = EnemyRecord;
    static const RecordLayout<R> layout{
        layoutNumber("releaseSpell", "Release", 0, 0xFF, 255, &R::releaseSpell).naming(&NameTables::magicNames),
    };
    return layout;
}

const RecordLayout<EnemyRecord>& enemySpecialtyLayout()
{
    using R = EnemyRecord;
    static const RecordLayout<R> layout{
        layoutFlagBytes("specialtyFlags", "Specialty", 0, &R::specialtyFlags, captionList(specialtyCaptions)),
        // Numbers past specialtyNames are shown and kept by the window as they are.
        layoutNumber("specialtyName", "Specialty Name", 1, 0xFF, 255, &R::specialtyName)
            .naming(&NameTables::specialtyNames),
    };
    return layout;
}

const std::array<EnemyFlagGroup, 13>& enemyFlagGroups()
{
    // The thirteen flag bytes of the stats row, offsets 17 to 29 in the same order, each with a
    // short tag and the captions its layout field uses.
    static const std::array<EnemyFlagGroup, 13> groups{{
        {&EnemyRecord::elementImmunity, "EI", &elementCaptions},
        {&EnemyRecord::statusImmunity1, "SI1", &statusImmunity1Captions},
        {&EnemyRecord::statusImmunity2, "SI2", &status2Captions},
        {&EnemyRecord::statusImmunity3, "SI3", &status3Captions},
        {&EnemyRecord::elementAbsorb, "EA", &elementCaptions},
        {&EnemyRecord::cantEvade, "CE", &cantEvadeCaptions},
        {&EnemyRecord::elementWeakness, "EW", &elementCaptions},
        {&EnemyRecord::creatureType, "CT", &creatureTypeCaptions},
        {&EnemyRecord::commandImmunity, "CI", &commandImmunityCaptions},
        {&EnemyRecord::initialStatus1, "IS1", &initialStatus1Captions},
        {&EnemyRecord::initialStatus2, "IS2", &status2Captions},
        {&EnemyRecord::initialStatus3, "IS3", &status3Captions},
        {&EnemyRecord::initialStatus4, "IS4", &initialStatus4Captions},
    }};
    return groups;
}

const EnemyFlagCaptions& specialtyFlagCaptions()
{
    // Gives other code the same specialty captions the specialty layout uses, without exposing the
    // file's other lists.
    return specialtyCaptions;
}

void checkEnemyNumber(int n)
{
    // Valid numbers are 0 to enemyCount - 1; anything else, negatives included, throws before any
    // read or write.
    if (n < 0 || n >= enemyCount)
        throw EditorError(QStringLiteral("There is no enemy number %1 (0..%2).").arg(n).arg(enemyCount - 1));
}

// Each check takes the end offset of a whole table, base + size × enemyCount, so a file too short
// for any enemy's row is refused before reading.
void requireEnemyTables(const RomFile& file)
{
    // The qint64 cast makes the product 64-bit before it is added to the base.
    requireTable(file, QStringLiteral("enemy stats table"), enemyStatsBase + qint64(enemyStatsSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy loot table"), enemyLootBase + qint64(enemyLootSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy control table"), enemyControlBase + qint64(enemyControlSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy release table"), enemyReleaseBase + qint64(enemyReleaseSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy specialty table"),
                 enemySpecialtyBase + qint64(enemySpecialtySize) * enemyCount);
}

// Checks the number and the table extents first, so readBytes is only reached for an enemy whose
// rows lie inside the file.
EnemyRows readEnemyRows(RomFile& file, int n)
{
    checkEnemyNumber(n);
    requireEnemyTables(file);
    EnemyRows rows;
    // Each row is its table's base plus size × n; for n = 3 the stats row starts at enemyStatsBase
    // + 3 × enemyStatsSize.
    rows.stats = file.readBytes(enemyStatsBase + enemyStatsSize * n, enemyStatsSize);
    rows.loot = file.readBytes(enemyLootBase + enemyLootSize * n, enemyLootSize);
    rows.control = file.readBytes(enemyControlBase + enemyControlSize * n, enemyControlSize);
    rows.release = file.readBytes(enemyReleaseBase + enemyReleaseSize * n, enemyReleaseSize);
    rows.specialty = file.readBytes(enemySpecialtyBase + enemySpecialtySize * n, enemySpecialtySize);
    return rows;
}

EnemyRecord decodeEnemy(const EnemyRows& rows)
{
    // A slice from a table shorter than expected comes back short, so a truncated table throws
    // here rather than decoding part of a row.
    if (rows.stats.size() != enemyStatsSize || rows.loot.size() != enemyLootSize
        || rows.control.size() != enemyControlSize || rows.release.size() != enemyReleaseSize
        || rows.specialty.size() != enemySpecialtySize)
        throw EditorError(QStringLiteral("An enemy row has the wrong size."));

    // All five layouts decode into the same record, so the order of these calls matters only if
    // two layouts name the same member.
    EnemyRecord r;
    decodeLayout(enemyStatsLayout(), rows.stats, r);
    decodeLayout(enemyLootLayout(), rows.loot, r);
    decodeLayout(enemyControlLayout(), rows.control, r);
    decodeLayout(enemyReleaseLayout(), rows.release, r);
    decodeLayout(enemySpecialtyLayout(), rows.specialty, r);
    return r;
}

EnemyRecord readEnemy(const RomSession& session, int n)
{
    // Opens its own file for this one read.
    RomFile file(session);
    return decodeEnemy(readEnemyRows(file, n));
}

std::vector<EnemyRecord> readAllEnemies(const RomSession& session)
{
    RomFile file(session);
    // Checks all five tables fit before decodeAllEnemies asks for them whole.
    requireEnemyTables(file);
    return decodeAllEnemies([&](qint64 base, qint64 size) { return file.readBytes(base, size); });
}

std::vector<EnemyRecord> decodeAllEnemies(const std::function<QByteArray(qint64 base, qint64 size)>& table)
{
    // Each table is fetched once as a whole, and enemyCount rows are then sliced from it, instead
    // of making five reads per enemy.
    const QByteArray stats = table(enemyStatsBase, qint64(enemyStatsSize) * enemyCount);
    const QByteArray loot = table(enemyLootBase, qint64(enemyLootSize) * enemyCount);
    const QByteArray control = table(enemyControlBase, qint64(enemyControlSize) * enemyCount);
    const QByteArray release = table(enemyReleaseBase, qint64(enemyReleaseSize) * enemyCount);
    const QByteArray specialty = table(enemySpecialtyBase, qint64(enemySpecialtySize) * enemyCount);

    std::vector<EnemyRecord> records;
    records.reserve(enemyCount);
    for (int n = 0; n < enemyCount; ++n) {
        // Enemy n's rows are the n-th size-long slice of each table, in the field order that
        // decodeEnemy expects.
        records.push_back(decodeEnemy({stats.mid(enemyStatsSize * n, enemyStatsSize),
                                       loot.mid(enemyLootSize * n, enemyLootSize),
                                       control.mid(enemyControlSize * n, enemyControlSize),
                                       release.mid(enemyReleaseSize * n, enemyReleaseSize),
                                       specialty.mid(enemySpecialtySize * n, enemySpecialtySize)}));
    }
    return records;
}

std::vector<EnemyRecord> EnemyRecord::decodeAll(const ImageBytes& image)
{
    // The same decoding as readAllEnemies, but sliced from an image already in memory. It makes no
    // table check of its own, and the row-size check in decodeEnemy catches short slices.
    return decodeAllEnemies([&](qint64 base, qint64 size) { return image.mid(base, size); });
}

void encode(const EnemyRecord& record, int n, WriteBatch& batch)
{
    // Throws for a bad n before anything is queued, so the batch is never left half-written by
    // this call.
    checkEnemyNumber(n);
    // Byte 30 is the low byte of the enemy's own number: a save puts it right whatever was
    // loaded, so it is not the record's to choose.
    EnemyRecord written = record;
    // The low byte of n, so enemy 5 stores 5 whatever value the record carried in.
    written.enemyNumberLow = quint8(n % 256);
    // Each layout writes at the same base + size × n offset that decoding reads from, so a decode
    // followed by an encode touches only the bytes the layouts cover.
    encodeLayout(enemyStatsLayout(), written, enemyStatsBase + enemyStatsSize * n, batch);
    encodeLayout(enemyLootLayout(), written, enemyLootBase + enemyLootSize * n, batch);
    encodeLayout(enemyControlLayout(), written, enemyControlBase + enemyControlSize * n, batch);
    encodeLayout(enemyReleaseLayout(), written, enemyReleaseBase + enemyReleaseSize * n, batch);
    encodeLayout(enemySpecialtyLayout(), written, enemySpecialtyBase + enemySpecialtySize * n, batch);
}

int magicMultiplier(int magicPower, int level)
{
    // Integer division truncates. With magic power 20 and level 30, 600 / 256 = 2, plus 4 gives 6,
    // and any power or level of 0 gives 4.
    return magicPower * level / 256 + 4;
}

} // namespace vantor
