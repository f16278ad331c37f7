/*
 * Tests the encounter codecs without a window: formations decoded from and encoded to 16 record
 * bytes plus 8 position bytes, the text-to-number conversion and its messages, group words, zone
 * bytes and the map's grid geometry. Most cases build bytes by hand, decode them, pass them
 * through inputFrom as if the window handed them back unchanged, and check the bytes
 * encodeFormation writes in order. The header, group and zone cases write into a TestRom and
 * compare the file's changes.
 */
#include "catalogue/name_table.h"
#include "core/conversions.h"
#include "core/rom_file.h"
#include "editors/encounter/formation_input.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/map_grid.h"
#include "tables/encounter/zone_table.h"
#include "support/test_rom.h"

#include <QtTest>

using namespace vantor;

namespace {

// A formation's 16 bytes with the given escape, battle flags and slot bytes; the rest fixed.
QByteArray formationBytes(quint8 escape, quint8 battle, const QByteArray& slots = QByteArray(8, '\0'))
{
    QByteArray bytes;
    bytes += char(0x12);  // visual FX
    bytes += char(escape);
    bytes += char(7);     // ABP
    bytes += char(0xE0);  // visible: slots 0..2
    bytes += slots;
    // Bytes 12 to 14 are the two palette-flag bytes and the music flags, and byte 15 the battle
    // flags, as the round-trip case decodes them.
    bytes += char(0x81);
    bytes += char(0x42);
    bytes += char(0x08);
    bytes += char(battle);
    return bytes;
}

// What the window would hand over for a decoded record, unchanged.
FormationInput inputFrom(const FormationRecord& record)
{
    FormationInput input;
    input.visualFx = record.visualFx;
    input.visibleFlags = record.visibleFlags;
    input.paletteFlags1 = record.paletteFlags1;
    input.paletteFlags2 = record.paletteFlags2;
    input.musicFlags = record.musicFlags;
    input.battleFlags = record.battleFlags;
    // Taken from escapeChance(), not the raw byte, so bit 7 is lost here and rebuilt on save:
    // stored 0x85 comes back as 0x05.
    input.escape = QString::number(record.escapeChance());
    input.abp = QString::number(record.abp);
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        input.monsters[slot] = QString::number(record.monsterNumbers[slot]);
        input.x[slot] = QString::number(record.positions[slot].x);
        input.y[slot] = QString::number(record.positions[slot].y);
    }
    return input;
}

QByteArray writtenBytes(const WriteBatch& batch)
{
    // Values in batch order, not by offset, so byte i is the i-th write; the cases rely on the
    // record bytes coming first.
    QByteArray bytes;
    for (const WriteBatch::Write& write : batch.writes())
        bytes += char(write.value);
    return bytes;
}

QList<qint64> writtenOffsets(const WriteBatch& batch)
{
    QList<qint64> offsets;
    for (const WriteBatch::Write& write : batch.writes())
        offsets << write.romOffset;
    return offsets;
}

// Eight position bytes, one per slot, for cases where positions do not matter.
const QByteArray demoPositions = QByteArray::fromHex("2336597C2B3E5F70");

} // namespace

class TestEncounterRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapeChance_data();
    void escapeChance();
    void slotMonsters_data();
    void slotMonsters();
    void monstersTheBossFlagCannotHoldAreRefused_data();
    void monstersTheBossFlagCannotHoldAreRefused();
    void positions_data();
    void positions();
    void badTextsNameTheirField_data();
    void badTextsNameTheirField();
    void formationRoundTripAndWriteOrder();
    void loadAndSaveFormationOnAnImageWithHeader();
    void groupOffsetsAndWords_data();
    void groupOffsetsAndWords();
    void groupNumbersThatAreNoWordAreRefused();
    void zoneOffsets_data();
    void zoneOffsets();
    void zoneSaveLeavesTheOddByteAlone();
    void gridCells_data();
    void gridCells();
};

