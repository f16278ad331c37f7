/*
 * Tests mergeImages, the three-way merge of image files that works per field rather than per byte.
 * A field changed on one side takes that side's value. A field changed alike on both sides is
 * fine, and one changed differently on both sides is a conflict that reports base, ours and
 * theirs. A MergePreference settles conflicts one way and still reports them. The last test runs
 * the "merge" command-line tool: its exit codes, the copier header kept from ours, the paths it
 * refuses, and its single history entry when writing back into ours.
 */
#include "compare/field_merge.h"
#include "compare_fixture.h"
#include "core/checksum.h"
#include "core/write_batch.h"
#include "tables/item/item_record.h"
#include "support/cli_run.h"
#include "support/random_image.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
using namespace vantor::test;

namespace {

// Byte 4 of a usable item: the damage formula in bits 0..6, "can't avoid" in bit 7. Two fields
// in one byte, so a byte-by-byte merge would see a conflict where there is none.
qint64 formulaByte(int item)
{
    // Usable item records start at ItemRecord::offset(item), and byte 4 sits at offset 4 within
    // the record.
    return ItemRecord::offset(item) + 4;
}

QString hpPlace()
{
    return QStringLiteral("Enemies / ") + enemyTitle(12) + QStringLiteral(" / HP");
}

// The common ancestor and the two edited images of one three-way merge.
struct Sides {
    QByteArray base, ours, theirs;
};

// Ours raises HP's low byte, theirs its high byte: one field changed on both sides.
Sides hpConflict()
{
    Sides s;
    s.base = buildDemoImage();
    // The base HP 0x0164 is 356. Ours makes it 0x0165 (357) and theirs 0x0264 (612). A byte-wise
    // merge would combine these into 0x0265 with no conflict, but per field both sides changed the
    // same word.
    setWord(s.base, enemyStat(12, hpByte), 0x0164);
    s.ours = s.base;
    s.theirs = s.base;
    setWord(s.ours, enemyStat(12, hpByte), 0x0165);
    setWord(s.theirs, enemyStat(12, hpByte), 0x0264);
    return s;
}

} // namespace

class TestFieldMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldsChangedOnOneSideEachMergeWithoutConflict()
    {
        Sides s;
        s.base = buildDemoImage();
        // The base formula byte is 0x05. Ours sets bit 7 (0x85) and theirs changes the formula to
        // 9 (0x09). Each field moved on one side only, so the merge must give 0x89.
        s.base[formulaByte(3)] = char(0x05);
        s.ours = s.base;
        s.theirs = s.base;
        setWord(s.ours, enemyStat(12, hpByte), 4321);
        s.ours[formulaByte(3)] = char(0x85);     // can't avoid on
        s.ours[0x1F0001] = char(0x33);           // outside every table
        setWord(s.theirs, enemyStat(12, gilByte), 777);
        s.theirs[formulaByte(3)] = char(0x09);   // another formula
        s.theirs[0x1F0002] = char(0x44);
        // Enemy 13's HP changes only on theirs, so it must be taken from theirs.
        setWord(s.theirs, enemyStat(13, hpByte), 1000);
        // An identical change on both sides agrees and is not a conflict.
        s.ours[enemyStat(14, hpByte)] = char(0x10);  // both sides the same change
        s.theirs[enemyStat(14, hpByte)] = char(0x10);

        const MergeResult result = mergeImages(s.base, s.ours, s.theirs);
        QVERIFY2(!result.hasConflicts(), result.conflicts.empty() ? "" : qPrintable(result.conflicts[0].text()));
        // The expected image starts from ours and adds each change made only on theirs.
        QByteArray expected = s.ours;
        setWord(expected, enemyStat(12, gilByte), 777);
        expected[formulaByte(3)] = char(0x89);
        expected[0x1F0002] = char(0x44);
        setWord(expected, enemyStat(13, hpByte), 1000);
        // Comparing hex text makes a mismatch print readably instead of as raw bytes.
        QCOMPARE(result.merged.toHex(), expected.toHex());
    }

    void aFieldBothSidesChangedIsAConflictWithItsThreeValues()
    {
        const Sides s = hpConflict();
        const MergeResult result = mergeImages(s.base, s.ours, s.theirs);
        QVERIFY(result.hasConflicts());
        QCOMPARE(result.conflicts.size(), size_t(1));
        // Values are shown as decimal words: 356, 357 and 612.
        QCOMPARE(result.conflicts[0].text(), hpPlace() + QStringLiteral(": base 356, ours 357, theirs 612"));
    }

    void bytesInNoFieldFollowTheSameRule()
    {
        QByteArray base = buildDemoImage(), ours = base, theirs = base;
        // Outside the tables each byte is its own unit, reported by hex offset and two-digit hex
        // values.
        ours[0x1F0000] = char(1);
        theirs[0x1F0000] = char(2);
        base[0x1F0000] = char(0);
        const MergeResult result = mergeImages(base, ours, theirs);
        QCOMPARE(result.conflicts.size(), size_t(1));
        QCOMPARE(result.conflicts[0].text(), QStringLiteral("Outside every table / 0x1F0000: base 00, ours 01, theirs 02"));
    }

    void aPreferenceSettlesEveryConflictOneWay()
    {
        const Sides s = hpConflict();
        // Each preference picks its side's HP: ours 0x0165, theirs 0x0264. The settled field stays
        // listed in conflicts while hasConflicts() is false.
        for (const auto& [prefer, hp] : {std::pair{MergePreference::Ours, 0x0165}, std::pair{MergePreference::Theirs, 0x0264}}) {
            const MergeResult result = mergeImages(s.base, s.ours, s.theirs, prefer);
            QVERIFY(!result.hasConflicts());
            QCOMPARE(result.conflicts.size(), size_t(1));  // what it settled
            QCOMPARE(wordAt(result.merged, enemyStat(12, hpByte)), hp);
        }
    }

    void mergingAnImageWithItselfChangesNothing()
    {
        for (const quint32 seed : {3u, 11u}) {
            const QByteArray image = randomImage(seed);
            // Merging three identical images must return the input unchanged.
            QCOMPARE(mergeImages(image, image, image).merged, image);
            QByteArray other = image;
            for (qint64 offset = 0x100000; offset < 0x118000; offset += 97)
                other[offset] = char(quint8(other[offset]) + 1);
            QCOMPARE(mergeImages(image, other, image).merged, other);
            QCOMPARE(mergeImages(image, image, other).merged, other);
            QCOMPARE(mergeImages(image, other, other).merged, other);
        }
    }

    void theChecksumIsNeverAConflict()
    {
        QByteArray base = buildDemoImage();
        const auto fixChecksum = [](QByteArray& rom) {
            // The checksum a side would have is written through the same WriteBatch the editor
            // uses.
            const WriteBatch batch = checksumBatch(checksumOf(rom)->computed);
            for (const WriteBatch::Write& write : batch.writes())
                rom[write.romOffset] = char(write.value);
        };
        fixChecksum(base);
        QByteArray ours = base, theirs = base;
        // Each side changes a different field and fixes its own checksum, so the two checksums
        // differ. They must not conflict, and the merged image must carry a correct checksum.
        setWord(ours, enemyStat(12, hpByte), 1);
        fixChecksum(ours);
        setWord(theirs, enemyStat(12, gilByte), 2);
        fixChecksum(theirs);
        const MergeResult result = mergeImages(base, ours, theirs);
        QVERIFY(!result.hasConflicts());
        QVERIFY(checksumOf(result.merged)->isCorrect());
        // Theirs cut to 0x100000 bytes no longer matches the others in size, and the merge must
        // throw.
        QVERIFY_THROWS_EXCEPTION(EditorError, mergeImages(base, ours, theirs.left(0x100000)));
    }

    void cliWritesANewFileOrOursThroughTheWritePath()
    {
        QTemporaryDir dir;
        const auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
        Sides s = hpConflict();
        writeFile(path("base.smc"), s.base);
        // Only ours has the 512-byte header. The output keeps it, so field offsets in the output
        // are 512 bytes later.
        writeFile(path("ours.smc"), QByteArray(512, '\0') + s.ours);  // a copier header, kept in OUT
        writeFile(path("theirs.smc"), s.theirs);

        const CliRun conflict = cli({QStringLiteral("merge"), path("base.smc"), path("ours.smc"), path("theirs.smc"), path("out.smc")});
        // Exit code 1 reports an unsettled conflict, prints it with the "Conflict: " prefix, and
        // writes no output file.
        QCOMPARE(conflict.code, 1);
        QVERIFY(conflict.out.contains(QStringLiteral("Conflict: ") + hpPlace() + QStringLiteral(": base 356, ours 357, theirs 612\n")));
        QVERIFY(!QFile::exists(path("out.smc")));

        const CliRun settled = cli({QStringLiteral("merge"), QStringLiteral("--prefer"), QStringLiteral("theirs"),
                                    path("base.smc"), path("ours.smc"), path("theirs.smc"), path("out.smc")});
        QCOMPARE(settled.code, 0);
        QVERIFY(settled.out.contains(QStringLiteral("Settled for theirs: ") + hpPlace()));
        const QByteArray out = readFile(path("out.smc"));
        // The output is ours' header plus the merged image, and HP there carries theirs' 0x0264.
        QCOMPARE(out.size(), s.ours.size() + 512);
        QCOMPARE(wordAt(out, 512 + enemyStat(12, hpByte)), 0x0264);

        for (const char* target : {"base.smc", "theirs.smc", "out.smc"}) {
            const CliRun run = cli({QStringLiteral("merge"), QStringLiteral("--prefer"), QStringLiteral("ours"),
                                    path("base.smc"), path("ours.smc"), path("theirs.smc"), path(target)});
            QVERIFY2(run.code == 2, target);
        }
        QCOMPARE(readFile(path("out.smc")), out);

        // Into OURS: one write, one history entry.
        const QByteArray oursBefore = readFile(path("ours.smc"));
        // Ours itself is an allowed target. The merge lands in place, and the header is kept.
        const CliRun into = cli({QStringLiteral("merge"), QStringLiteral("--prefer"), QStringLiteral("theirs"),
                                 path("base.smc"), path("ours.smc"), path("theirs.smc"), path("ours.smc")});
        QCOMPARE(into.code, 0);
        QCOMPARE(wordAt(readFile(path("ours.smc")), 512 + enemyStat(12, hpByte)), 0x0264);
        QCOMPARE(readFile(path("ours.smc")).left(512), oursBefore.left(512));
        const QList<QByteArray> history = readFile(path("ours.smc.history")).split('\n');
        // A single entry "line\n" splits into the line and one empty tail, so one empty piece and
        // a size of 2 mean exactly one history entry.
        QCOMPARE(history.count(QByteArray()), 1);  // the file ends with a newline
        QCOMPARE(history.size(), 2);
    }
};

QTEST_MAIN(TestFieldMerge)
#include "test_field_merge.moc"
