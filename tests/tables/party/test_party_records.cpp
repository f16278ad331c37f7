/*
 * Checks the party and level table code against a test image. Records decode and encode back
 * unchanged in a fixed write order, and single fields pack into their bytes as expected. Values
 * with no name row, and a file too short for a table, raise errors that say where the problem is.
 * The party and level reports lay out their lines exactly. Every encode goes into a WriteBatch,
 * and the helpers read its writes back as record offsets or as single byte values.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/report_registry.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/party/level_report.h"
#include "tables/party/level_table.h"
#include "tables/party/party_record.h"
#include "tables/party/party_report.h"
#include "tables/registration.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace vantor;

namespace {

using Writes = std::vector<WriteBatch::Write>;

// Record offsets that a save writes, in their order.
QList<int> writtenOffsets(const WriteBatch& batch, qint64 base)
{
    QList<int> offsets;
    for (const WriteBatch::Write& write : batch.writes())
        offsets << int(write.romOffset - base);
    return offsets;
}

// When several writes hit the offset, the last one wins, because the loop does not stop at the
// first match. If no write lands there, qFatal ends the whole run instead of returning 0.
quint8 writtenAt(const WriteBatch& batch, qint64 romOffset)
{
    quint8 value = 0;
    bool found = false;
    for (const WriteBatch::Write& write : batch.writes()) {
        if (write.romOffset == romOffset) {
            value = write.value;
            found = true;
        }
    }
    if (!found)
        qFatal("nothing written at %llx", romOffset);
    return value;
}

QByteArray demoRecord(int member)
{
    test::TestRom rom;
    return rom.bytes().mid(partyRecordOffset(member), partyRecordSize);
}

} // namespace

class PartyRecordTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every shown byte of a stored record comes back unchanged, in the save order, and the
    // bytes no window shows are never written.
    void roundTripKeepsBytesInSaveOrder()
    {
        // Decoding and then encoding each member must write back every byte it touches unchanged.
        // Subtracting the member's base turns each write's image offset into an index into that
        // record.
        for (int member = 0; member < partyMemberCount; ++member) {
            const QByteArray bytes = demoRecord(member);
            WriteBatch batch;
            encode(decodePartyRecord(bytes), member, batch);
            const qint64 base = partyRecordOffset(member);
            for (const WriteBatch::Write& write : batch.writes())
                QCOMPARE(write.value, quint8(bytes.at(write.romOffset - base)));
        }
        // Encoding a default record with left hand 140 as member 1 must write exactly these 41
        // offsets in this order. Offsets 0x10 to 0x14 go out as 0x10, 0x12, 0x14, 0x13, 0x11, and
        // from 0x24 on, offsets four apart alternate, so any change to the encoder's step order
        // fails here.
        WriteBatch batch;
        PartyRecord shieldLeft;
        shieldLeft.leftHand = 140;
        encode(shieldLeft, 1, batch);
        const QList<int> expected = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                     0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x12, 0x14, 0x13, 0x11, 0x15, 0x16, 0x17,
                                     0x18, 0x19, 0x23, 0x24, 0x28, 0x25, 0x29, 0x26, 0x2A, 0x27, 0x2B, 0x2C,
                                     0x2D, 0x2E, 0x2F, 0x44, 0x45};
        QCOMPARE(writtenOffsets(batch, partyRecordOffset(1)), expected);
    }

    // Offsets 0x11 and 0x13 are the shield and weapon bytes. By these rows, a nonzero weapon is
    // shown and saves with the shield byte cleared. With no weapon, the shield byte is shown and
    // saved back as it is, 128 included.
    void hands_data()
    {
        QTest::addColumn<int>("rightShield");
        QTest::addColumn<int>("rightWeapon");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("savedShield");
        QTest::addColumn<int>("savedWeapon");
        QTest::newRow("weapon replaces shield") << 130 << 5 << 5 << 0 << 5;
        QTest::newRow("both empty") << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("shield only") << 150 << 0 << 150 << 150 << 0;
        QTest::newRow("second nothing row") << 128 << 0 << 128 << 128 << 0;
    }
    void hands()
    {
        QFETCH(int, rightShield);
        QFETCH(int, rightWeapon);
        QFETCH(int, shown);
        QFETCH(int, savedShield);
        QFETCH(int, savedWeapon);
        QByteArray bytes = demoRecord(2);
        bytes[0x11] = char(rightShield);
        bytes[0x13] = char(rightWeapon);
        const PartyRecord record = decodePartyRecord(bytes);
        QCOMPARE(record.rightHand, shown);
        WriteBatch batch;
        encode(record, 2, batch);
        QCOMPARE(writtenAt(batch, partyRecordOffset(2) + 0x11), quint8(savedShield));
        QCOMPARE(writtenAt(batch, partyRecordOffset(2) + 0x13), quint8(savedWeapon));
    }

    void fieldEncodings()
    {
        // Byte 0 keeps the character in its low three bits. Character 3 with backRow and notInTeam
        // set and the other flags clear gives 0xC3, so those two flags are bits 6 and 7.
        // Experience 1234567 is 0x12D687, stored as 87 D6 12 at offsets 3 to 5. HP 9999 is 0x270F,
        // stored as 0F 27. Attack is also stored low byte first.
        PartyRecord record = decodePartyRecord(demoRecord(0));
        record.character = 3;
        record.gender = record.unknown4 = record.unknown5 = false;
        record.backRow = record.notInTeam = true;
        record.experience = 1234567;
        record.currentHp = 9999;
        record.attack = 0x1234;
        WriteBatch batch;
        encode(record, 0, batch);
        const qint64 base = partyRecordOffset(0);
        QCOMPARE(writtenAt(batch, base), quint8(0xC3));
        QCOMPARE(writtenAt(batch, base + 3), quint8(0x87));
        QCOMPARE(writtenAt(batch, base + 4), quint8(0xD6));
        QCOMPARE(writtenAt(batch, base + 5), quint8(0x12));
        QCOMPARE(writtenAt(batch, base + 6), quint8(0x0F));
        QCOMPARE(writtenAt(batch, base + 7), quint8(0x27));
        QCOMPARE(writtenAt(batch, base + 0x44), quint8(0x34));
        QCOMPARE(writtenAt(batch, base + 0x45), quint8(0x12));

        // 0x3E is binary 0011 1110: the low three bits give character 6, bits 3 to 5 set the other
        // three flags, and bits 6 and 7 are clear.
        QByteArray flags = demoRecord(0);
        flags[0] = char(0x3E);
        const PartyRecord decoded = decodePartyRecord(flags);
        QCOMPARE(decoded.character, 6);
        QVERIFY(decoded.gender && decoded.unknown4 && decoded.unknown5);
        QVERIFY(!decoded.notInTeam && !decoded.backRow);
    }

    void unshowableValuesNameMemberAndField()
    {
        test::TestRom rom;
        // Job 22 has no name row, so readParty throws. The message counts characters from 1, which
        // makes member 2 "Character 3".
        rom.setByte(partyRecordOffset(2) + 0x01, 22);
        try {
            readParty(rom.session());
            QFAIL("a job without a row was shown");
        } catch (const EditorError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Character 3, Job: ")), qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("22")));
        }
        // Job 21 reads without error, so the read gets past member 2 and fails at member 3's byte
        // 0x17.
        rom.setByte(partyRecordOffset(2) + 0x01, 21);
        rom.setByte(partyRecordOffset(3) + 0x17, 161);
        try {
            readParty(rom.session());
            QFAIL("a command without a row was shown");
        } catch (const EditorError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Character 4, Command #2: ")), qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("161")));
        }
    }

    void aShortFileNamesTheTableThatDoesNotFit()
    {
        QTemporaryDir dir;
        const RomSession session = test::shortImage(dir);
        // Returns the thrown message, or the word "read" when nothing throws, so a read that
        // succeeds fails the comparison.
        const auto message = [](const std::function<void()>& read) {
            try {
                read();
            } catch (const EditorError& error) {
                return error.message();
            }
            return QStringLiteral("read");
        };
        QCOMPARE(message([&] { readParty(session); }),
                 QStringLiteral("The party table ends at 0x117140 but the file has only 70,000 bytes."));
        QCOMPARE(message([&] { readLevelTable(session); }),
                 QStringLiteral("The level table ends at 0x1152B5 but the file has only 70,000 bytes."));
    }

    void portraits()
    {
        // For characters 0 to 4 the number is 1 + 22 × character + job: (1,3) gives 26 and (4,21)
        // gives 110. Character 6 gives 111 for every job.
        QCOMPARE(portraitNumber(0, 0), 1);
        QCOMPARE(portraitNumber(1, 3), 26);
        QCOMPARE(portraitNumber(4, 21), 110);
        QCOMPARE(portraitNumber(5, 0), 111);
        for (int job = 0; job < 22; ++job)
            QCOMPARE(portraitNumber(6, job), 111);
    }

    void partyReportLinesAreExact()
    {
        PartyReportMember m;
        m.character = "C"; m.job = "J"; m.level = "1"; m.experience = "2";
        m.currentHp = "3"; m.maxHp = "4"; m.currentMp = "5"; m.maxMp = "6";
        m.currentStrength = "7"; m.maxStrength = "8"; m.currentAgility = "9"; m.maxAgility = "10";
        m.currentStamina = "11"; m.maxStamina = "12"; m.currentMagic = "13"; m.maxMagic = "14";
        m.attack = "15"; m.defense = "16"; m.evade = "17"; m.magicDefense = "18"; m.magicEvade = "19";
        m.weight = "20"; m.monster = "M"; m.rightHand = "R"; m.leftHand = "L"; m.head = "H"; m.body = "B";
        m.relic = "X"; m.commands = {"c1", "c2", "c3", "c4"};
        const QStringList expected = {
            "--------------------", "Sprite: C", "--------------------", "Job: J", "",
            "Level: 1", "  Exp: 2", "   Hp: 3/4", "   Mp: 5/6", "",
            "        Strength: 7/8", "         Agility: 9/10", "         Stamina: 11/12",
            "           Magic: 13/14", "          Attack: 15", "         Defense: 16", "         Evade %: 17",
            "   Magic Defense: 18", "   Magic Evade %: 19", "Equipment Weight: 20", "  Monster Caught: M", "",
            "Equipment", "", "Right Hand: R", " Left Hand: L", "  Headgear: H", "      Body: B", "     Relic: X", "",
            "Commands", "", "c1", "c2", "c3", "c4", "",
        };
        QCOMPARE(partyReportLines({m}), expected);
        // Two members give the 37-line block twice, with nothing between the blocks beyond each
        // block's own closing empty line.
        QCOMPARE(partyReportLines({m, m}), expected + expected);

        test::TestRom rom;
        const QStringList lines = partyReport(rom.session());
        QCOMPARE(lines.size(), 148);
        const auto& names = NameTables::instance();
        const PartyRecord second = readParty(rom.session())[1];
        QCOMPARE(lines[37 + 1], QStringLiteral("Sprite: ") + names.characterNames()[second.character]);
        QCOMPARE(lines[37 + 10], QStringLiteral("        Strength: %1/%2").arg(second.baseStrength).arg(second.strength));
        QCOMPARE(lines[37 + 25], QStringLiteral(" Left Hand: ") + names.itemNames()[second.leftHand]);
        QCOMPARE(lines[37 + 32], names.abilityNames()[second.commands[0]]);
    }

    void levelTableOffsets()
    {
        test::TestRom rom;
        // Experience entries are three bytes, low byte first, so 00 00 01 reads as 65536; entry 98
        // starts at 3 × 98. HP and MP entries are two bytes, so 0F 27 reads as 9999.
        rom.setBytes(experienceTableOffset, QByteArray::fromHex("000001"));
        rom.setBytes(experienceTableOffset + 3 * 98, QByteArray::fromHex("FFFFFF"));
        rom.setBytes(baseHpTableOffset, QByteArray::fromHex("3412"));
        rom.setBytes(baseHpTableOffset + 2 * 98, QByteArray::fromHex("0F27"));
        rom.setBytes(baseMpTableOffset + 2 * 98, QByteArray::fromHex("FFFF"));
        const LevelTable table = readLevelTable(rom.session());
        QCOMPARE(table.experience[0], 65536);
        QCOMPARE(table.experience[98], 0xFFFFFF);
        QCOMPARE(table.baseHp[0], 0x1234);
        QCOMPARE(table.baseHp[98], 9999);
        QCOMPARE(table.baseMp[98], 0xFFFF);

        // Saving the table back writes exactly its 693 bytes, experience first, unchanged.
        WriteBatch batch;
        encodeLevelTable(table, batch);
        const QByteArray stored = rom.bytes().mid(experienceTableOffset, levelTablesSize);
        QCOMPARE(qsizetype(batch.writes().size()), qsizetype(levelTablesSize));
        // 0x2B5 is 99 × (3 + 2 + 2). Write i must land at experienceTableOffset + i, so the three
        // tables lie back to back.
        QCOMPARE(levelTablesSize, qint64(0x2B5));
        for (size_t i = 0; i < batch.writes().size(); ++i) {
            QCOMPARE(batch.writes()[i].romOffset, experienceTableOffset + qint64(i));
            QCOMPARE(batch.writes()[i].value, quint8(stored.at(qsizetype(i))));
        }
    }

    void levelReportAlignment()
    {
        // Each line is a label, a space, then the value right-aligned to eight characters.
        // 123456789 is wider than that and is not cut; -3 keeps its sign.
        const QStringList lines = levelReportLines({{5, 1200, 70, 123456}, {99, 123456789, -3, 0}});
        const QStringList expected = {
            QStringLiteral("Level:        5"), QStringLiteral("   Hp:     1200"), QStringLiteral("   Mp:       70"),
            QStringLiteral("  Exp:   123456"), QString(),
            QStringLiteral("Level:       99"), QStringLiteral("   Hp: 123456789"), QStringLiteral("   Mp:       -3"),
            QStringLiteral("  Exp:        0"), QString(),
        };
        QCOMPARE(lines, expected);

        test::TestRom rom;
        // 99 levels of five lines each.
        QCOMPARE(levelReport(rom.session()).size(), 495);
    }

    void reportsAreRegistered()
    {
        ReportRegistry reports;
        registerAllReports(reports);
        test::TestRom rom;
        QVERIFY(reports.find(QStringLiteral("party")));
        QVERIFY(reports.find(QStringLiteral("levels")));
        QCOMPARE((*reports.find(QStringLiteral("party")))(rom.session()), partyReport(rom.session()));
        QCOMPARE((*reports.find(QStringLiteral("levels")))(rom.session()), levelReport(rom.session()));
    }
};

QTEST_GUILESS_MAIN(PartyRecordTest)
#include "test_party_records.moc"