void TestEncounterRecords::escapeChance_data()
{
    QTest::addColumn<quint8>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<quint8>("saved");
    QTest::addColumn<int>("shownAfterSave");
    // Escape chance is the low seven bits; saving a chance of 0 sets bit 7, any other chance
    // clears it, and "2.5" rounds half to even to 2.
    QTest::newRow("bit 7 with a chance drops it") << quint8(0x85) << 5 << "5" << quint8(0x05) << 5;
    QTest::newRow("no chance sets bit 7") << quint8(0x00) << 0 << "0" << quint8(0x80) << 0;
    QTest::newRow("stored 0x80") << quint8(0x80) << 0 << "0" << quint8(0x80) << 0;
    QTest::newRow("127, the most seven bits hold") << quint8(0x00) << 0 << "127" << quint8(0x7F) << 127;
    QTest::newRow("halves round to even") << quint8(0x00) << 0 << "2.5" << quint8(0x02) << 2;
}

void TestEncounterRecords::escapeChance()
{
    QFETCH(quint8, stored);
    QFETCH(int, shown);
    QFETCH(QString, entered);
    QFETCH(quint8, saved);
    QFETCH(int, shownAfterSave);

    const FormationRecord record = decodeFormation(formationBytes(stored, 0), demoPositions);
    QCOMPARE(record.escapeChance(), shown);

    FormationInput input = inputFrom(record);
    input.escape = entered;
    const FormationRecord toSave = formationFromInput(input);
    QCOMPARE(toSave.escape, saved);
    const QByteArray written = writtenBytes(encodeFormation(0, toSave));
    QCOMPARE(quint8(written.at(1)), saved);
    QCOMPARE(decodeFormation(written.left(16), written.mid(16)).escapeChance(), shownAfterSave);
}

void TestEncounterRecords::slotMonsters_data()
{
    QTest::addColumn<quint8>("battle");
    QTest::addColumn<quint8>("stored");
    QTest::addColumn<int>("monster");
    // With battle bit 0x20 set, slot bytes 0x00..0x6F read as 256 plus the byte while 0x70 and up
    // read as themselves; without it every byte is its own number.
    QTest::newRow("boss 0x2C is 300") << quint8(0x20) << quint8(0x2C) << 300;
    QTest::newRow("boss 0x00 is 256") << quint8(0x20) << quint8(0x00) << 256;
    QTest::newRow("boss 0x6F is 367") << quint8(0x20) << quint8(0x6F) << 367;
    QTest::newRow("boss 0x70 is 112") << quint8(0x20) << quint8(0x70) << 112;
    // 0xFF has bit 0x20 and so counts as a boss formation; 0xDF is every bit but 0x20.
    QTest::newRow("boss 0x90 is 144") << quint8(0xFF) << quint8(0x90) << 144;
    QTest::newRow("ordinary 0x2C is 44") << quint8(0xDF) << quint8(0x2C) << 44;
    QTest::newRow("ordinary 0xFF is 255") << quint8(0x00) << quint8(0xFF) << 255;
}

void TestEncounterRecords::slotMonsters()
{
    QFETCH(quint8, battle);
    QFETCH(quint8, stored);
    QFETCH(int, monster);

    // The other slots hold a byte that reads as plain 128 or 1 under the chosen flag.
    QByteArray slots(8, char(battle & 0x20 ? 0x80 : 0x01));
    slots[3] = char(stored);
    const FormationRecord record = decodeFormation(formationBytes(0x0A, battle, slots), demoPositions);
    QCOMPARE(record.monsterLow[3], stored);
    QCOMPARE(record.monsterNumbers[3], monster);

    // The number saved back becomes the same byte.
    const WriteBatch batch = encodeFormation(9, formationFromInput(inputFrom(record)));
    // Slot bytes start at record byte 4, so slot 3 is byte 7 of the batch.
    QCOMPARE(quint8(writtenBytes(batch).at(4 + 3)), stored);
}

void TestEncounterRecords::monstersTheBossFlagCannotHoldAreRefused_data()
{
    QTest::addColumn<quint8>("battle");
    QTest::addColumn<int>("monster");
    QTest::addColumn<QString>("kind");
    QTest::newRow("300 in an ordinary formation") << quint8(0x00) << 300 << "an ordinary formation";
    QTest::newRow("256 in an ordinary formation") << quint8(0xDF) << 256 << "an ordinary formation";
    // A boss formation reads 44 and 111 back as 300 and 367, so saving them is refused, as 256 and
    // up are in an ordinary one.
    QTest::newRow("44 in a boss formation") << quint8(0x20) << 44 << "a boss formation";
    QTest::newRow("111 in a boss formation") << quint8(0x20) << 111 << "a boss formation";
}

