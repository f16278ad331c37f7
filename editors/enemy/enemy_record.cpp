/*
 * Moves one enemy between five per-enemy tables in the image and an EnemyRecord. readEnemyRows
 * checks the number and that every table fits in the file, then cuts enemy n's row out of each;
 * decodeEnemy checks the row sizes and unpacks them field by field. encodeEnemy queues the same
 * layout as byte writes on a WriteBatch. The thirteen flag bytes at stats offsets 17 to 29 go
 * through enemyFlagGroups in both directions, so that array's order fixes which field lands in
 * which byte; readAllEnemies fetches each table once and lets decodeAllEnemies slice it per enemy.
 */
#include "editors/enemy/enemy_record.h"

#include "core/conversions.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"

namespace vantor {

namespace {

// Eight captions per flag byte, entry k naming bit k; the form turns each entry into the checkbox
// for that bit.
const EnemyFlagCaptions elementCaptions{"Fire", "Ice", "Lightning", "Poison", "Holy", "Earth", "Wind", "Water"};
const EnemyFlagCaptions statusImmunity1Captions{"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "Dead"};
const EnemyFlagCaptions initialStatus1Captions{"Darkness", "Zombie", "Poison", "Float", "Mini", "Toad", "Petrify", "(Always)"};
const EnemyFlagCaptions status2Captions{"Image(1)", "Image(2)", "Mute", "Berserk", "Charm", "Paralyze", "Sleep", "Aging"};
const EnemyFlagCaptions status3Captions{"Regen", "Invul", "Slow", "Haste", "Stop", "Shell", "Armor", "Wall"};
const EnemyFlagCaptions initialStatus4Captions{"Hidden", "N. Dead", "Singing", "Hp Leak", "Countdown", "Controlled", "F. Image", "Erased"};
const EnemyFlagCaptions cantEvadeCaptions{"Blue", "White", "Black", "Dimen", "Summon", "Song", "Aerial", "Physical"};
const EnemyFlagCaptions creatureTypeCaptions{"Undead", "A. Toad", "Creature", "Avis", "Dragon", "Heavy", "Desert", "Human"};
const EnemyFlagCaptions commandImmunityCaptions{"n/u?", "n/u?", "n/u?", "Catch", "Control", "n/u?", "n/u?", "Hp Scan"};
const EnemyFlagCaptions specialtyCaptions{"+50% Att", "HP Leak", "Charm", "Paralyze", "Blind", "Poison", "Aging", "Unavoid"};

// QByteArray holds char, which may be signed; the cast keeps a byte of 0x80 or more from
// sign-extending when it is widened or shifted.
quint8 at(const QByteArray& bytes, int index)
{
    return quint8(bytes.at(index));
}

// Little-endian word: low byte at index, high byte at index + 1, so bytes 0x34 then 0x12 give
// 0x1234.
quint16 wordAt(const QByteArray& bytes, int index)
{
    return quint16(at(bytes, index) | (at(bytes, index + 1) << 8));
}

} // namespace

// Group g lives in stats byte 17 + g; decodeEnemy, encodeEnemy and the form's flag boxes all walk
// this array by index, so reordering it moves fields to other bytes. The static array is built
// once, on the first call.
const std::array<EnemyFlagGroup, 13>& enemyFlagGroups()
{
    static const std::array<EnemyFlagGroup, 13> groups{{
        {&EnemyRecord::elementImmunity, "EI", &elementCaptions, "elementImmunity"},
        {&EnemyRecord::statusImmunity1, "SI1", &statusImmunity1Captions, "statusImmunity1"},
        {&EnemyRecord::statusImmunity2, "SI2", &status2Captions, "statusImmunity2"},
        {&EnemyRecord::statusImmunity3, "SI3", &status3Captions, "statusImmunity3"},
        {&EnemyRecord::elementAbsorb, "EA", &elementCaptions, "elementAbsorb"},
        {&EnemyRecord::cantEvade, "CE", &cantEvadeCaptions, "cantEvade"},
        {&EnemyRecord::elementWeakness, "EW", &elementCaptions, "elementWeakness"},
        {&EnemyRecord::creatureType, "CT", &creatureTypeCaptions, "creatureType"},
        {&EnemyRecord::commandImmunity, "CI", &commandImmunityCaptions, "commandImmunity"},
        {&EnemyRecord::initialStatus1, "IS1", &initialStatus1Captions, "initialStatus1"},
        {&EnemyRecord::initialStatus2, "IS2", &status2Captions, "initialStatus2"},
        {&EnemyRecord::initialStatus3, "IS3", &status3Captions, "initialStatus3"},
        {&EnemyRecord::initialStatus4, "IS4", &initialStatus4Captions, "initialStatus4"},
    }};
    return groups;
}

const EnemyFlagCaptions& specialtyFlagCaptions()
{
    return specialtyCaptions;
}

// Valid numbers are 0..enemyCount - 1; anything else throws before an offset is computed from it.
void checkEnemyNumber(int n)
{
    if (n < 0 || n >= enemyCount)
        throw EditorError(QStringLiteral("There is no enemy number %1 (0..%2).").arg(n).arg(enemyCount - 1));
}

// Each end is base plus row size times enemyCount, formed in qint64 so the product is not computed
// in int.
void requireEnemyTables(const RomFile& file)
{
    requireTable(file, QStringLiteral("enemy stats table"), enemyStatsBase + qint64(enemyStatsSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy loot table"), enemyLootBase + qint64(enemyLootSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy control table"), enemyControlBase + qint64(enemyControlSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy release table"), enemyReleaseBase + qint64(enemyReleaseSize) * enemyCount);
    requireTable(file, QStringLiteral("enemy specialty table"),
                 enemySpecialtyBase + qint64(enemySpecialtySize) * enemyCount);
}

// Both checks run before the first read, so a bad number or a short file throws before anything is
// read.
EnemyRows readEnemyRows(RomFile& file, int n)
{
    checkEnemyNumber(n);
    requireEnemyTables(file);
    EnemyRows rows;
    rows.stats = file.readBytes(enemyStatsBase + enemyStatsSize * n, enemyStatsSize);
    rows.loot = file.readBytes(enemyLootBase + enemyLootSize * n, enemyLootSize);
    rows.control = file.readBytes(enemyControlBase + enemyControlSize * n, enemyControlSize);
    rows.release = file.readBytes(enemyReleaseBase + enemyReleaseSize * n, enemyReleaseSize);
    rows.specialty = file.readBytes(enemySpecialtyBase + enemySpecialtySize * n, enemySpecialtySize);
    return rows;
}

EnemyRecord decodeEnemy(const EnemyRows& rows)
{
    // The decode below reads fixed offsets up to each row's end, so a row of any other size is
    // refused as a whole instead of being read past.
    if (rows.stats.size() != enemyStatsSize || rows.loot.size() != enemyLootSize
        || rows.control.size() != enemyControlSize || rows.release.size() != enemyReleaseSize
        || rows.specialty.size() != enemySpecialtySize)
        throw EditorError(QStringLiteral("An enemy row has the wrong size."));

    EnemyRecord r;
    const QByteArray& s = rows.stats;
    r.speed = at(s, 0);
    r.attack = at(s, 1);
    r.attackMultiplier = at(s, 2);
    r.evade = at(s, 3);
    r.defense = at(s, 4);
    r.magicPower = at(s, 5);
    r.magicDefense = at(s, 6);
    r.magicEvade = at(s, 7);
    r.hp = wordAt(s, 8);
    r.mp = wordAt(s, 10);
    r.exp = wordAt(s, 12);
    r.gil = wordAt(s, 14);
    r.attackGfx = at(s, 16);
    // Stats bytes 17 to 29 fill the thirteen flag fields through their member pointers.
    const auto& groups = enemyFlagGroups();
    for (int g = 0; g < int(groups.size()); ++g)
        r.*(groups[g].field) = at(s, 17 + g);
    // Read as stored; encodeEnemy does not write this field back but writes n % 256 into byte 30.
    r.enemyNumberLow = at(s, 30);
    r.level = at(s, 31);

    r.rareSteal = at(rows.loot, 0);
    r.commonSteal = at(rows.loot, 1);
    r.rareDrop = at(rows.loot, 2);
    r.alwaysDrop = at(rows.loot, 3);
    for (int k = 0; k < 4; ++k)
        r.controlCommands[k] = at(rows.control, k);
    r.releaseSpell = at(rows.release, 0);
    r.specialtyFlags = at(rows.specialty, 0);
    r.specialtyName = at(rows.specialty, 1);
    return r;
}

// Opens its own RomFile on the session for this single read.
EnemyRecord readEnemy(const RomSession& session, int n)
{
    RomFile file(session);
    return decodeEnemy(readEnemyRows(file, n));
}

// The table check runs here because decodeAllEnemies checks nothing about the file; the lambda
// only forwards each request to readBytes.
std::vector<EnemyRecord> readAllEnemies(const RomSession& session)
{
    RomFile file(session);
    requireEnemyTables(file);
    return decodeAllEnemies([&](qint64 base, qint64 size) { return file.readBytes(base, size); });
}

// Each table is requested once as a whole and sliced per enemy with mid, so enemy 3's stats row
// starts at 3 * enemyStatsSize. A table that comes back short yields short or empty slices, and
// decodeEnemy throws at the first enemy affected.
std::vector<EnemyRecord> decodeAllEnemies(const std::function<QByteArray(qint64 base, qint64 size)>& table)
{
    const QByteArray stats = table(enemyStatsBase, qint64(enemyStatsSize) * enemyCount);
    const QByteArray loot = table(enemyLootBase, qint64(enemyLootSize) * enemyCount);
    const QByteArray control = table(enemyControlBase, qint64(enemyControlSize) * enemyCount);
    const QByteArray release = table(enemyReleaseBase, qint64(enemyReleaseSize) * enemyCount);
    const QByteArray specialty = table(enemySpecialtyBase, qint64(enemySpecialtySize) * enemyCount);

    std::vector<EnemyRecord> records;
    // Exactly enemyCount records are pushed, one per pass.
    records.reserve(enemyCount);
    for (int n = 0; n < enemyCount; ++n) {
        records.push_back(decodeEnemy({stats.mid(enemyStatsSize * n, enemyStatsSize),
                                       loot.mid(enemyLootSize * n, enemyLootSize),
                                       control.mid(enemyControlSize * n, enemyControlSize),
                                       release.mid(enemyReleaseSize * n, enemyReleaseSize),
                                       specialty.mid(enemySpecialtySize * n, enemySpecialtySize)}));
    }
    return records;
}

// Only queues writes on the batch; nothing reaches the file here. The offsets mirror decodeEnemy
// field for field.
void encodeEnemy(const EnemyRecord& r, int n, WriteBatch& batch)
{
    checkEnemyNumber(n);
    const qint64 stats = enemyStatsBase + enemyStatsSize * n;
    const quint8 bytes0to7[] = {r.speed, r.attack, r.attackMultiplier, r.evade,
                                r.defense, r.magicPower, r.magicDefense, r.magicEvade};
    for (int i = 0; i < 8; ++i)
        batch.writeByte(stats + i, bytes0to7[i]);
    // Each word goes through WriteWord with the caption its messages use.
    WriteWord(batch, stats + 8, qint64(r.hp), QStringLiteral("HP"));
    WriteWord(batch, stats + 10, qint64(r.mp), QStringLiteral("MP"));
    WriteWord(batch, stats + 12, qint64(r.exp), QStringLiteral("Exp"));
    WriteWord(batch, stats + 14, qint64(r.gil), QStringLiteral("Gil"));
    batch.writeByte(stats + 16, r.attackGfx);
    const auto& groups = enemyFlagGroups();
    for (int g = 0; g < int(groups.size()); ++g)
        batch.writeByte(stats + 17 + g, r.*(groups[g].field));
    // The enemy's number is written, not r.enemyNumberLow; n % 256 keeps its low byte, so 257
    // would store 1.
    batch.writeByte(stats + 30, quint8(n % 256));
    batch.writeByte(stats + 31, r.level);

    const qint64 loot = enemyLootBase + enemyLootSize * n;
    batch.writeByte(loot + 0, r.rareSteal);
    batch.writeByte(loot + 1, r.commonSteal);
    batch.writeByte(loot + 2, r.rareDrop);
    batch.writeByte(loot + 3, r.alwaysDrop);
    const qint64 control = enemyControlBase + enemyControlSize * n;
    for (int k = 0; k < 4; ++k)
        batch.writeByte(control + k, r.controlCommands[k]);
    batch.writeByte(enemyReleaseBase + enemyReleaseSize * n, r.releaseSpell);
    const qint64 specialty = enemySpecialtyBase + enemySpecialtySize * n;
    batch.writeByte(specialty, r.specialtyFlags);
    batch.writeByte(specialty + 1, r.specialtyName);
}

// Integer division truncates: magic power 10 at level 30 gives 300 / 256 = 1, plus 4 = 5.
// encodeEnemy writes no such field; the form only shows it.
int magicMultiplier(int magicPower, int level)
{
    return magicPower * level / 256 + 4;
}

} // namespace vantor
