/*
 * Tests diffImages and formatDiff, which turn two images into named changes, along with the tools
 * built on them. The tools are the "diff" command with its text, JSON and Markdown output and exit
 * codes, the verbose history, the history window, "patch show", and describeImage. changedDemo
 * makes one change of each kind the diff tells apart. verifyAccounting checks that every byte
 * differing in the common part appears in exactly one diff entry. The random tests apply that
 * accounting check to many scattered changes.
 */
#include "compare/describe.h"
#include "compare/field_map.h"
#include "compare/image_diff.h"
#include "compare_fixture.h"
#include "core/checksum.h"
#include "tables/party/party_record.h"
#include "core/image_write.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/graphics/character_palettes.h"
#include "project/project_tables.h"
#include "history/form_history.h"
#include "patch/patch_file.h"
#include "support/cli_run.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "support/random_image.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <set>

using namespace vantor;
using namespace vantor::test;

namespace {

QString hex2(char byte)
{
    // The byte is taken as unsigned, so 0x5A prints "5A" and 0xF0 prints "F0" without a sign.
    return QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
}

QStringList lines(const QString& text)
{
    // Empty pieces are dropped, so a trailing newline adds no line.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One change of each kind the comparison tells apart.
QByteArray changedDemo(const QByteArray& rom)
{
    QByteArray changed = rom;
    // HP rises by 101 through a little-endian word write, so the change can cross into the high
    // byte.
    setWord(changed, enemyStat(12, hpByte), wordAt(rom, enemyStat(12, hpByte)) + 101);  // a plain field
    // Writing 0x01 turns one flag on and clears every other flag set in the demo byte. The
    // expected text shows that as +Darkness −Petrify.
    changed[enemyStat(12, statusImmunity1Byte)] = char(0x01);                           // a flag on, others off
    // Loot entries are 4 bytes per enemy, and byte 2 is enemy 12's rare drop, set to item 41.
    changed[enemyLootBase + 4 * 12 + 2] = char(41);                                     // a name-bearing field
    // Record byte 0x1B (27) belongs to no named field. The XOR with 0x5A always changes it.
    changed[partyRecordOffset(0) + 0x1B] = char(quint8(rom[partyRecordOffset(0) + 0x1B]) ^ 0x5A);  // a record byte in no field
    changed[0x1F0000] = char(quint8(rom[0x1F0000]) ^ 1);                                 // outside every table
    // The two bytes outside the tables, 0x1F0000 and 0x1F0005, come out as one range counting only
    // the 2 changed bytes.
    changed[0x1F0005] = char(quint8(rom[0x1F0005]) ^ 1);
    changed[checksumOffset] = char(quint8(rom[checksumOffset]) ^ 0x10);
    return changed;
}

// Every differing byte is in exactly one entry.
void verifyAccounting(const QByteArray& a, const QByteArray& b, const ImageDiff& diff)
{
    // insert(...).second is false when an offset was already claimed by an earlier entry.
    std::set<qint64> accounted;
    for (const DiffEntry& entry : diff.entries) {
        for (const qint64 offset : entry.offsets)
            QVERIFY2(accounted.insert(offset).second, qPrintable(QStringLiteral("0x%1 twice").arg(offset, 0, 16)));
    }
    std::set<qint64> differing;
    // Only the common length is compared, so bytes past the end of the shorter image are not
    // counted here.
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            differing.insert(i);
    }
    QCOMPARE(accounted, differing);
}

} // namespace