void TestEncounterRecords::monstersTheBossFlagCannotHoldAreRefused()
{
    QFETCH(quint8, battle);
    QFETCH(int, monster);
    QFETCH(QString, kind);

    // All slots 0x80 (monster 128), valid under either flag, so only slot 5 can fail; messages
    // number slots from 1.
    FormationInput input = inputFrom(decodeFormation(formationBytes(0x0A, battle, QByteArray(8, char(0x80))),
                                                     demoPositions));
    input.monsters[5] = QString::number(monster);
    try {
        formationFromInput(input);
        QFAIL("the save went on");
    } catch (const ConversionError& error) {
        const QString name = NameTables::instance().monsterNames()[monster];
        QCOMPARE(error.message().left(8), QStringLiteral("Slot 6: "));
        QVERIFY2(error.message().contains(kind + QStringLiteral(" cannot hold monster %1 (%2)").arg(monster).arg(name)),
                 qPrintable(error.message()));
    }
}

void TestEncounterRecords::positions_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<quint8>("stored");
    // A position byte holds X in the high nibble and Y in the low one: 3, 9 is 0x39.
    QTest::newRow("3, 9") << "3" << "9" << quint8(0x39);
    QTest::newRow("15, 15") << "15" << "15" << quint8(0xFF);
    QTest::newRow("0, 0") << "0" << "0" << quint8(0x00);
}

void TestEncounterRecords::positions()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(quint8, stored);

    FormationInput input = inputFrom(decodeFormation(formationBytes(0x0A, 0), demoPositions));
    input.x[2] = x;
    input.y[2] = y;
    const QByteArray written = writtenBytes(encodeFormation(3, formationFromInput(input)));
    // Position bytes follow the 16 record bytes in the batch, one per slot.
    QCOMPARE(quint8(written.at(16 + 2)), stored);
    const FormationRecord back = decodeFormation(written.left(16), written.mid(16));
    QCOMPARE(back.positions[2], (SlotPosition{stored >> 4, stored & 0x0F}));
}

void TestEncounterRecords::badTextsNameTheirField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("escape") << "escape" << "abc" << "Escape%: 'abc' is not a number";
    QTest::newRow("negative escape") << "escape" << "-5" << "Escape%: -5 is negative";
    QTest::newRow("ABP") << "abp" << "" << "ABP: an empty box is not a number";
    QTest::newRow("X") << "x" << "-1" << "Slot 3 X: -1 is negative";
    QTest::newRow("negative Y") << "y" << "-1" << "Slot 3 Y: -1 is negative";
    QTest::newRow("monster") << "monster" << "368" << "Slot 3: there is no monster 368";
    // Nothing is wrapped into its bits: seven for the chance, a nibble for each coordinate.
    QTest::newRow("escape 128") << "escape" << "128" << "Escape%: 128 is above 127";
    QTest::newRow("escape 200") << "escape" << "200" << "Escape%: 200 is above 127";
    QTest::newRow("ABP 256") << "abp" << "256" << "ABP: 256 is above 255";
    QTest::newRow("X 16") << "x" << "16" << "Slot 3 X: 16 is above 15";
    QTest::newRow("Y 16") << "y" << "16" << "Slot 3 Y: 16 is above 15";
}

