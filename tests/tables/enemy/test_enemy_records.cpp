/*
 * Checks the enemy record tables and their reports with Qt Test. Byte rows are decoded into an
 * EnemyRecord, encoded back into a WriteBatch, and compared write by write against ROM offsets and
 * the original bytes. Report slots render records with enemyReportBlock and pick lines by prefix.
 * The AI slots feed raw script areas to scanAiScripts, or a TestRom session to buildAiScriptIndex
 * and enemyAiReport, and check entries, lengths and the cut script. Helpers in the anonymous
 * namespace build zeroed rows and hex bytes, so each slot sets only the bytes it checks, and each
 * *_data slot supplies rows to the slot of the same name.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_ai_report.h"
#include "tables/enemy/enemy_record.h"
#include "tables/enemy/enemy_report.h"
#include "support/test_rom.h"

#include <QFile>
#include <QtTest>
#include <functional>

using namespace vantor;

namespace {

// Zero-fills all five rows at their table sizes, so a decode sees zero in every field the caller
// does not set.
EnemyRows blankRows()
{
    return {QByteArray(enemyStatsSize, '\0'), QByteArray(enemyLootSize, '\0'), QByteArray(enemyControlSize, '\0'),
            QByteArray(enemyReleaseSize, '\0'), QByteArray(enemySpecialtySize, '\0')};
}

// The captions of the set bits of one flag byte.
QStringList checkedCaptions(const EnemyRecord& record, int statsByte)
{
    // Flag groups begin at stats byte 17, so statsByte must be 17 or more. Group 0 is element
    // immunity, which the decode slot reads from byte 17, and group 12 is byte 29.
    const EnemyFlagGroup& group = enemyFlagGroups()[statsByte - 17];
    QStringList captions;
    for (int bit = 0; bit < 8; ++bit) {
        // Reads the group's byte through its member pointer and tests the bits from 0 upward, so
        // captions come out low bit first: 0x81 gives the caption of bit 0, then the caption of
        // bit 7.
        if ((record.*(group.field) >> bit) & 1)
            captions << QLatin1String((*group.captions)[bit]);
    }
    return captions;
}

// Returns the first line of enemy n's block that starts with prefix. The "<no line>" fallback
// turns a missing line into a readable QCOMPARE mismatch.
QString reportLine(const EnemyRecord& record, const QString& prefix, int n = 0)
{
    for (const QString& line : enemyReportBlock(record, n)) {
        if (line.startsWith(prefix))
            return line;
    }
    return QStringLiteral("<no line>");
}

// Drops the spaces before decoding, so "C6 3D" becomes the two bytes 0xC6 and 0x3D.
QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

// The slots fall into three groups: record decoding and encoding, the text report of one enemy,
// and the AI script scan and its report.
class TestEnemyRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryFieldFromItsByte();
    void savesHpLowByteFirst();
    void magicMultiplier_data();
    void magicMultiplier();
    void flagCaptionsFollowTheirByte();
    void byte30IsTheEnemyNumberModulo256_data();
    void byte30IsTheEnemyNumberModulo256();
    void lastEnemyWritesItsOwnOffsetsInOrder();
    void unchangedRoundTripWritesBackEveryByteButByte30();
    void refusesEnemyNumbersOutsideTheTable();
    void aShortFileNamesTheTableThatDoesNotFit_data();
    void aShortFileNamesTheTableThatDoesNotFit();

    void reportFlagLists_data();
    void reportFlagLists();
    void reportAttackIndexAndSpecialty();
    void reportBlockShape();

    void aiScan_data();
    void aiScan();
    void aiScanStopsWhereAStartLeavesTheArea();
    void aiScanStopsAtTheEndOfAShortImage();
    void aiScanStopsAtTheWeaponTable_data();
    void aiScanStopsAtTheWeaponTable();
    void aiReportMarksTheCutScript();
    void aiScanOfTheDemoFillsEntries2To369();
    void aiEnemyToScript_data();
    void aiEnemyToScript();
    void aiScriptLinesArePaddedHex();
    void aiReportSkipsEachScriptsFirstByte();
};

void TestEnemyRecords::decodesEveryFieldFromItsByte()
{
    EnemyRows rows = blankRows();
    // Stats byte i holds i + 1, so each field's value names the byte it came from: speed 1 is byte
    // 0, level 32 is byte 31, and hp 0x0A09 joins bytes 8 and 9, low byte first.
    for (int i = 0; i < enemyStatsSize; ++i)
        rows.stats[i] = char(i + 1);
    rows.loot = hexBytes("E1 E2 E3 E4");
    rows.control = hexBytes("A1 A2 A3 A4");
    rows.release = hexBytes("B5");
    rows.specialty = hexBytes("C6 3D");
    const EnemyRecord r = decodeEnemy(rows);

    QCOMPARE(r.speed, 1);
    QCOMPARE(r.magicEvade, 8);
    QCOMPARE(r.hp, 0x0A09);
    QCOMPARE(r.mp, 0x0C0B);
    QCOMPARE(r.exp, 0x0E0D);
    QCOMPARE(r.gil, 0x100F);
    QCOMPARE(r.attackGfx, 17);
    QCOMPARE(r.elementImmunity, 18);
    QCOMPARE(r.cantEvade, 23);
    QCOMPARE(r.creatureType, 25);
    QCOMPARE(r.initialStatus4, 30);
    QCOMPARE(r.enemyNumberLow, 31);
    QCOMPARE(r.level, 32);
    QCOMPARE(r.rareSteal, 0xE1);
    QCOMPARE(r.commonSteal, 0xE2);
    QCOMPARE(r.rareDrop, 0xE3);
    QCOMPARE(r.alwaysDrop, 0xE4);
    QCOMPARE(r.controlCommands, (std::array<quint8, 4>{0xA1, 0xA2, 0xA3, 0xA4}));
    QCOMPARE(r.releaseSpell, 0xB5);
    QCOMPARE(r.specialtyFlags, 0xC6);
    QCOMPARE(r.specialtyName, 0x3D);

    // Encoding the decoded record gives the same bytes back (byte 30 aside: enemy 31 keeps 31).
    WriteBatch batch;
    // Byte 30 is written as the enemy number mod 256, and stats byte 30 holds 31 here, so encoding
    // as enemy 31 keeps every written value equal to its source byte.
    encode(r, 31, batch);
    QByteArray written;
    for (const WriteBatch::Write& w : batch.writes())
        written += char(w.value);
    // Joining the written values in batch order checks both count and order: stats, then loot,
    // control, release and specialty, the same order as the rows are joined here.
    QCOMPARE(written, rows.stats + rows.loot + rows.control + rows.release + rows.specialty);
}

void TestEnemyRecords::savesHpLowByteFirst()
{
    EnemyRows rows = blankRows();
    rows.stats[8] = char(0x10);
    rows.stats[9] = char(0x27);
    const EnemyRecord r = decodeEnemy(rows);
    QCOMPARE(r.hp, 10000);

    WriteBatch batch;
    // Enemy 0's stats start at 0x100000, so hp sits at 0x100008 and 0x100009; 10000 is 0x2710,
    // stored as 0x10 then 0x27.
    encode(r, 0, batch);
    QCOMPARE(batch.writes()[8], (WriteBatch::Write{0x100008, 0x10}));
    QCOMPARE(batch.writes()[9], (WriteBatch::Write{0x100009, 0x27}));
}

void TestEnemyRecords::magicMultiplier_data()
{
    QTest::addColumn<int>("magicPower");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("expected");
    // Every expected value fits (power × level) / 256 rounded down, plus 4: 10 × 99 = 990 gives 3
    // + 4 = 7, 128 × 2 = 256 gives exactly 1 + 4 = 5, and 255 × 1 gives 0 + 4 = 4.
    QTest::newRow("level 99, power 10") << 10 << 99 << 7;
    QTest::newRow("level 0") << 200 << 0 << 4;
    QTest::newRow("both 255") << 255 << 255 << 258;
    QTest::newRow("just below a step") << 255 << 1 << 4;
    QTest::newRow("exactly a step") << 128 << 2 << 5;
}

void TestEnemyRecords::magicMultiplier()
{
    QFETCH(int, magicPower);
    QFETCH(int, level);
    QFETCH(int, expected);
    QCOMPARE(vantor::magicMultiplier(magicPower, level), expected);
}

void TestEnemyRecords::flagCaptionsFollowTheirByte()
{
    EnemyRows rows = blankRows();
    // 0x81 sets bits 0 and 7 of byte 17, and 0x98 sets bits 3, 4 and 7 of byte 25; the expected
    // captions list them low bit first.
    rows.stats[17] = char(0x81);
    rows.stats[18] = char(0x80);
    rows.stats[26] = char(0x80);
    rows.stats[25] = char(0x98);
    const EnemyRecord r = decodeEnemy(rows);
    QCOMPARE(checkedCaptions(r, 17), (QStringList{"Fire", "Water"}));
    QCOMPARE(checkedCaptions(r, 18), QStringList{"Dead"});
    QCOMPARE(checkedCaptions(r, 26), QStringList{"(Always)"});
    QCOMPARE(checkedCaptions(r, 25), (QStringList{"Catch", "Control", "Hp Scan"}));
    // Group 0 belongs to byte 17 and group 12 to byte 29, so these two suffixes pin both ends of
    // the index mapping used by checkedCaptions.
    QCOMPARE(QLatin1String(enemyFlagGroups()[0].suffix), QLatin1String("EI"));
    QCOMPARE(QLatin1String(enemyFlagGroups()[12].suffix), QLatin1String("IS4"));
}

void TestEnemyRecords::byte30IsTheEnemyNumberModulo256_data()
{
    QTest::addColumn<int>("enemy");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    // The stored value never matters: 300 mod 256 is 44, and enemy 256 wraps to 0.
    QTest::newRow("enemy 300") << 300 << 0x99 << 44;
    QTest::newRow("enemy 5") << 5 << 0xFF << 5;
    QTest::newRow("enemy 256") << 256 << 0 << 0;
}

void TestEnemyRecords::byte30IsTheEnemyNumberModulo256()
{
    QFETCH(int, enemy);
    QFETCH(int, stored);
    QFETCH(int, expected);
    EnemyRecord record;
    record.enemyNumberLow = quint8(stored);
    WriteBatch batch;
    encode(record, enemy, batch);
    // Each enemy owns 32 stats bytes from 0x100000, and byte 30 of those holds the low byte of the
    // enemy number.
    const qint64 offset = 0x100000 + 32 * enemy + 30;
    const auto& writes = batch.writes();
    // Only the byte-30 write is looked up, so the check does not depend on where that write falls
    // in the batch.
    const auto found = std::find_if(writes.begin(), writes.end(),
                                    [&](const WriteBatch::Write& w) { return w.romOffset == offset; });
    QVERIFY(found != writes.end());
    QCOMPARE(found->value, quint8(expected));
}

void TestEnemyRecords::lastEnemyWritesItsOwnOffsetsInOrder()
{
    WriteBatch batch;
    // 367 is the highest number encode accepts. Stats land at 0x100000 + 32 × 367 = 0x102DE0, and
    // the loot, control, release and specialty bases 0x105000, 0x105600, 0x108600 and 0x109900,
    // plus 4, 4, 1 and 2 bytes per enemy, give the remaining offsets.
    encode(EnemyRecord{}, 367, batch);
    std::vector<qint64> expected;
    for (qint64 offset = 0x102DE0; offset <= 0x102DFF; ++offset)
        expected.push_back(offset);
    // Four loot bytes come first, then the four control-command bytes.
    for (qint64 first : {0x1055BC, 0x105BBC})
        for (int k = 0; k < 4; ++k)
            expected.push_back(first + k);
    expected.push_back(0x10876F);
    expected.push_back(0x109BDE);
    expected.push_back(0x109BDF);
    std::vector<qint64> offsets;
    for (const WriteBatch::Write& w : batch.writes())
        offsets.push_back(w.romOffset);
    QCOMPARE(offsets, expected);
}

void TestEnemyRecords::unchangedRoundTripWritesBackEveryByteButByte30()
{
    test::TestRom rom;
    rom.setByte(0x100000 + 32 * 300 + 30, 0x99);  // a stale number the save must mend
    rom.setByte(0x109900 + 2 * 7 + 1, 200);       // a specialty number with no name row
    // The image is copied before any read, so each write is compared with the file's original byte
    // at its ROM offset.
    const QByteArray image = rom.bytes();
    const std::vector<EnemyRecord> all = readAllEnemies(rom.session());
    QCOMPARE(int(all.size()), enemyCount);
    int differences = 0;
    for (int n = 0; n < enemyCount; ++n) {
        // The single-enemy read must agree with the bulk read for every enemy.
        QCOMPARE(readEnemy(rom.session(), n), all[n]);
        WriteBatch batch;
        encode(all[n], n, batch);
        // Each enemy yields 43 writes: 32 stats, 4 loot, 4 control, 1 release and 2 specialty
        // bytes.
        QCOMPARE(int(batch.writes().size()), 43);
        for (const WriteBatch::Write& w : batch.writes()) {
            const quint8 before = quint8(image[w.romOffset]);
            // Byte 30 alone is rewritten from the enemy number. Every other write must reproduce
            // the file byte, including enemy 7's specialty number 200, which has no name row.
            if (w.romOffset == 0x100000 + 32 * n + 30)
                QCOMPARE(w.value, quint8(n % 256));
            else
                QCOMPARE(w.value, before);
            // Only enemy 300's stale 0x99 differs from what encode writes there, 300 mod 256 = 44.
            differences += w.value != before;
        }
    }
    QCOMPARE(differences, 1);  // enemy 300's byte 30 alone
}

void TestEnemyRecords::refusesEnemyNumbersOutsideTheTable()
{
    WriteBatch batch;
    // 368 and -1 both fall outside the table's range of 0 to 367.
    QVERIFY_THROWS_EXCEPTION(EditorError, encode(EnemyRecord{}, 368, batch));
    QVERIFY_THROWS_EXCEPTION(EditorError, encode(EnemyRecord{}, -1, batch));
    // The batch stays empty after both refusals, so the range check happens before any write is
    // queued.
    QVERIFY(batch.isEmpty());
}

void TestEnemyRecords::reportFlagLists_data()
{
    QTest::addColumn<int>("statsByte");
    QTest::addColumn<QByteArray>("values");  // from statsByte on
    QTest::addColumn<QString>("line");
    // These rows show flags joined by ", ", with a trailing ", " unless the last listed flag is
    // the final bit of the group's last byte. Creature 0x81 ends at Human (bit 7); 0x11 ends after
    // Dragon, with a comma.
    QTest::newRow("no creature type") << 24 << hexBytes("00") << "Creature Type: ";
    QTest::newRow("creature 0x11 ends in a comma") << 24 << hexBytes("11") << "Creature Type: Undead, Dragon, ";
    QTest::newRow("creature 0x81 ends at Human") << 24 << hexBytes("81") << "Creature Type: Undead, Human";
    // Status immunity covers bytes 18 to 20: 80 00 01 sets Dead (byte 18, bit 7) and Regen (byte
    // 20, bit 0).
    QTest::newRow("status immunity spans three bytes")
        << 18 << hexBytes("80 00 01") << "Status Immunity: Dead, Regen, ";
    QTest::newRow("status immunity ends at Wall") << 18 << hexBytes("01 00 80") << "Status Immunity: Darkness, Wall";
    // Initial status covers bytes 26 to 29. Erased is bit 7 of byte 29, so no comma follows it.
    QTest::newRow("initial status spans four bytes")
        << 26 << hexBytes("80 01 00 80") << "Initial Status: (Always), Image(1), Erased";
    QTest::newRow("command immunity") << 25 << hexBytes("18") << "Command Immunity: Catch, Control, ";
    QTest::newRow("weakness") << 23 << hexBytes("FF") << "Elemental Weakness: Fire, Ice, Lightning, Poison, Holy, Earth, Wind, Water";
    QTest::newRow("absorb") << 21 << hexBytes("04") << "Elemental Absorb: Lightning, ";
    QTest::newRow("can't evade") << 22 << hexBytes("80") << "Can't Evade: Physical";
}

void TestEnemyRecords::reportFlagLists()
{
    QFETCH(int, statsByte);
    QFETCH(QByteArray, values);
    QFETCH(QString, line);
    EnemyRows rows = blankRows();
    // Writes the values from statsByte onward, so a group that spans several bytes receives all of
    // them.
    rows.stats.replace(statsByte, values.size(), values);
    // Uses the expected line's text up to and including the colon as the prefix, e.g. "Creature
    // Type:".
    const QString prefix = line.left(line.indexOf(QLatin1Char(':')) + 1);
    QCOMPARE(reportLine(decodeEnemy(rows), prefix), line);
}

void TestEnemyRecords::reportAttackIndexAndSpecialty()
{
    const NameTables& names = NameTables::instance();
    EnemyRecord r;
    r.attackGfx = 31;
    r.specialtyFlags = 0x81;
    r.specialtyName = 63;
    // The attack index is shown in hex without padding: 31 becomes #1F, and 0 becomes #0.
    QCOMPARE(reportLine(r, "Attack Index:"), "Attack Index: (#1F) " + names.attackGfxNames()[31]);
    QCOMPARE(reportLine(r, "      Name:"), "      Name: " + names.specialtyNames()[63]);
    QCOMPARE(reportLine(r, "    Effect:"), QStringLiteral("    Effect: +50% Att, Unavoid"));
    r.attackGfx = 0;
    r.specialtyName = 70;  // past the table: the number is shown, as the selector shows it
    QCOMPARE(reportLine(r, "Attack Index:"), "Attack Index: (#0) " + names.attackGfxNames()[0]);
    QCOMPARE(reportLine(r, "      Name:"), QStringLiteral("      Name: 70 (no name)"));
    // Number 63 has a name row and 64 does not; a number without a name row is shown as itself
    // followed by "(no name)".
    QCOMPARE(specialtyEntryText(64), QStringLiteral("64 (no name)"));
}

void TestEnemyRecords::reportBlockShape()
{
    const NameTables& names = NameTables::instance();
    EnemyRecord r;
    r.level = 99;
    r.magicPower = 10;
    r.hp = 10000;
    r.magicEvade = 12;
    r.magicDefense = 34;
    r.controlCommands = {1, 2, 3, 4};
    r.alwaysDrop = 5;
    r.rareDrop = 6;
    r.commonSteal = 7;
    r.rareSteal = 8;
    r.releaseSpell = 9;
    // The block is built for enemy 300, so the name line uses monster name 300.
    const QStringList block = enemyReportBlock(r, 300);
    // The block has 46 lines: a blank first line, the fields, and a closing rule of 80 dashes.
    QCOMPARE(block.size(), 46);
    QCOMPARE(block[0], QString());
    QCOMPARE(block[1], "Name: " + names.monsterNames()[300]);
    QCOMPARE(block[2], QStringLiteral("Level: 99"));
    QCOMPARE(block[5], QStringLiteral("Hp: 10000"));
    // Magic Mult is derived, not stored: power 10 at level 99 gives 7, matching the
    // magicMultiplier row.
    QCOMPARE(block[13], QStringLiteral("Magic Mult: 7"));
    QCOMPARE(block[14], QStringLiteral("Magic Evade%: 12"));
    QCOMPARE(block[15], QStringLiteral("Magic Defense: 34"));
    QCOMPARE(block[19], QStringLiteral("Control:"));
    // The four control commands are shown as magic names, one per line, right after the "Control:"
    // heading.
    QCOMPARE(block.mid(20, 4), (QStringList{names.magicNames()[1], names.magicNames()[2], names.magicNames()[3],
                                            names.magicNames()[4]}));
    QCOMPARE(block[25], "Drop (Always): " + names.itemNames()[5]);
    QCOMPARE(block[26], "Drop (Rare)  : " + names.itemNames()[6]);
    QCOMPARE(block[28], "Steal (Common): " + names.itemNames()[7]);
    QCOMPARE(block[29], "Steal (Rare)  : " + names.itemNames()[8]);
    QCOMPARE(block[31], "Release: " + names.magicNames()[9]);
    QCOMPARE(block[42], QStringLiteral("Specialty Properties:"));
    QCOMPARE(block[45], QString(80, QLatin1Char('-')));
}

void TestEnemyRecords::aiScan_data()
{
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<int>("script1Length");
    // Each area is followed by 0x4000 FF bytes, so the scan never reaches the end of the image. In
    // the first row, script 1 is 12 34 FF 56 FF, which ends at its second terminator and has
    // length 5.
    QTest::newRow("two terminators") << hexBytes("12 34 FF 56 FF 78 FF FF") << 5;
    QTest::newRow("terminator right after the first byte") << hexBytes("12 FF FF 9A FF 00 FF") << 2;
    // The leading FF is the script's first byte and is passed over, so the terminators that count
    // are at 3 and 5, giving length 6.
    QTest::newRow("a leading FF is not examined") << hexBytes("FF 34 56 FF 78 FF 00 FF FF") << 6;
}

void TestEnemyRecords::aiScan()
{
    QFETCH(QByteArray, area);
    QFETCH(int, script1Length);
    // entry(k) is the absolute start of script k, and script 1 starts at the area start.
    const AiScriptIndex index = scanAiScripts(area + QByteArray(0x4000, char(0xFF)));
    QCOMPARE(index.entry(1), aiScriptAreaStart);
    QCOMPARE(index.entry(2), aiScriptAreaStart + script1Length);
    QCOMPARE(index.scriptLength(1), script1Length);
}

void TestEnemyRecords::aiScanStopsWhereAStartLeavesTheArea()
{
    // 40-byte scripts: the start of script 272 lies past 0x10C938; it is still recorded, and
    // nothing after it.
    QByteArray script(40, '\x01');
    script[20] = char(0xFF);
    script[39] = char(0xFF);
    const AiScriptIndex index = scanAiScripts(script.repeated(400));
    QCOMPARE(index.entry(271), aiScriptAreaStart + 40 * 270);
    QVERIFY(index.entry(271) < aiScriptAreaEnd);
    QCOMPARE(index.entry(272), aiScriptAreaStart + 40 * 271);
    QVERIFY(index.entry(272) >= aiScriptAreaEnd);
    // An entry of 0 marks a script the scan never reached.
    QCOMPARE(index.entry(273), 0);
}

void TestEnemyRecords::aiScanStopsAtTheEndOfAShortImage()
{
    // The second script finds one terminator and then the end of the image: it is cut there.
    AiScriptIndex index = scanAiScripts(hexBytes("12 FF 34 56 FF 78"));
    // Script 1 is 12 FF, so script 2 starts two bytes in.
    QCOMPARE(index.entry(2), aiScriptAreaStart + 2);
    QCOMPARE(index.entry(3), aiScriptAreaStart + 6);  // runs to the end of the image
    QCOMPARE(index.entry(4), 0);
    // Script 2 runs from offset 2 to the image end at 6, giving length 4. Script 3 has length 0
    // because no bytes follow its start.
    QCOMPARE(index.scriptLength(2), 4);
    QCOMPARE(index.scriptLength(3), 0);
    // cutScript names the script that ran off the image, here 2; a scan that ends normally reports
    // 0, as the weapon-table rows show.
    QCOMPARE(index.cutScript(), 2);

    index = scanAiScripts(hexBytes("12"));  // only the first byte of script 1 exists
    QCOMPARE(index.entry(2), aiScriptAreaStart + 1);
    QCOMPARE(index.entry(3), 0);
    QCOMPARE(index.cutScript(), 1);

    index = scanAiScripts(QByteArray());  // the image ends before the area
    QCOMPARE(index.entry(1), aiScriptAreaStart);
    QCOMPARE(index.entry(2), 0);
    QCOMPARE(index.scriptLength(1), 0);

    // Through the file: an image that ends past the area is scanned to its end (cut at a
    // 32 KiB boundary, so its header offset stays the one it was opened with)...
    test::TestRom rom;
    QFile file(rom.path());
    const qint64 imageEnd = 0x110000;
    QVERIFY(file.resize(imageEnd));
    // Fills from the area start to the image end with 0x01, so script 1 meets no terminator and
    // runs to the end.
    rom.setBytes(aiScriptAreaStart, QByteArray(imageEnd - aiScriptAreaStart, '\x01'));
    const AiScriptIndex fromFile = buildAiScriptIndex(rom.session());
    QCOMPARE(fromFile.cutScript(), 1);
    QCOMPARE(fromFile.entry(2), imageEnd);
    RomFile rf(rom.session());
    // The script read back spans the whole run from the area start to the image end.
    QCOMPARE(readAiScript(rf, fromFile, 1).size(), imageEnd - aiScriptAreaStart);
    // ...and one that ends before the area's end is refused, by the viewer's scan and the report.
    QVERIFY(file.resize(0x108000));
    QVERIFY_THROWS_EXCEPTION(EditorError, buildAiScriptIndex(rom.session()));
    QVERIFY_THROWS_EXCEPTION(EditorError, enemyAiReport(rom.session()));
}

void TestEnemyRecords::aiScanStopsAtTheWeaponTable_data()
{
    // Script 1 is 12 00 .. with its terminators (if any) placed before the limit's edge.
    QTest::addColumn<qint64>("firstEnd");
    QTest::addColumn<qint64>("secondEnd");
    QTest::addColumn<bool>("cut");
    QTest::newRow("no terminator at all") << qint64(-1) << qint64(-1) << true;
    QTest::newRow("one terminator") << aiScriptAreaEnd << qint64(-1) << true;
    QTest::newRow("second terminator on the limit") << aiScriptAreaEnd << aiScriptScanLimit << true;
    QTest::newRow("second terminator just before it") << aiScriptAreaEnd << aiScriptScanLimit - 1 << false;
}

void TestEnemyRecords::aiScanStopsAtTheWeaponTable()
{
    QFETCH(qint64, firstEnd);
    QFETCH(qint64, secondEnd);
    QFETCH(bool, cut);
    // The buffer reaches 0x10000 bytes past the scan limit, so any cut comes from the limit and
    // not from the image end.
    QByteArray bytes(0x10000 + aiScriptScanLimit - aiScriptAreaStart, '\0');
    bytes[0] = 0x12;
    // An end of -1 leaves that terminator out; the rest of the buffer stays zero.
    for (qint64 end : {firstEnd, secondEnd}) {
        if (end >= 0)
            bytes[end - aiScriptAreaStart] = char(0xFF);
    }
    const AiScriptIndex index = scanAiScripts(bytes);
    // The last two rows both put entry 2 at the limit, since a second FF at limit − 1 ends the
    // script at the limit; only cutScript tells them apart.
    QCOMPARE(index.entry(2), cut ? aiScriptScanLimit : secondEnd + 1);
    QCOMPARE(index.cutScript(), cut ? 1 : 0);
    if (cut)
        QCOMPARE(index.entry(3), 0);
}

void TestEnemyRecords::aiReportMarksTheCutScript()
{
    // 8 MiB of zeros: script 1 (enemy 0) runs to the weapon table; the rest are empty.
    test::TestRom rom;
    // Truncating first drops the test ROM's bytes, so the regrown 8 MiB file reads as zeros.
    QFile::resize(rom.path(), 0);
    QFile::resize(rom.path(), 8 << 20);
    const QStringList lines = enemyAiReport(rom.session());
    const QString note = QStringLiteral("(script cut at 0x110000: no end found before it)");
    // Script 1 spans from the area start to the scan limit, and the report skips its first byte,
    // which leaves this many byte lines.
    const qint64 byteLines = aiScriptScanLimit - aiScriptAreaStart - 1;
    // Each enemy contributes a name line and two blank lines, script 1 adds its byte lines, and
    // the cut note adds one more.
    QCOMPARE(lines.size(), 3 * enemyCount + byteLines + 1);
    QCOMPARE(lines[1 + byteLines], QStringLiteral(" 00"));
    QCOMPARE(lines.mid(2 + byteLines, 3), (QStringList{note, QString(), "Name: " + NameTables::instance().monsterNames()[1] + " [# 1]"}));
    QCOMPARE(lines.count(note), 1);
}

void TestEnemyRecords::aiScanOfTheDemoFillsEntries2To369()
{
    test::TestRom rom(true);  // with a copier header: offsets stay ROM offsets
    const AiScriptIndex index = buildAiScriptIndex(rom.session());
    // Entries 2 to 369 must rise strictly, so every one of these scripts holds at least one byte;
    // no start is recorded at 370.
    for (int k = 2; k <= 369; ++k)
        QVERIFY2(index.entry(k) > index.entry(k - 1), qPrintable(QString::number(k)));
    QCOMPARE(index.entry(370), 0);
    // Every demo script ends in FF and the next one starts right after it.
    for (int k = 2; k <= 369; ++k)
        QCOMPARE(rom.byteAt(index.entry(k) - 1), 0xFF);
}

void TestEnemyRecords::aiEnemyToScript_data()
{
    QTest::addColumn<int>("enemy");
    QTest::addColumn<int>("script");
    // Enemies up to 229 use script enemy + 1. From 230 on, the script number equals the enemy
    // number, so enemies 229 and 230 both use script 230.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("228") << 228 << 229;
    QTest::newRow("229") << 229 << 230;
    QTest::newRow("230 shares 230") << 230 << 230;
    QTest::newRow("231") << 231 << 231;
    QTest::newRow("367") << 367 << 367;
}

void TestEnemyRecords::aiEnemyToScript()
{
    QFETCH(int, enemy);
    QFETCH(int, script);
    QCOMPARE(aiScriptForEnemy(enemy), script);
}

void TestEnemyRecords::aiScriptLinesArePaddedHex()
{
    // Each byte becomes a space followed by two uppercase hex digits, so the lowercase input 7c
    // still prints as 7C.
    QCOMPARE(aiScriptLines(hexBytes("0A FF 00 7c")), (QStringList{" 0A", " FF", " 00", " 7C"}));
    QVERIFY(aiScriptLines(QByteArray()).isEmpty());
}

void TestEnemyRecords::aiReportSkipsEachScriptsFirstByte()
{
    test::TestRom rom;
    rom.setBytes(aiScriptAreaStart, hexBytes("12 34 FF 56 FF 77 FF FF"));  // script 2 is 77 FF FF
    const QStringList lines = enemyAiReport(rom.session());
    const NameTable& monsters = NameTables::instance().monsterNames();
    // Enemy 0's block is its name, a blank, the bytes after the first one, and a blank; the
    // leading 12 is not shown.
    QCOMPARE(lines.mid(0, 7), (QStringList{"Name: " + monsters[0] + " [# 0]", "", " 34", " FF", " 56", " FF", ""}));
    // Enemy 1's block holds a single byte line, because script 2 begins with 77, which is skipped.
    QCOMPARE(lines.mid(7, 4), (QStringList{"Name: " + monsters[1] + " [# 1]", "", " FF", ""}));
    // Enemy numbers in headers are written in hex, so enemy 31 shows as 1F.
    QVERIFY(lines.contains("Name: " + monsters[31] + " [# 1F]"));
    QCOMPARE(lines.last(), QString());
    int headers = 0;
    for (const QString& line : lines)
        headers += line.startsWith(QLatin1String("Name: "));
    // There is one name line per enemy, whether or not its script has any bytes.
    QCOMPARE(headers, enemyCount);
}


void TestEnemyRecords::aShortFileNamesTheTableThatDoesNotFit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    QTest::newRow("not an image") << qint64(70000)
                                  << "The enemy stats table ends at 0x102E00 but the file has only 70,000 bytes.";
    QTest::newRow("cut in the release table") << qint64(0x108000)
        << "The enemy release table ends at 0x108770 but the file has only 1,081,344 bytes.";
}

void TestEnemyRecords::aShortFileNamesTheTableThatDoesNotFit()
{
    QFETCH(qint64, size);
    QFETCH(QString, message);
    test::TestRom rom;
    QFile file(rom.path());
    QVERIFY(file.resize(size));
    rom.session().headerOffset = headerOffsetForSize(size);  // opened anyway, as the main window allows
    // Both the single read and the bulk read must throw, and both must give the same message.
    for (const auto& read : {std::function<void()>([&] { readEnemy(rom.session(), 0); }),
                             std::function<void()>([&] { readAllEnemies(rom.session()); })}) {
        try {
            read();
            // Reached only when the read returns without throwing.
            QFAIL("the read went on");
        } catch (const EditorError& error) {
            QCOMPARE(error.message(), message);
        }
    }
}

QTEST_GUILESS_MAIN(TestEnemyRecords)
#include "test_enemy_records.moc"
