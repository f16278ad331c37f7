/*
 * Tests the job tables: per-job ability counts are summed into starting entry indexes, and a job
 * is loaded from its stats, ability entries, innate flags, equipment flags and commands. Jobs are
 * then encoded back as a WriteBatch in a fixed order. Helpers build count arrays, flatten batches,
 * make a recognisable sample record, and require an EditorError whose message contains given text.
 * Cases cover an image too short for the table, the 255-entry limit, out-of-range bytes that make
 * a job fail to load, saves that stay inside the job's own bytes, and the report block's text.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_bytes.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/job/job_record.h"
#include "tables/job/job_report.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
namespace tables = vantor::jobTables;

// Registers JobRecord as a Qt metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(vantor::JobRecord)

namespace {

QByteArray countsOf(std::initializer_list<std::pair<int, int>> jobCounts, int others = 0)
{
    // Every job starts at others, then each listed pair overrides its job; for a repeated job, the
    // later pair wins.
    QByteArray counts(tables::jobCount, char(others));
    for (const auto& [job, count] : jobCounts)
        counts[job] = char(count);
    return counts;
}

std::map<qint64, quint8> writesOf(const WriteBatch& batch)
{
    std::map<qint64, quint8> writes;
    // Repeated offsets keep only the last value, and the map orders by offset regardless of write
    // order.
    for (const WriteBatch::Write& write : batch.writes())
        writes[write.romOffset] = write.value;
    return writes;
}

// A job whose writes are easy to tell apart.
JobRecord sampleRecord(int abilities)
{
    JobRecord record;
    record.abilityCount = quint8(abilities);
    record.strength = 11;
    record.agility = 12;
    record.stamina = 13;
    record.magic = 14;
    // Ability i costs 100 + i and has number 20 + i. A single entry therefore encodes as 64 00 14:
    // the cost comes little-endian, then the number.
    for (int i = 0; i < abilities; ++i)
        record.abilities.push_back({quint16(100 + i), quint8(20 + i)});
    // Together with stats 11 to 14, the commands give the byte runs 0b0c0d0e and 05060708 that
    // encodeWritesInOrder expects.
    record.commands = {5, 6, 7, 8};
    return record;
}

void expectError(const std::function<void()>& action, const QStringList& mentions)
{
    // Only EditorError is caught; other exceptions propagate to QTest. A failing QVERIFY2 returns
    // from this helper, not from the calling slot.
    try {
        action();
    } catch (const EditorError& error) {
        for (const QString& mention : mentions)
            QVERIFY2(error.message().contains(mention), qPrintable(error.message() + " lacks " + mention));
        return;
    }
    QFAIL("no error");
}

} // namespace

class TestJobRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aShortFileNamesTheJobTable()
    {
        QTemporaryDir dir;
        const RomSession session = test::shortImage(dir);
        // Both the start computation and a single job load must refuse the short image with this
        // same message.
        const QString message = QStringLiteral("The job table ends at 0x1157E4 but the file has only 70,000 bytes.");
        expectError([&] { loadAbilityStarts(session); }, {message});
        expectError([&] { loadJob(session, 0, AbilityStarts{}); }, {message});
    }

    void startsAreTheRunningSumOfTheCounts()
    {
        // The counts are job 0: 2, job 1: 0, job 2: 7, job 21: 4, and 1 for every other job. Jobs
        // 3 to 20 add 18, and the entry after job 21 holds the total, 9 + 18 + 4 = 31.
        const QByteArray counts = countsOf({{0, 2}, {1, 0}, {2, 7}, {21, 4}}, 1);
        const AbilityStarts starts = abilityStartsFromCounts(counts);
        QCOMPARE(starts[0], 0);
        QCOMPARE(starts[1], 2);
        QCOMPARE(starts[2], 2);  // job 1 learns nothing: job 2 starts where it would have
        QCOMPARE(starts[3], 9);
        QCOMPARE(starts[21], 9 + 18);
        QCOMPARE(starts[22], 9 + 18 + 4);
    }

    void aTotalOf255FitsAndMoreIsRefusedNamingTheJob()
    {
        // 200 + 55 = 255 still fits. In the refused case, the running total first passes 255 at
        // job 10, reaching 260, and the message names both the job and the total.
        QCOMPARE(abilityStartsFromCounts(countsOf({{0, 200}, {21, 55}}))[22], 255);
        const QString job10 = NameTables::instance().jobNames()[10];
        expectError([] { abilityStartsFromCounts(countsOf({{3, 200}, {10, 60}})); },
                    {QStringLiteral("Job 10 (") + job10 + QLatin1Char(')'), QStringLiteral("260")});
    }

    void decodeReadsEveryTableOfTheJob()
    {
        test::TestRom rom;
        rom.setBytes(tables::abilityCounts, countsOf({{0, 2}, {1, 3}, {2, 0}}, 1));
        // Job 1's three entries are entries 2..4.
        rom.setBytes(tables::abilityEntries + 3 * 2, QByteArray::fromHex("0001 05 ffff 80 2c01 a0"));
        rom.setBytes(tables::stats + 4, QByteArray::fromHex("01 02 fe ff"));
        // Job 1's innate bytes 01 80 read little-endian as 0x8001.
        rom.setBytes(tables::innate + 2, QByteArray::fromHex("0180"));
        rom.setBytes(tables::equipment + 4, QByteArray::fromHex("01 00 00 01"));
        rom.setBytes(tables::commands + 4, QByteArray::fromHex("00 05 a0 0c"));

        const AbilityStarts starts = loadAbilityStarts(rom.session());
        const JobRecord job = loadJob(rom.session(), 1, starts);
        QCOMPARE(job.abilityCount, quint8(3));
        QCOMPARE(job.strength, quint8(1));
        QCOMPARE(job.agility, quint8(2));
        QCOMPARE(job.stamina, quint8(254));
        QCOMPARE(job.magic, quint8(255));
        QCOMPARE(job.abilities.size(), size_t(3));
        QCOMPARE(job.abilities[0], (AbilityEntry{256, 5}));
        QCOMPARE(job.abilities[1], (AbilityEntry{65535, 128}));
        QCOMPARE(job.abilities[2], (AbilityEntry{300, 160}));
        QCOMPARE(job.innateFlags, quint16(0x8001));
        QCOMPARE(job.equipmentFlags, quint32(0x01000001));
        QCOMPARE(job.commands, (std::array<quint8, 4>{0, 5, 160, 12}));

        // Job 2 has a count of 0, so it loads with no ability entries.
        QVERIFY(loadJob(rom.session(), 2, starts).abilities.empty());
    }

    void encodeWritesInOrder_data()
    {
        QTest::addColumn<JobRecord>("record");
        QTest::addColumn<QByteArray>("entries");    // the job's ability entry bytes
        QTest::addColumn<QByteArray>("innate");     // 2 bytes
        QTest::addColumn<QByteArray>("equipment");  // 4 bytes

        JobRecord costs = sampleRecord(2);
        costs.abilities = {{256, 3}, {65535, 160}};
        // The innate rows show little-endian order: bit 15 alone is written 00 80 and bit 0 alone
        // 01 00.
        QTest::newRow("ABP 256 and 65535") << costs << QByteArray::fromHex("000103 ffffa0")
                                           << QByteArray::fromHex("0000") << QByteArray::fromHex("00000000");
        JobRecord cover = sampleRecord(0);
        cover.innateFlags = 1u << 15;
        QTest::newRow("Cover alone") << cover << QByteArray() << QByteArray::fromHex("0080")
                                     << QByteArray::fromHex("00000000");
        JobRecord passages = sampleRecord(0);
        passages.innateFlags = 1;
        QTest::newRow("Passages alone") << passages << QByteArray() << QByteArray::fromHex("0100")
                                        << QByteArray::fromHex("00000000");
        JobRecord knifeGloves = sampleRecord(1);
        knifeGloves.equipmentFlags = 1u | (1u << 24);
        QTest::newRow("Knife and Gloves") << knifeGloves << QByteArray::fromHex("640014")
                                          << QByteArray::fromHex("0000") << QByteArray::fromHex("01000001");
    }

    void encodeWritesInOrder()
    {
        QFETCH(JobRecord, record);
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, innate);
        QFETCH(QByteArray, equipment);
        const int job = 4;
        AbilityStarts starts{};
        // Every job gets three entries except job 4, which gets its record's count. Job 4's
        // entries therefore begin at entry 12, at abilityEntries + 3 * 12.
        for (int j = 1; j <= tables::jobCount; ++j)
            starts[j] = starts[j - 1] + (j - 1 == job ? record.abilityCount : 3);

        std::vector<WriteBatch::Write> expected;
        const auto add = [&](qint64 offset, const QByteArray& bytes) {
            for (int i = 0; i < bytes.size(); ++i)
                expected.push_back({offset + i, quint8(bytes[i])});
        };
        add(tables::stats + 4 * job, QByteArray::fromHex("0b0c0d0e"));
        add(tables::abilityEntries + 3 * 12, entries);
        add(tables::innate + 2 * job, innate);
        add(tables::equipment + 4 * job, equipment);
        add(tables::commands + 4 * job, QByteArray::fromHex("05060708"));
        // The whole vector is compared, so the stats, entries, innate, equipment and commands
        // order is part of what is checked.
        QCOMPARE(encodeJob(job, starts, record).writes(), expected);
    }

    void saveTouchesOnlyTheJobItself()
    {
        test::TestRom rom;
        const AbilityStarts starts = loadAbilityStarts(rom.session());
        const int job = 7;
        JobRecord record = loadJob(rom.session(), job, starts);
        QVERIFY(record.abilityCount > 0);
        // Every field is inverted so each byte is likely to differ. Ability numbers become 160 -
        // n, which keeps originals of 0 to 160 in that range.
        for (AbilityEntry& entry : record.abilities)
            entry = {quint16(~entry.abpCost), quint8(160 - entry.abilityNumber)};
        record.strength ^= 0xFF;
        record.innateFlags = ~record.innateFlags;
        record.equipmentFlags = ~record.equipmentFlags;
        record.commands = {1, 2, 3, 4};

        const QByteArray before = rom.bytes();
        saveJob(rom.session(), job, starts, record);
        const auto changes = rom.changesSince(before);
        QVERIFY(!changes.empty());
        const auto within = [&](qint64 offset, qint64 from, qint64 count) { return offset >= from && offset < from + count; };
        for (const auto& [offset, value] : changes) {
            Q_UNUSED(value);
            // Each changed byte must lie in one of the job's five regions, and its ability entries
            // are located by the starts read before saving.
            QVERIFY2(within(offset, tables::stats + 4 * job, 4) ||
                         within(offset, tables::abilityEntries + 3 * starts[job], 3 * record.abilityCount) ||
                         within(offset, tables::innate + 2 * job, 2) || within(offset, tables::equipment + 4 * job, 4) ||
                         within(offset, tables::commands + 4 * job, 4),
                     qPrintable(QString::number(offset, 16)));
        }
        // Reloading must reproduce the record, so the save is complete as well as confined.
        QCOMPARE(loadJob(rom.session(), job, starts), record);
    }

    void aSaveNeverReachesIntoTheNextJobsEntries()
    {
        AbilityStarts starts{};
        // With starts at 2 * j, every job has room for exactly two entries.
        for (int j = 1; j <= tables::jobCount; ++j)
            starts[j] = 2 * j;
        // Three abilities where the job had two when its starts were taken.
        expectError([&] { encodeJob(3, starts, sampleRecord(3)); }, {QStringLiteral("Job 3")});
        // Two abilities fit and give 4 stat writes, 6 entry writes, 2 innate, 4 equipment and 4
        // command writes.
        QCOMPARE(encodeJob(3, starts, sampleRecord(2)).writes().size(), size_t(4 + 6 + 2 + 4 + 4));
    }

    // A job record carries where its abilities lie, so it is written back without the count table.
    void aJobIsWrittenBackWhereItWasRead()
    {
        test::TestRom rom;
        const ImageBytes image = ImageBytes::read(rom.session());
        const std::vector<JobRecord> jobs = JobRecord::decodeAll(image);
        QCOMPARE(int(jobs.size()), tables::jobCount);
        for (int job = 0; job < tables::jobCount; ++job) {
            WriteBatch batch;
            encode(jobs[job], job, batch);
            // Each job writes its four stats, three bytes per ability, two innate, four equipment
            // and four command bytes. Every value must equal the image byte at its offset.
            QCOMPARE(batch.writes().size(), size_t(4 + 3 * jobs[job].abilities.size() + 2 + 4 + 4));
            for (const WriteBatch::Write& write : batch.writes())
                QVERIFY2(write.value == image.at(write.romOffset), qPrintable(QString::number(write.romOffset, 16)));
        }
        // Past the 255 entries an 8-bit running count reaches: refused, nothing written.
        JobRecord far = jobs[1];
        // The record's own place is moved here, not the count table, so the limit is checked
        // against where the record says its entries lie.
        far.place.firstEntry = tables::maxEntries - 1;
        WriteBatch batch;
        expectError([&] { encode(far, 1, batch); }, {QStringLiteral("Job 1 (")});
        QVERIFY(batch.isEmpty());
    }

    void aDamagedJobIsRefusedNamingJobAndValue_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("mention");
        // The demo image gives job 0 two abilities and job 1 five, entries 2..6.
        QTest::newRow("count above 7") << tables::abilityCounts + 1 << 8 << QStringLiteral("ability count 8");
        QTest::newRow("ability number 161") << tables::abilityEntries + 3 * 4 + 2 << 161 << QStringLiteral("ability 3: 161");
        QTest::newRow("command 255") << tables::commands + 4 + 3 << 255 << QStringLiteral("command 4: 255");
    }

    void aDamagedJobIsRefusedNamingJobAndValue()
    {
        QFETCH(qint64, offset);
        QFETCH(int, value);
        QFETCH(QString, mention);
        test::TestRom rom;
        // Starts are read before the byte is damaged, so only loadJob sees the bad value.
        const AbilityStarts starts = loadAbilityStarts(rom.session());
        rom.setByte(offset, quint8(value));
        const QString job1 = QStringLiteral("Job 1 (") + NameTables::instance().jobNames()[1] + QLatin1Char(')');
        expectError([&] { loadJob(rom.session(), 1, starts); }, {job1, mention});
        loadJob(rom.session(), 0, starts);  // the other jobs still load
    }

    void reportBlockPrintsWhatTheWindowShows()
    {
        const NameTable& abilities = NameTables::instance().abilityNames();
        JobRecord record = sampleRecord(3);
        record.abilities = {{15, 40}, {0, 0}, {65535, 150}};  // a learnt "Nothing" is skipped too
        record.commands = {5, 0, 12, 0};
        // Bits 0, 15, 24 and 31 are expected to print as Knife, an unused slot, Gloves and another
        // unused slot.
        record.equipmentFlags = 1u | (1u << 15) | (1u << 24) | (1u << 31);
        record.innateFlags = 0xFFFF;  // never reported
        const QString ruler(20, QLatin1Char('-'));
        // The count line prints abilityCount, 3, even though one entry is skipped. Stat labels are
        // right-aligned to the width of "Strength", and commands of 0 still print as abilities[0].
        const QStringList expected{
            ruler, QStringLiteral("Job: Some Job"), ruler, QString(), QStringLiteral("STATS"), QString(),
            QStringLiteral("Strength: 11"), QStringLiteral(" Agility: 12"), QStringLiteral(" Stamina: 13"),
            QStringLiteral("   Magic: 14"), QString(), QStringLiteral("ABILITIES"), QString(),
            QStringLiteral("# of Abilities: 3"),
            abilities[40] + QStringLiteral(" - 15 ABP"),
            abilities[150] + QStringLiteral(" - 65535 ABP"),
            QString(), QStringLiteral("COMMANDS"), QString(),
            abilities[5], abilities[0], abilities[12], abilities[0],
            QString(), QStringLiteral("EQUIPMENT RESTRICTIONS"), QString(),
            QStringLiteral("Knife"), QStringLiteral("? (no use)"), QStringLiteral("Gloves"), QStringLiteral("? (no use)"),
            QString()};
        QCOMPARE(jobReportBlock(QStringLiteral("Some Job"), record), expected);
    }
};

QTEST_GUILESS_MAIN(TestJobRecords)
#include "test_job_records.moc"