void TestEncounterRecords::badTextsNameTheirField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    // Slot index 2 is reported as "Slot 3" in the expected messages.
    FormationInput input = inputFrom(decodeFormation(formationBytes(0x0A, 0), demoPositions));
    if (field == QLatin1String("escape"))
        input.escape = text;
    else if (field == QLatin1String("abp"))
        input.abp = text;
    else if (field == QLatin1String("x"))
        input.x[2] = text;
    else if (field == QLatin1String("y"))
        input.y[2] = text;
    else
        input.monsters[2] = text;
    try {
        formationFromInput(input);
        QFAIL("the save went on");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestEncounterRecords::formationRoundTripAndWriteOrder()
{
    const QByteArray record = QByteArray::fromHex("A50F1E5A0102FF70800B0C0DC33C99A6");
    const QByteArray positions = QByteArray::fromHex("00FF1F2E3D4C5B6A");
    // Battle byte 0xA6 has bit 0x20, so low bytes 01, 02, 0B, 0C, 0D read as 257, 258, 267, 268,
    // 269 and FF, 70, 80 as themselves; position 0x3D gives X 3, Y 13.
    const FormationRecord decoded = decodeFormation(record, positions);
    QCOMPARE(decoded.visualFx, quint8(0xA5));
    QCOMPARE(decoded.abp, quint8(0x1E));
    QCOMPARE(decoded.visibleFlags, quint8(0x5A));
    QCOMPARE(decoded.paletteFlags1, quint8(0xC3));
    QCOMPARE(decoded.paletteFlags2, quint8(0x3C));
    QCOMPARE(decoded.musicFlags, quint8(0x99));
    QCOMPARE(decoded.battleFlags, quint8(0xA6));
    QVERIFY(decoded.isBoss());
    QCOMPARE(decoded.monsterNumbers, (std::array<int, 8>{257, 258, 255, 112, 128, 267, 268, 269}));
    QCOMPARE(decoded.positions[4], (SlotPosition{3, 13}));

    const WriteBatch batch = encodeFormation(511, formationFromInput(inputFrom(decoded)));
    // An unchanged decode saves every byte as it was, bit 7 of 0x0F included since its chance is
    // not 0.
    QCOMPARE(writtenBytes(batch), record + positions);
    QList<qint64> expected;
    for (int i = 0; i < 16; ++i)
        expected << 0x104FF0 + i;
    for (int i = 0; i < 8; ++i)
        expected << 0x1098F8 + i;
    QCOMPARE(writtenOffsets(batch), expected);
}

void TestEncounterRecords::loadAndSaveFormationOnAnImageWithHeader()
{
    // The image has a header, so this also checks that ROM offsets are shifted on load and save
    // and that changesSince reports them shifted back.
    test::TestRom rom(true);
    const qint64 base = formationOffset(200);
    rom.setBytes(base, formationBytes(0x85, 0x20, QByteArray::fromHex("2C90000000000000")));
    rom.setBytes(formationPositionOffset(200), demoPositions);

    const FormationRecord record = loadFormation(rom.session(), 200);
    QCOMPARE(record.monsterNumbers[0], 300);
    QCOMPARE(record.monsterNumbers[1], 144);
    QCOMPARE(record.escapeChance(), 5);

    const QByteArray before = rom.bytes();
    saveFormation(rom.session(), 200, inputFrom(record));
    // Only the escape byte loses its bit 7; everything else is written back as it was.
    QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{base + 1, 0x05}}));
}

void TestEncounterRecords::groupOffsetsAndWords_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<qint64>("first");
    QTest::newRow("group 0") << 0 << qint64(0x106800);
    // 0x106FF8 - 0x106800 = 255 × 8: four two-byte words per group.
    QTest::newRow("group 255") << 255 << qint64(0x106FF8);
}

void TestEncounterRecords::groupOffsetsAndWords()
{
    QFETCH(int, group);
    QFETCH(qint64, first);

    test::TestRom rom;
    rom.setBytes(first, QByteArray::fromHex("FF01B70100000A00"));
    // Words are little-endian: FF 01 is 511, B7 01 is 439 and 0A 00 is 10.
    QCOMPARE(loadGroup(rom.session(), group), (EncounterGroup{{511, 439, 0, 10}}));

    const WriteBatch fromNumbers = encodeGroup(group, std::array<qint64, 4>{300, 1, 511, 256});
    const WriteBatch fromTexts = encodeGroup(group, std::array<QString, 4>{"300", "1", "511", "256"});
    QCOMPARE(writtenBytes(fromNumbers), QByteArray::fromHex("2C010100FF010001"));
    // Texts and numbers must produce identical writes, offsets and values alike.
    QCOMPARE(fromTexts.writes(), fromNumbers.writes());
    QList<qint64> expected;
    for (int i = 0; i < 8; ++i)
        expected << first + i;
    QCOMPARE(writtenOffsets(fromNumbers), expected);

    const QByteArray before = rom.bytes();
    saveGroup(rom.session(), group, {300, 1, 511, 256});
    // Byte 1 already held 0x01: the other seven change.
    QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{first, 0x2C}, {first + 2, 0x01},
                                                                  {first + 3, 0x00}, {first + 4, 0xFF},
                                                                  {first + 5, 0x01}, {first + 6, 0x00},
                                                                  {first + 7, 0x01}}));
}