class TestImageDiff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesEveryKindOfChange()
    {
        const QByteArray a = buildDemoImage();
        const QByteArray b = changedDemo(a);
        const ImageDiff diff = diffImages(a, b);
        const NameTables& names = NameTables::instance();
        const int hp = wordAt(a, enemyStat(12, hpByte));
        const QString enemy = QStringLiteral("Enemies / ") + enemyTitle(12) + QStringLiteral(" / ");
        // The lines must match in content and in order. The checksum comes first, then the party
        // record byte, the three enemy fields and finally the outside range.
        const QStringList expected{
            QStringLiteral("Header checksum: 0x%1 → 0x%2")
                .arg(QStringLiteral("%1").arg(wordAt(a, checksumOffset), 4, 16, QLatin1Char('0')).toUpper(),
                     QStringLiteral("%1").arg(wordAt(b, checksumOffset), 4, 16, QLatin1Char('0')).toUpper()),
            QStringLiteral("Party / 0 Character 1 / byte 27: %1 → %2")
                .arg(hex2(a[partyRecordOffset(0) + 0x1B]), hex2(b[partyRecordOffset(0) + 0x1B])),
            enemy + QStringLiteral("HP: %1 → %2").arg(hp).arg(hp + 101),
            enemy + QStringLiteral("Status Immunity 1: +Darkness −Petrify"),
            enemy + QStringLiteral("Drop (Rare): %1 %2 → 41 %3")
                        .arg(quint8(a[enemyLootBase + 4 * 12 + 2]))
                        .arg(names.itemNames()[quint8(a[enemyLootBase + 4 * 12 + 2])], names.itemNames()[41]),
            QStringLiteral("Outside every table: 0x1F0000..0x1F0005, 2 bytes"),
        };
        QCOMPARE(lines(formatDiff(diff, DiffFormat::Text)), expected);
        verifyAccounting(a, b, diff);
    }

    void scriptsByBytesAndPalettesByColours()
    {
        const QByteArray a = buildDemoImage();
        QByteArray b = a;
        // A byte of script 1 that is no terminator, and colour 3 of the first palette.
        qint64 scriptByte = aiScriptAreaStart + 1;
        // 0xFF bytes are skipped as terminators so the changed byte is script content.
        while (quint8(a[scriptByte]) == 0xFF)
            ++scriptByte;
        // Choosing 0x11 when the byte is already 0x10 guarantees a change.
        b[scriptByte] = char(quint8(a[scriptByte]) == 0x10 ? 0x11 : 0x10);
        const qint64 colour = CharacterPalettes::colourOffset(0, 0, 3);
        // Colours are 15-bit words with red in bits 0..4, green in 5..9 and blue in 10..14, so
        // 0x001F is (31, 0, 0).
        setWord(b, colour, 0x001F);  // pure red
        const auto title = [](const char* table, int index) {
            // The title is looked up from the project table with that name and is empty if none
            // matches.
            for (const auto& t : projectTables()) {
                if (t->name() == QLatin1String(table))
                    return t->caption() + QStringLiteral(" / %1 %2").arg(index).arg(t->recordName(index));
            }
            return QString();
        };
        const int word = wordAt(a, colour);
        QCOMPARE(lines(formatDiff(diffImages(a, b), DiffFormat::Text)),
                 (QStringList{title("ai", 1) + QStringLiteral(" / Script: byte %1: %2 → %3")
                                                   .arg(scriptByte - aiScriptAreaStart)
                                                   .arg(hex2(a[scriptByte]), hex2(b[scriptByte])),
                              title("palettes", 0) + QStringLiteral(" / Colours: [3] (%1, %2, %3) → (31, 0, 0)")
                                                         .arg(word & 0x1F).arg((word >> 5) & 0x1F).arg((word >> 10) & 0x1F)}));
    }

    void headeredAndUnheaderedCompareByRomOffset()
    {
        QTemporaryDir dir;
        const QByteArray a = buildDemoImage();
        const QByteArray b = changedDemo(a);
        writeFile(dir.filePath(QStringLiteral("a.smc")), a);
        // Each copy has a 512-byte header of different filler. The comparison must still line up
        // ROM offsets.
        writeFile(dir.filePath(QStringLiteral("a-header.smc")), QByteArray(512, '\x11') + a);
        writeFile(dir.filePath(QStringLiteral("b-header.smc")), QByteArray(512, '\x22') + b);
        writeFile(dir.filePath(QStringLiteral("b.smc")), b);

        const CliRun same = cli({QStringLiteral("diff"), dir.filePath(QStringLiteral("a.smc")), dir.filePath(QStringLiteral("a-header.smc"))});
        // A plain image and its headered copy are equal: code 0 and no output.
        QCOMPARE(same.code, 0);
        QCOMPARE(same.out, QString());
        const CliRun plain = cli({QStringLiteral("diff"), dir.filePath(QStringLiteral("a.smc")), dir.filePath(QStringLiteral("b.smc"))});
        const CliRun headered = cli({QStringLiteral("diff"), dir.filePath(QStringLiteral("a-header.smc")), dir.filePath(QStringLiteral("b-header.smc"))});
        QCOMPARE(plain.code, 1);
        QCOMPARE(headered.code, 1);
        QCOMPARE(headered.out, plain.out);
        // Six lines, the same list namesEveryKindOfChange expects.
        QCOMPARE(lines(plain.out).size(), 6);
    }

    void differentSizesCompareTheCommonPart()
    {
        const QByteArray a = buildDemoImage();
        // The extra 1000 bytes begin at 0x200000, so they run to 0x200000 + 999 = 0x2003E7.
        QByteArray longer = a + QByteArray(1000, '\x7F');
        longer[0x1F0000] = char(quint8(a[0x1F0000]) ^ 1);
        const ImageDiff diff = diffImages(a, longer);
        QCOMPARE(lines(formatDiff(diff, DiffFormat::Text)),
                 (QStringList{QStringLiteral("Outside every table: 0x1F0000, 1 byte"),
                              QStringLiteral("Only in the second image: 0x200000..0x2003E7, 1000 bytes")}));
        const ImageDiff shorter = diffImages(longer, a);
        QCOMPARE(lines(formatDiff(shorter, DiffFormat::Text)).last(),
                 QStringLiteral("Only in the first image: 0x200000..0x2003E7, 1000 bytes"));
        // Far too short for any table: every byte is outside, and still counted once.
        const QByteArray tiny = a.left(0x9000);
        QByteArray tinyChanged = tiny;
        tinyChanged[0x10] = char(quint8(tiny[0x10]) ^ 1);
        const ImageDiff small = diffImages(tiny, tinyChanged);
        verifyAccounting(tiny, tinyChanged, small);
        // A single byte is reported with no range and the singular "byte".
        QCOMPARE(lines(formatDiff(small, DiffFormat::Text)), QStringList{QStringLiteral("Outside every table: 0x10, 1 byte")});
    }

    void everyChangedByteIsAccountedOnce()
    {
        for (const quint32 seed : {1u, 7u, 42u}) {
            const QByteArray a = randomImage(seed);
            QByteArray b = a;
            QRandomGenerator random(seed);
            for (int k = 0; k < 3000; ++k) {
                // Half of them where the tables are, so records with several changed fields occur.
                const qint64 offset = k % 2 ? 0x100000 + random.bounded(0x50000) : random.bounded(int(a.size()));
                b[offset] = char(random.bounded(256));
            }
            verifyAccounting(a, b, diffImages(a, b));
        }
    }

    void jsonAndMarkdownCarryTheSameChanges()
    {
        const QByteArray a = buildDemoImage();
        const QByteArray b = changedDemo(a);
        const ImageDiff diff = diffImages(a, b);
        const QJsonObject root = QJsonDocument::fromJson(formatDiff(diff, DiffFormat::Json).toUtf8()).object();
        QCOMPARE(root.value(QStringLiteral("equal")).toBool(), false);
        const QJsonArray changes = root.value(QStringLiteral("changes")).toArray();
        QCOMPARE(changes.size(), qsizetype(diff.entries.size()));
        // Index 2 is the HP entry, given the entry order checksum, party byte, HP.
        const QJsonObject hp = changes[2].toObject();
        QCOMPARE(hp.value(QStringLiteral("table")).toString(), QStringLiteral("enemies"));
        QCOMPARE(hp.value(QStringLiteral("record")).toInt(), 12);
        QCOMPARE(hp.value(QStringLiteral("field")).toString(), QStringLiteral("hp"));
        QCOMPARE(hp.value(QStringLiteral("new")).toInt(), wordAt(b, enemyStat(12, hpByte)));
        // An entry's offsets start with the field's first byte, here the low byte of HP.
        QCOMPARE(hp.value(QStringLiteral("offsets")).toArray().first().toInteger(), enemyStat(12, hpByte));
        const QString markdown = formatDiff(diff, DiffFormat::Markdown);
        // Markdown nests table and record as headings and lists fields as items.
        QVERIFY(markdown.contains(QStringLiteral("## Enemies\n\n### ") + enemyTitle(12) + QStringLiteral("\n\n- HP: ")));
    }

    void cliExitCodesAndFormats()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.smc")), b = dir.filePath(QStringLiteral("b.smc"));
        writeFile(a, buildDemoImage());
        writeFile(b, changedDemo(buildDemoImage()));
        struct Case {
            QStringList args;
            int code;
        };
        // Code 0 means equal images and 1 means differences. Code 2 means an error: a missing
        // file, an unknown format or a missing argument.
        const Case cases[] = {
            {{QStringLiteral("diff"), a, a}, 0},
            {{QStringLiteral("diff"), a, b}, 1},
            {{QStringLiteral("diff"), QStringLiteral("--format"), QStringLiteral("json"), a, b}, 1},
            {{QStringLiteral("diff"), a, dir.filePath(QStringLiteral("missing.smc"))}, 2},
            {{QStringLiteral("diff"), QStringLiteral("--format"), QStringLiteral("xml"), a, b}, 2},
            {{QStringLiteral("diff"), a}, 2},
        };
        for (const Case& c : cases) {
            const CliRun run = cli(c.args);
            QVERIFY2(run.code == c.code, qPrintable(c.args.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.err));
            // Standard error must be empty exactly when the run did not fail with an error.
            QCOMPARE(run.err.isEmpty(), c.code < 2);
        }
    }

    void historyAndPatchesSpeakFields()
    {
        test::TestContext t;
        // HP is read little-endian from the session's image, and the batch writes it back 7 higher
        // under the label "Enemy 0".
        const int hp = t.rom.byteAt(enemyStat(0, hpByte)) | (t.rom.byteAt(enemyStat(0, hpByte) + 1) << 8);
        WriteBatch batch;
        batch.writeWord(enemyStat(0, hpByte), quint16(hp + 7));
        applyBatch(t.rom.session(), batch, QStringLiteral("Enemy 0"));
        const QString line = QStringLiteral("Enemies / ") + enemyTitle(0) + QStringLiteral(" / HP: %1 → %2").arg(hp).arg(hp + 7);

        const CliRun history = cli({QStringLiteral("history"), QStringLiteral("-v"), t.rom.path()});
        QCOMPARE(history.code, 0);
        // With -v, each history entry is followed by its field changes indented by four spaces.
        // Without it, they are left out.
        QCOMPARE(lines(history.out).mid(1), QStringList{QStringLiteral("    ") + line});
        QVERIFY(!cli({QStringLiteral("history"), t.rom.path()}).out.contains(line));

        form_History window(t.context);
        // The history window shows the same field line for its selected entry.
        QCOMPARE(test::child<QPlainTextEdit>(&window, QStringLiteral("txtChanges"))->toPlainText(), line);

        // The patch that undoes it, shown against the image as it is now.
        test::TestRom original;
        const QString patch = t.rom.tempPath(QStringLiteral("back.ips"));
        // The patch goes from the edited image back to the original, so showing it against the
        // current image reads hp + 7 → hp.
        createPatchFile(t.rom.path(), original.path(), patch);
        const CliRun shown = cli({QStringLiteral("patch"), QStringLiteral("show"), patch, t.rom.path()});
        QCOMPARE(shown.code, 0);
        QCOMPARE(lines(shown.out).mid(1),
                 QStringList{QStringLiteral("Enemies / ") + enemyTitle(0) + QStringLiteral(" / HP: %1 → %2").arg(hp + 7).arg(hp)});
    }

    void describeIsOneStableLineAField()
    {
        const QByteArray a = buildDemoImage();
        const QString text = describeImage(a);
        // Describing the same image twice must give identical text, which lets git's textconv diff
        // it.
        QCOMPARE(describeImage(a), text);
        const int hp = wordAt(a, enemyStat(12, hpByte));
        QVERIFY(text.contains(QStringLiteral("\nEnemies / ") + enemyTitle(12) + QStringLiteral(" / HP: %1\n").arg(hp)));
        // A change outside every table still changes the text.
        QByteArray b = a;
        b[0x1F0000] = char(quint8(a[0x1F0000]) ^ 1);
        QVERIFY(describeImage(b) != text);
        // The outside byte changes the text of an existing line and adds no line.
        QCOMPARE(lines(describeImage(b)).size(), lines(text).size());
    }
};

QTEST_MAIN(TestImageDiff)
#include "test_image_diff.moc"
