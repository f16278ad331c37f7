/*
 * Tests the palette, sprite and undo commands on a test image through test::cli. The tests check
 * the printed colours and the exact bytes that palette set writes, and that writes stay inside one
 * 32-byte palette or one pose's tiles. Undo must restore the image from the history. Refused
 * inputs must exit 1 with a single-line message, leaving the image unchanged and no history file.
 * Offsets for character 1, job 2 come from the two constants below, and setTestPalette installs
 * the colours the PNG fixtures use.
 */
#include "core/history_file.h"
#include "support/cli_run.h"
#include "support/test_rom.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace vantor;
using test::cli;
using test::CliRun;

namespace {

// Character 1 (Maelis), job 2 (Quickhand).
constexpr qint64 palette12 = 0x14A3C0 + 704 * 1 + 32 * 2;
// Each palette is 16 colours × 2 bytes = 32 bytes, and 704 = 22 palettes per character. Each job's
// tiles take 0x600 = 48 tiles × 32 bytes, so tiles12 = 0x120000 + 0x8400 + 0xC00 = 0x129000 and
// palette12 = 0x14A3C0 + 0x300 = 0x14A6C0.
constexpr qint64 tiles12 = 0x120000 + 0x8400 * 1 + 0x600 * 2;

// The palette of the test pictures in tests/tables/graphics/data: colour i is
// (2i mod 32, 31 - 2i mod 32, 5i + 3 mod 32).
void setTestPalette(test::TestRom& rom)
{
    // Packs each colour as 5-bit R in bits 0-4, G in bits 5-9 and B in bits 10-14, stored low byte
    // first. For i = 1: 2 | 29 << 5 | 8 << 10 = 0x23A2, written as 0xA2 then 0x23.
    for (int i = 0; i < 16; ++i) {
        const int word = (i * 2) % 32 | ((31 - i * 2 + 32) % 32) << 5 | ((i * 5 + 3) % 32) << 10;
        rom.setByte(palette12 + 2 * i, quint8(word & 0xFF));
        rom.setByte(palette12 + 2 * i + 1, quint8(word >> 8));
    }
}

QString fixture(const char* name)
{
    // GRAPHICS_TEST_DATA is a build-time path macro; the fixture name is appended after a slash.
    return QStringLiteral(GRAPHICS_TEST_DATA "/") + QLatin1String(name);
}

bool oneLine(const CliRun& run)
{
    // True when standard error holds exactly one newline, that is, a single-line message.
    return run.err.count(QLatin1Char('\n')) == 1;
}

} // namespace