void TestEncounterRecords::groupNumbersThatAreNoWordAreRefused()
{
    try {
        encodeGroup(7, std::array<QString, 4>{"1", "2", "70000", "4"});
        QFAIL("the save went on");
    } catch (const ConversionError& error) {
        // Formation numbers in messages count from 1, and the limit checked is that of a 16-bit
        // word, not the formation count.
        QCOMPARE(error.message(), QStringLiteral("Group 7, Encounter Formation #3: 70000 is above 65535"));
    }
}

void TestEncounterRecords::zoneOffsets_data()
{
    QTest::addColumn<int>("world");
    QTest::addColumn<int>("ground");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<qint64>("offset");
    QTest::newRow("world 1, (0, 0), Plains") << 0 << 0 << 0 << 0 << qint64(0x107A00);
    // The three rows fit 0x107A00 + 2 × (256 × world + 32 × y + 4 × x + ground): world 1, ground
    // 1, (3, 6) gives 2 × 461 = 0x39A.
    QTest::newRow("world 3, (7, 7), Sea") << 2 << 3 << 7 << 7 << qint64(0x107FFE);
    QTest::newRow("world 2, (3, 6), Forest") << 1 << 1 << 3 << 6 << qint64(0x107D9A);
}

void TestEncounterRecords::zoneOffsets()
{
    QFETCH(int, world);
    QFETCH(int, ground);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(qint64, offset);

    QCOMPARE(zoneOffset(world, ground, x, y), offset);
    test::TestRom rom;
    rom.setByte(offset, 0xB4);
    QCOMPARE(loadZoneGroup(rom.session(), world, ground, x, y), 0xB4);
}

void TestEncounterRecords::zoneSaveLeavesTheOddByteAlone()
{
    test::TestRom rom;
    const qint64 offset = zoneOffset(2, 3, 7, 7);
    rom.setBytes(offset, QByteArray::fromHex("11EE"));
    const QByteArray before = rom.bytes();
    saveZoneGroup(rom.session(), 2, 3, 7, 7, 0x5C);
    QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{{offset, 0x5C}}));
    QCOMPARE(rom.byteAt(offset + 1), quint8(0xEE));
    // World 3 and X 8 lie past the ranges used above and are refused rather than wrapped.
    QVERIFY_THROWS_EXCEPTION(EditorError, zoneOffset(3, 0, 0, 0));
    QVERIFY_THROWS_EXCEPTION(EditorError, zoneOffset(0, 0, 8, 0));
}

void TestEncounterRecords::gridCells_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("x");  // -1: no cell
    QTest::addColumn<int>("y");
    QTest::newRow("top left") << QPointF(0, 0) << 0 << 0;
    QTest::newRow("47 is column 0") << QPointF(47, 100) << 0 << 2;
    QTest::newRow("48 is column 1") << QPointF(48, 100) << 1 << 2;
    QTest::newRow("383 is column 7") << QPointF(383, 383) << 7 << 7;
    // Points are rounded half to even before dividing by the 48-pixel cell width of a 384-pixel
    // map: 47.5 goes to 48, 46.5 to 46.
    QTest::newRow("47.5 rounds to 48") << QPointF(47.5, 0) << 1 << 0;
    QTest::newRow("46.5 rounds to 46") << QPointF(46.5, 0) << 0 << 0;
    QTest::newRow("column 3, row 6") << QPointF(3 * 48 + 20, 6 * 48 + 47) << 3 << 6;
    QTest::newRow("left of the map") << QPointF(-1, 10) << -1 << -1;
    QTest::newRow("below the map") << QPointF(10, 384) << -1 << -1;
    // 383.6 rounds to 384, one pixel past the last cell.
    QTest::newRow("383.6 rounds off the map") << QPointF(383.6, 10) << -1 << -1;
}

void TestEncounterRecords::gridCells()
{
    QFETCH(QPointF, point);
    QFETCH(int, x);
    QFETCH(int, y);

    const std::optional<MapCell> cell = cellAt(point, QSize(384, 384));
    if (x < 0) {
        QVERIFY(!cell);
        return;
    }
    QVERIFY(cell);
    QCOMPARE(*cell, (MapCell{x, y}));
    // Grid line k sits at k × 48 on a 384-pixel map.
    QCOMPARE(gridLinePosition(1, 384), 48);
    QCOMPARE(gridLinePosition(7, 384), 336);
}

// Runs without a GUI application, as nothing here creates a widget.
QTEST_GUILESS_MAIN(TestEncounterRecords)
#include "test_encounter_records.moc"
