/*
 * Tests the image checker by planting faulty bytes into a demo test image and comparing the
 * problem lines that checkImage reports. The plant helper rewrites the header checksum after the
 * planted bytes unless a row asks it not to, so each planted fault should be the only thing wrong
 * with the image. The test then checks the record, control and menu each problem carries for a
 * double-click, and the summary count text. The last test runs the command-line "check" command
 * and checks its exit codes, text output and JSON output.
 */
#include "catalogue/name_table.h"
#include "core/checksum.h"
#include "core/editor_error.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/job/job_record.h"
#include "problems/problem_check.h"
#include "support/cli_run.h"
#include "planted_faults.h"
#include "support/test_rom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantor;
using test::byte;
using test::Bytes;
using test::plant;
using test::word;

namespace {

// The shared name tables, used to build expected lines from the same names the checker prints, so
// the test does not depend on what those names are.
const NameTables& names()
{
    return NameTables::instance();
}

// Keeps the checker's order, so one QCOMPARE against a QStringList checks the count, the order and
// the text of every problem; no problems gives an empty list.
QStringList lines(const std::vector<Problem>& problems)
{
    QStringList all;
    for (const Problem& problem : problems)
        all << problem.text();
    return all;
}

// Party members are 80-byte records from here, so member m starts at party + 80 * m (80, 160 and
// 240 for members 1 to 3 below).
constexpr qint64 party = test::partyTable;

} // namespace

class TestProblemCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The baseline for every other test: the demo image, both plain and with a header
    // (TestRom(true)), yields no lines. A row that expects one line therefore proves its planted
    // fault added exactly one problem.
    void theDemoImageIsClean()
    {
        test::TestRom rom;
        QCOMPARE(lines(checkImage(rom.session())), QStringList());
        test::TestRom headered(true);
        QCOMPARE(lines(checkImage(headered.session())), QStringList());
    }

    // Each row plants bytes at table base + record size * index + field offset. For example, goods
    // 3 of shop 1 is 0x112D40 + 9 * 1 + 3: shops are 9 bytes, with the type at byte 0 (see the
    // "type" row) and goods slots from byte 1. Expected lines read "severity: Table: Record,
    // field: message".
    void eachPlantedFaultIsFoundOnceWithItsLine_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<bool>("fixChecksum");
        QTest::addColumn<QString>("line");
        const NameTable& items = names().itemNames();
        // Labels a 0-based member index with its 1-based number and name, so member(1) gives
        // "Character 2" followed by that character's name.
        const auto member = [](int m) { return QStringLiteral("Character %1 %2").arg(m + 1).arg(names().characterNames()[m]); };

        // Demo shop 1 is a weapon shop; 140 is a helm.
        QTest::newRow("shop goods of another kind") << Bytes{{0x112D40 + 9 * 1 + 3, byte(140)}} << true
            << QStringLiteral("error: Shops: Shop 1 %1, goods 3: 140 %2 is an armour, not a weapon.").arg(names().shopNames()[1], items[140]);
        QTest::newRow("medicine shop selling a weapon") << Bytes{{0x112D40 + 9 * 6 + 1, byte(20)}} << true
            << QStringLiteral("error: Shops: Shop 6 %1, goods 1: 20 %2 is a weapon, not a usable item.").arg(names().shopNames()[6], items[20]);
        QTest::newRow("shop type past the buttons") << Bytes{{0x112D40 + 9 * 2, byte(10)}} << true
            << QStringLiteral("error: Shops: Shop 2 %1, type: type 10 is not a shop type (0 to 7).").arg(names().shopNames()[2]);
        // Group records are 8 bytes with 2-byte formation words from byte 2, so +2 is the first
        // word, shown as "#2". word(600) is little-endian and lies past formations 0 to 511.
        QTest::newRow("group formation past the table") << Bytes{{0x106800 + 8 * 5 + 2, word(600)}} << true
            << QStringLiteral("error: Encounter groups: Group 5, Encounter Formation #2: 600 names no formation (formations are 0 to 511).");
        // Job 0's abilities are 3-byte entries whose number is at +2, so +2 is slot 0, which the
        // line calls "ability 1".
        QTest::newRow("job ability past the table") << Bytes{{0x115300 + 2, byte(200)}} << true
            << QStringLiteral("error: Jobs: Job 0 %1, ability 1: 200 names no ability (abilities are 0 to 160).").arg(names().jobNames()[0]);
        // Command entries are 4 bytes per job, so 4 * 2 + 3 is job 2's last command, shown 1-based
        // as "command 4".
        QTest::newRow("job command past the table") << Bytes{{0x115760 + 4 * 2 + 3, byte(170)}} << true
            << QStringLiteral("error: Jobs: Job 2 %1, command 4: 170 names no ability (abilities are 0 to 160).").arg(names().jobNames()[2]);
        // Weapons are 12-byte records. Byte 5 is planted along with the cast byte at 11, so the
        // check reads weapon 40's cast.
        QTest::newRow("weapon casting no ability") << Bytes{{0x110000 + 12 * 40 + 5, byte(6)}, {0x110000 + 12 * 40 + 11, byte(170)}} << true
            << QStringLiteral("error: Weapons: Item 40 %1, casts: 170 names no ability (abilities are 0 to 160).").arg(items[40]);
        QTest::newRow("party job past the table") << Bytes{{party + 0x01, byte(30)}} << true
            << QStringLiteral("error: Party: %1, job: 30 names no job (jobs are 0 to 21).").arg(member(0));
        // Member 1's commands start at 0x16, so 0x17 is its second command.
        QTest::newRow("party command past the table") << Bytes{{party + 80 + 0x17, byte(200)}} << true
            << QStringLiteral("error: Party: %1, command 2: 200 names no ability (abilities are 0 to 160).").arg(member(1));
        QTest::newRow("bodywear on the head") << Bytes{{party + 0x0E, byte(155)}} << true
            << QStringLiteral("error: Party: %1, head: 155 %2 is not headgear.").arg(member(0), items[155]);
        QTest::newRow("a weapon as bodywear") << Bytes{{party + 80 + 0x0F, byte(20)}} << true
            << QStringLiteral("error: Party: %1, body: 20 %2 is a weapon, not an armour.").arg(member(1), items[20]);
        // A helm goes in byte 0x12 and byte 0x14 is cleared. The expected line reports this pair
        // as the left hand not holding a shield.
        QTest::newRow("a helm as a shield") << Bytes{{party + 0x12, byte(140)}, {party + 0x14, byte(0)}} << true
            << QStringLiteral("error: Party: %1, left hand: 140 %2 is not a shield.").arg(member(0), items[140]);
        // Byte 0x13 of member 2 holds a right-hand item; 230 is a usable item, which is neither a
        // weapon nor a shield.
        QTest::newRow("a potion in the hand") << Bytes{{party + 160 + 0x13, byte(230)}} << true
            << QStringLiteral("error: Party: %1, right hand: 230 %2 is a usable item, not a weapon or a shield.").arg(member(2), items[230]);
        QTest::newRow("a ring as the relic's neighbour") << Bytes{{party + 0x10, byte(137)}} << true
            << QStringLiteral("error: Party: %1, relic: 137 %2 is not an accessory.").arg(member(0), items[137]);
        // Member 3's current HP word at 0x06 is set to 900 against the demo image's max HP of 80.
        // The MP row plants 31 against a max of 30, so exceeding by one is caught too.
        QTest::newRow("current HP above max") << Bytes{{party + 240 + 0x06, word(900)}} << true
            << QStringLiteral("error: Party: %1, current HP: 900 is above the max HP of 80.").arg(member(3));
        QTest::newRow("current MP above max") << Bytes{{party + 240 + 0x0A, word(31)}} << true
            << QStringLiteral("error: Party: %1, current MP: 31 is above the max MP of 30.").arg(member(3));
        // The level table holds 3-byte little-endian experience values, so entry 49 is level 50
        // and "050000" is 5. It falls below level 49's 394123 and is reported as a warning, not an
        // error.
        QTest::newRow("experience falling (a judgement)") << Bytes{{0x115000 + 3 * 49, QByteArray::fromHex("050000")}} << true
            << QStringLiteral("warning: Levels: Level 50, experience: 5 is less than the 394123 of level 49.");
        // From inside script 200 on, no byte ends a script.
        QTest::newRow("AI script without its end") << Bytes{{0x10A800, QByteArray(0x110000 - 0x10A800, '\x01')}} << true
            << QStringLiteral("error: AI scripts: Script %1, end: no end before 0x110000, where the scan stops.");
        // Job 4's ability count of 9 exceeds the 7 slots, so the whole job table is reported as
        // damaged in one line.
        QTest::newRow("damaged job table") << Bytes{{0x1152EA + 4, byte(9)}} << true
            << QStringLiteral("error: Jobs: Job 4 %1: ability count 9 is more than the 7 ability slots.").arg(jobLabel(4).mid(6));
        // This row keeps the stale checksum, and its empty expected line is filled in by the test
        // from the image's actual checksum state.
        QTest::newRow("wrong checksum") << Bytes{{0x100000, byte(0xAB)}} << false << QString();
    }

    void eachPlantedFaultIsFoundOnceWithItsLine()
    {
        QFETCH(Bytes, bytes);
        QFETCH(bool, fixChecksum);
        QFETCH(QString, line);
        test::TestRom rom;
        plant(rom, bytes, fixChecksum);
        const std::vector<Problem> problems = checkImage(rom.session());
        // Stored and computed sums are printed as upper-case hex padded to four digits, for
        // example 0xAB3 becomes "0AB3".
        if (line.isEmpty()) {
            const ChecksumState state = *checksumOf(rom.bytes());
            line = QStringLiteral("error: Header: checksum: stored %1, computed %2; File > Fix Checksum writes the right one.")
                       .arg(QString::number(state.storedChecksum, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                            QString::number(state.computed, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        // The script the scan cuts at is not known in advance, so it is read from the AI script
        // index of the same image and put into the %1.
        if (line.contains(QStringLiteral("Script %1")))
            line = line.arg(buildAiScriptIndex(rom.session()).cutScript());
        QCOMPARE(lines(problems), QStringList{line});
    }

    // Zero goods in a shop, item 128 at byte 0x11 with the hand's byte 0x13 cleared, and formation
    // 3's bytes at +3 and +5 must all pass without any problem. Together these rows pin what the
    // checker treats as empty or hidden.
    void emptySlotsAndHiddenSlotsAreNoProblem()
    {
        test::TestRom rom;
        plant(rom, {{0x112D40 + 9 * 1 + 1, QByteArray(8, '\0')},                         // a weapon shop with bare shelves
                    {party + 0x11, byte(128)}, {party + 0x13, byte(0)},                   // the armour range's "Nothing" in a hand
                    {0x103000 + 16 * 3 + 3, byte(0x80)}, {0x103000 + 16 * 3 + 5, byte(0xFE)}});  // slot 2 hidden
        QCOMPARE(lines(checkImage(rom.session())), QStringList());
    }

    // Three faults give three problems in the checker's order: shop, party, levels. Controls use
    // 0-based indices, so goods 3 maps to txtShop(2). The level warning has no record kind, so
    // only its menu names the editor to open.
    void aDoubleClickKnowsTheRecordAndTheControl()
    {
        test::TestRom rom;
        plant(rom, {{0x112D40 + 9 * 1 + 3, byte(140)}, {party + 80 + 0x0F, byte(20)}, {0x115000 + 3 * 49, QByteArray::fromHex("050000")}});
        const std::vector<Problem> problems = checkImage(rom.session());
        QCOMPARE(int(problems.size()), 3);
        QCOMPARE(problems[0].target, (RecordRef{RecordKind::Shop, 1}));
        QCOMPARE(problems[0].control, QStringLiteral("txtShop(2)"));
        QCOMPARE(problems[1].target, (RecordRef{RecordKind::PartyMember, 1}));
        QCOMPARE(problems[1].control, QStringLiteral("cbBody(1)"));
        QCOMPARE(problems[2].target.kind, RecordKind::None);
        QCOMPARE(problems[2].menu, QStringLiteral("menu_Table"));
        // Counts use plurals and "no" for zero, and an empty list reads "No problems".
        QCOMPARE(problemCountText(problems), QStringLiteral("2 errors, 1 warning"));
        QCOMPARE(problemCountText({}), QStringLiteral("No problems"));
        QCOMPARE(problemCountText({problems[0]}), QStringLiteral("1 error, no warnings"));
    }

    // The command exits 0 when the image is clean (printing nothing) or has warnings only, and 1
    // once there is an error. It exits 2 for a missing file, an unknown format or no path.
    void theCommandLineExitsByWhatItFound()
    {
        test::TestRom rom;
        test::CliRun clean = test::cli({QStringLiteral("check"), rom.path()});
        QCOMPARE(clean.code, 0);
        QCOMPARE(clean.out, QString());

        plant(rom, {{0x115000 + 3 * 49, QByteArray::fromHex("050000")}});
        const test::CliRun warned = test::cli({QStringLiteral("check"), rom.path()});
        QCOMPARE(warned.code, 0);  // warnings alone do not fail a script
        QCOMPARE(warned.out.count(QLatin1Char('\n')), 1);

        // This fault is added on top of the earlier warning, so the image now has one error and
        // one warning, and the checksum is rewritten for both.
        plant(rom, {{0x106800 + 8 * 5 + 2, word(600)}});
        const test::CliRun failed = test::cli({QStringLiteral("check"), QStringLiteral("--format"), QStringLiteral("json"), rom.path()});
        QCOMPARE(failed.code, 1);
        // The JSON output is an array with one object per problem, the error before the warning,
        // and each problem's line split into severity, table, record, field and message.
        const QJsonArray list = QJsonDocument::fromJson(failed.out.toUtf8()).array();
        QCOMPARE(list.size(), 2);
        const QJsonObject group = list[0].toObject();
        QCOMPARE(group[QStringLiteral("severity")].toString(), QStringLiteral("error"));
        QCOMPARE(group[QStringLiteral("table")].toString(), QStringLiteral("Encounter groups"));
        QCOMPARE(group[QStringLiteral("record")].toString(), QStringLiteral("Group 5"));
        QCOMPARE(group[QStringLiteral("field")].toString(), QStringLiteral("Encounter Formation #2"));
        QCOMPARE(group[QStringLiteral("message")].toString(), QStringLiteral("600 names no formation (formations are 0 to 511)."));
        QCOMPARE(list[1].toObject()[QStringLiteral("severity")].toString(), QStringLiteral("warning"));

        const test::CliRun missing = test::cli({QStringLiteral("check"), rom.tempPath(QStringLiteral("none.smc"))});
        QCOMPARE(missing.code, 2);
        QCOMPARE(missing.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(test::cli({QStringLiteral("check"), QStringLiteral("--format"), QStringLiteral("xml"), rom.path()}).code, 2);
        QCOMPARE(test::cli({QStringLiteral("check")}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestProblemCheck)
#include "test_problem_check.moc"