class TestCliGraphics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteGet()
    {
        test::TestRom rom;
        // Each 5-bit channel prints shifted left by 3 (31 << 3 = 0xF8), and bit 15 does not show
        // in the output.
        rom.setByte(palette12, 0xFF);      // colour 0: 0xFFFF, white with bit 15 set
        rom.setByte(palette12 + 1, 0xFF);
        // 0x4B26 splits into R = 0x26 & 31 = 6, G = (0x4B26 >> 5) & 31 = 25 and B = 0x4B26 >> 10 =
        // 18, which print as #30C890.
        rom.setByte(palette12 + 6, 0x26);  // colour 3: 0x4B26 = (6, 25, 18)
        rom.setByte(palette12 + 7, 0x4B);
        const CliRun byNumber = cli({QStringLiteral("palette"), QStringLiteral("get"), rom.path(), QStringLiteral("1"), QStringLiteral("2")});
        QCOMPARE(byNumber.code, 0);
        // There is one line per colour, 16 in all, and the index is right-aligned in two columns.
        const QStringList lines = byNumber.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[0], QStringLiteral(" 0  #F8F8F8  31,31,31"));
        QCOMPARE(lines[3], QStringLiteral(" 3  #30C890  6,25,18"));
        // A lowercase character name and a job name select the same palette as the numbers 1 and
        // 2.
        const CliRun byName = cli({QStringLiteral("palette"), QStringLiteral("get"), rom.path(), QStringLiteral("maelis"), QStringLiteral("Quickhand")});
        QCOMPARE(byName.out, byNumber.out);
    }

    void paletteSetWritesOneEntryThatUndoes()
    {
        test::TestRom rom(true);
        // Only bit 15 of colour 0 is set beforehand, and the set command must carry it over into
        // the new word.
        rom.setByte(palette12 + 1, 0x80);  // colour 0 has bit 15 set, and keeps it
        const QByteArray before = rom.bytes();
        // Sixteen colours in total, mixing #RRGGBB and R,G,B forms, with fourteen of them packed
        // into one space-separated argument.
        QStringList colours{QStringLiteral("#FF8207"), QStringLiteral("1,2,3")};
        // The rest in one argument, as `palette get` prints them.
        colours << QStringLiteral("0,0,0 #080808 2,2,2 3,3,3 4,4,4 5,5,5 6,6,6 7,7,7 8,8,8 9,9,9 10,10,10 11,11,11 12,12,12 31,31,31");
        const CliRun run = cli(QStringList{QStringLiteral("palette"), QStringLiteral("set"), rom.path(), QStringLiteral("Maelis"), QStringLiteral("2")} + colours);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("Palette: Maelis Quickhand: ")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("history entry 1")), qPrintable(run.out));

        // Maps each changed image offset to its new byte, taken against the snapshot made before
        // the command.
        const std::map<qint64, quint8> changes = rom.changesSince(before);
        // (255, 130, 7) is (31, 16, 0): 0x021F, with bit 15 kept: 0x821F.
        QCOMPARE(rom.byteAt(palette12), quint8(0x1F));
        QCOMPARE(rom.byteAt(palette12 + 1), quint8(0x82));
        // (1, 2, 3): 1 | 2 << 5 | 3 << 10 = 0x0C41.
        QCOMPARE(rom.byteAt(palette12 + 2), quint8(0x41));
        QCOMPARE(rom.byteAt(palette12 + 3), quint8(0x0C));
        // The last colour, (31,31,31), is 0x7FFF; bit 15 stays clear because only colour 0 had it.
        QCOMPARE(rom.byteAt(palette12 + 30), quint8(0xFF));
        QCOMPARE(rom.byteAt(palette12 + 31), quint8(0x7F));
        // No byte outside this one 32-byte palette may change.
        for (const auto& [offset, value] : changes)
            QVERIFY(offset >= palette12 && offset < palette12 + 32);

        // Undo uses the history entry the set created and must bring back every byte.
        QCOMPARE(cli({QStringLiteral("undo"), rom.path()}).code, 0);
        QCOMPARE(rom.bytes(), before);
    }

    void paletteSetRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Fifteen "1,1,1" tokens; the rows below add a sixteenth, bad token to them or remove one
        // to trigger each refusal.
        const QString fifteen = QStringLiteral("1,1,1 ").repeated(15);
        QTest::newRow("15 colours") << QStringList{QStringLiteral("0"), QStringLiteral("0"), fifteen}
                                    << "A palette has 16 colours; 15 were given";
        // Colours are counted from 0, so the bad sixteenth token is reported as colour 15;
        // "#12345" has only five hex digits.
        QTest::newRow("not a colour") << QStringList{QStringLiteral("0"), QStringLiteral("0"), fifteen + QStringLiteral("#12345")}
                                      << "Colour 15: '#12345' is neither #RRGGBB nor R,G,B";
        QTest::newRow("above 31") << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("32,0,0 ") + fifteen}
                                  << "Colour 0: 32 is above 31";
        // Character numbers accepted by palette set run 0 to 4.
        QTest::newRow("no such character") << QStringList{QStringLiteral("5"), QStringLiteral("0"), fifteen + QStringLiteral("1,1,1")}
                                           << "There is no character 5 (0 to 4).";
        QTest::newRow("no such job") << QStringList{QStringLiteral("0"), QStringLiteral("Baker"), fifteen + QStringLiteral("1,1,1")}
                                     << "There is no job named 'Baker'.";
    }
    void paletteSetRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        const CliRun run = cli(QStringList{QStringLiteral("palette"), QStringLiteral("set"), rom.path()} + arguments);
        // A refusal exits 1, prints exactly the expected line, writes nothing and creates no
        // history file.
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, message + QLatin1Char('\n'));
        QCOMPARE(rom.bytes(), before);
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));
    }

    void spriteExportAndImportAgainChangeNothing()
    {
        test::TestRom rom(true);
        const QByteArray before = rom.bytes();
        // Runs once for the whole sheet and once for pose 5 alone.
        for (const QStringList& pose : {QStringList{}, QStringList{QStringLiteral("--pose"), QStringLiteral("5")}}) {
            const QString png = rom.tempPath(QStringLiteral("sprite.png"));
            const CliRun exported = cli(QStringList{QStringLiteral("sprite"), QStringLiteral("export"), rom.path(), QStringLiteral("4"), QStringLiteral("21")} + pose + QStringList{png});
            QCOMPARE(exported.code, 0);
            // The full sheet is 64 × 48 pixels, 48 tiles of 8 × 8; a single pose is 16 × 24
            // pixels, 2 × 3 = 6 tiles.
            QCOMPARE(QImage(png).size(), pose.isEmpty() ? QSize(64, 48) : QSize(16, 24));
            const CliRun imported = cli(QStringList{QStringLiteral("sprite"), QStringLiteral("import"), rom.path(), QStringLiteral("4"), QStringLiteral("21")} + pose + QStringList{png});
            QCOMPARE(imported.code, 0);
            // Re-importing the exported picture finds no difference, so neither the image nor the
            // history is written.
            QCOMPARE(imported.out, QStringLiteral("The picture matches the image; nothing was written.\n"));
        }
        QCOMPARE(rom.bytes(), before);
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));
    }

    void spriteImportWritesThePoseTilesAndNamesSharingPoses()
    {
        test::TestRom rom;
        // Without this palette, the fixture's colours would be refused the way pose_rgb16.png is
        // below.
        setTestPalette(rom);
        const QByteArray before = rom.bytes();
        const CliRun run = cli({QStringLiteral("sprite"), QStringLiteral("import"), rom.path(), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("--pose"), QStringLiteral("1"), fixture("pose_rgba.png")});
        QCOMPARE(run.code, 0);
        // Shared tiles produce only a note on standard error; the command still exits 0.
        QCOMPARE(run.err, QStringLiteral("note: other poses use tiles this picture changes: 3 (Walking), 5 (Right arm attack), "
                                         "6 (Left arm attack 1/2), 7 (Left arm attack 2/2) change too\n"));
        QVERIFY2(run.out.startsWith(QStringLiteral("Sprite: Maelis Quickhand pose 1 (Standing): ")), qPrintable(run.out));
        // Standing is tiles 0..5: nothing outside them changes, and part 1's bytes are the picture's.
        for (const auto& [offset, value] : rom.changesSince(before))
            QVERIFY(offset >= tiles12 && offset < tiles12 + 6 * 32);
        // The first and last bytes of tile 0 must match the bytes the fixture encodes to.
        QCOMPARE(rom.byteAt(tiles12), quint8(0x55));
        QCOMPARE(rom.byteAt(tiles12 + 31), quint8(0x56));
    }

    void spriteRefusals()
    {
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        const QString history = historyPathFor(rom.path());
        // Pixel colours the demo palette of Maelis's Quickhand does not hold.
        const CliRun colours = cli({QStringLiteral("sprite"), QStringLiteral("import"), rom.path(), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("--pose"), QStringLiteral("1"), fixture("pose_rgb16.png")});
        QCOMPARE(colours.code, 1);
        // The demo palette is left in place here, so the first pixel's colour is missing and the
        // error names the pixel, its tile and its part.
        QVERIFY2(colours.err.startsWith(QStringLiteral("Pixel (0, 0), tile 0 (part 1): colour #00F818 is not in the palette of Maelis's Quickhand.")), qPrintable(colours.err));
        QVERIFY(oneLine(colours));

        // Without --pose, import expects a full 64 × 48 sheet, so the 16 × 24 pose picture is
        // refused.
        const CliRun size = cli({QStringLiteral("sprite"), QStringLiteral("import"), rom.path(), QStringLiteral("1"), QStringLiteral("2"), fixture("pose_rgba.png")});
        QCOMPARE(size.err, QStringLiteral("The picture is 16 × 24 pixels; a sheet of all 48 tiles is 64 × 48 pixels. Nothing was written.\n"));
        QCOMPARE(size.code, 1);

        const CliRun pose = cli({QStringLiteral("sprite"), QStringLiteral("export"), rom.path(), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("--pose"), QStringLiteral("12"), rom.tempPath(QStringLiteral("a.png"))});
        // Poses run from 1 to 11, so 12 is rejected while the options are still being read.
        QCOMPARE(pose.err, QStringLiteral("--pose: '12' is no pose (1 to 11)\n"));

        // Creates an empty history file so that its path exists as an output target.
        QFile(history).open(QIODevice::WriteOnly);
        // Exporting onto the image or onto its history must be refused with a single line starting
        // "Refusing to write".
        for (const QString& out : {rom.path(), history}) {
            const CliRun run = cli({QStringLiteral("sprite"), QStringLiteral("export"), rom.path(), QStringLiteral("0"), QStringLiteral("0"), out});
            QCOMPARE(run.code, 1);
            QVERIFY2(run.err.startsWith(QStringLiteral("Refusing to write")) && oneLine(run), qPrintable(run.err));
        }
        QCOMPARE(rom.bytes(), before);
        // The history must still be empty after the refused export.
        QCOMPARE(test::readFile(history), QByteArray());

        const CliRun help = cli({QStringLiteral("sprite"), QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        // The sprite help has to mention the --palette option.
        QVERIFY(help.out.contains(QStringLiteral("--palette")));
    }
};

QTEST_GUILESS_MAIN(TestCliGraphics)
#include "test_cli_graphics.moc"
