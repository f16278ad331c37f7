/*
 * Tests sprite import and export between PNG pictures and a job's tile and palette bytes. Most
 * slots call planSpriteImport on an in-memory JobGraphics and replay the plan's WriteBatch over a
 * copy with applied, so bytes are compared without a ROM; others use a TestRom session for
 * exportSpritePng and readSpriteImport. Checked are the tile encoder as the decoder's inverse,
 * that palette writes keep each stored bit 15, that four PNG styles give the same tiles, that
 * unchanged round trips write nothing, which poses share a changed tile, and the exact refusal
 * messages.
 */
#include "core/history_file.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "tables/graphics/sprite_png.h"
#include "support/command_errors.h"
#include "support/test_rom.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace vantor;
using test::errorOf;

namespace {

// The test palette of data/make_pngs.py: colour i is (2i mod 32, 31 - 2i mod 32, 5i + 3 mod 32).
PaletteColours testPalette()
{
    // The same colours as the PNG test's screen(i) in 5-bit form, so the fixtures' colours are
    // found in this palette.
    PaletteColours palette;
    for (int i = 0; i < 16; ++i)
        palette[i] = SnesColour{(i * 2) % 32, (31 - i * 2 + 32) % 32, (i * 5 + 3) % 32};
    return palette;
}

// Little-endian words, low byte first; extraBits is ORed into every word, for instance 0x8000 to
// set bit 15.
QByteArray paletteBytes(const PaletteColours& palette, quint16 extraBits = 0)
{
    QByteArray bytes;
    for (const SnesColour& colour : palette) {
        const quint16 word = colour.toWord() | extraBits;
        bytes += char(word & 0xFF);
        bytes += char(word >> 8);
    }
    return bytes;
}

// Character 1, job 2: blank tiles and the test palette.
JobGraphics blankGraphics()
{
    // Every tile byte zero, so every pixel is index 0, beside the test palette's 32 bytes.
    return {QByteArray(JobSpriteTiles::jobBytes, '\0'), paletteBytes(testPalette())};
}

// Character 1, job 2, pose 1, the standing pose the fixtures show.
const SpriteArea standing{1, 2, 1};

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(GRAPHICS_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test picture %s", qPrintable(name));
    return file.readAll();
}

// Lets a slot build its picture with QImage and hand the planner real PNG bytes.
QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The bytes of a job's graphics with a batch written over them.
JobGraphics applied(JobGraphics graphics, const SpriteArea& area, const WriteBatch& batch)
{
    // Offsets of tile 0 and of the palette for the area's job: the starts of the only two ranges a
    // batch may touch.
    const qint64 tiles = JobSpriteTiles::tileStart(area.character, area.job, 0);
    const qint64 palette = CharacterPalettes::paletteStart(area.character, area.job);
    for (const WriteBatch::Write& write : batch.writes()) {
        // Each write is one byte placed relative to those starts; an offset outside both ranges
        // stops the run, so a stray write cannot pass unnoticed.
        if (write.romOffset >= palette && write.romOffset < palette + 32)
            graphics.palette[write.romOffset - palette] = char(write.value);
        else if (write.romOffset >= tiles && write.romOffset < tiles + JobSpriteTiles::jobBytes)
            graphics.tiles[write.romOffset - tiles] = char(write.value);
        else
            qFatal("a write outside the job's graphics");
    }
    return graphics;
}

// A pose picture of palette colours only: colour 1 everywhere.
QImage plainPose(const PaletteColours& palette)
{
    // A pose is 16 × 24 pixels; painted with entry 1's screen colour throughout, it matches the
    // palette exactly.
    QImage picture(16, 24, QImage::Format_ARGB32);
    picture.fill(palette[1].screenColour());
    return picture;
}

} // namespace

class TestSpritePng : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tileEncoderInvertsTheDecoder()
    {
        // Every byte distinct, so a plane or a row put in the wrong place shows.
        QByteArray bytes(32, '\0');
        // 37 is odd and so coprime to 256, which makes i × 37 + 11 distinct across all 32 bytes.
        for (int i = 0; i < 32; ++i)
            bytes[i] = char(i * 37 + 11);
        QCOMPARE(JobSpriteTiles::encodeTile(JobSpriteTiles::decodeTile(bytes)), bytes);

        // Row r's planes 0 and 1 are bytes 2r and 2r + 1, planes 2 and 3 bytes 16 + 2r and 17 +
        // 2r, and bit 7 is the leftmost pixel.
        TilePixels pixels{};
        pixels[8 * 3 + 7] = 4;   // plane 2, row 3, rightmost
        pixels[8 * 7 + 0] = 9;   // planes 0 and 3, row 7, leftmost
        pixels[1] = 2;           // plane 1, row 0, second pixel
        // So (7, 3) = 4 becomes byte 22 bit 0, (0, 7) = 9 bytes 14 and 31 bit 7, and (1, 0) = 2
        // byte 1 bit 6.
        QByteArray expected(32, '\0');
        expected[22] = char(0x01);
        expected[14] = char(0x80);
        expected[31] = char(0x80);
        expected[1] = char(0x40);
        QCOMPARE(JobSpriteTiles::encodeTile(pixels), expected);
    }

    void paletteWordsKeepBit15()
    {
        const PaletteColours chosen = testPalette();
        QByteArray stored(32, '\0');
        stored[1] = char(0x80);   // colour 0 has bit 15 set
        stored[31] = char(0xFF);  // colour 15: all set
        WriteBatch batch;
        // The stored bytes supply only bit 15 of each word: colour 0's 0x80 and colour 15's 0xFF
        // high bytes keep that bit, while bits 8–14 come from the chosen colours.
        CharacterPalettes::encode(chosen, stored, 4, 21, batch);
        // Every one of the 32 bytes gets a write, low byte then high byte of each colour in order.
        QCOMPARE(batch.writes().size(), size_t(32));
        // Palette 21 of character 4: base 0x14A3C0 plus 704 bytes a character and 32 a palette.
        const qint64 start = 0x14A3C0 + 704 * 4 + 32 * 21;
        for (int i = 0; i < 16; ++i) {
            // The word is red | green << 5 | blue << 10, plus 0x8000 only for colours 0 and 15,
            // whose stored words had bit 15.
            const quint16 word = quint16(chosen[i].red | chosen[i].green << 5 | chosen[i].blue << 10) | (i == 0 || i == 15 ? 0x8000 : 0);
            QCOMPARE(batch.writes()[2 * i], (WriteBatch::Write{start + 2 * i, quint8(word & 0xFF)}));
            QCOMPARE(batch.writes()[2 * i + 1], (WriteBatch::Write{start + 2 * i + 1, quint8(word >> 8)}));
        }
        // Colour 3 is (6, 25, 18): 0x4B26 with bit 15 clear.
        QCOMPARE(batch.writes()[6].value, quint8(0x26));
        QCOMPARE(batch.writes()[7].value, quint8(0x4B));
    }

    // Four pictures of the same pose in other programs' conventions give the same tile bytes,
    // worked out apart from the editor (data/make_pngs.py).
    void importFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("indexed, 256-entry palette") << QStringLiteral("pose_indexed256.png");
        QTest::newRow("indexed, 4 bits a pixel") << QStringLiteral("pose_indexed4bit.png");
        QTest::newRow("RGBA with transparency") << QStringLiteral("pose_rgba.png");
        QTest::newRow("RGB, 16 bits a channel") << QStringLiteral("pose_rgb16.png");
    }
    void importFixtures()
    {
        QFETCH(QString, file);
        const char* const tiles[6] = {
            "5566AACC5599AA335566AACC5599AA33782A0F5AE1543C9587ADF0AA1E4AC356",
            "AA335566AACC5599AA335566AACC5599C3A9782A0F5AE1543C9587ADF0AA1E4A",
            "5599AA335566AACC5599AA335566AACCE1AB3C6A8752F0551EB5C3A9782A0F5A",
            "AACC5599AA335566AACC5599AA3355660FA5E1AB3C6A8752F0551EB5C3A9782A",
            "5566AACC5599AA335566AACC5599AA3387ADF0AA1E4AC35678D50FA5E1AB3C6A",
            "AA335566AACC5599AA335566AACC55993C9587ADF0AA1E4AC35678D50FA5E1AB",
        };
        // Each fixture is planned against blank tiles without taking its palette, so pose 1's six
        // tiles change and the palette bytes must stay.
        const JobGraphics before = blankGraphics();
        const SpriteImport plan = planSpriteImport(before, standing, fixture(file), false);
        const JobGraphics after = applied(before, standing, plan.request.batch);
        for (int tile = 0; tile < 6; ++tile)
            QCOMPARE(after.tiles.mid(32 * tile, 32).toHex().toUpper(), QByteArray(tiles[tile]));
        // Pose 1 covers tiles 0..5 only, so every byte after the first 6 × 32 must be untouched.
        QCOMPARE(after.tiles.mid(6 * 32), before.tiles.mid(6 * 32));
        QCOMPARE(after.palette, before.palette);
        QCOMPARE(plan.changedTiles, 6);
        QCOMPARE(plan.request.what, QStringLiteral("Sprite: Maelis Quickhand pose 1 (Standing)"));
        // Only the presence of the request's seen value is checked.
        QVERIFY(plan.request.seen.has_value());
    }

    // Exported and imported again, a pose and the sheet write nothing.
    void roundTrip_data()
    {
        QTest::addColumn<int>("pose");
        QTest::newRow("sheet") << 0;
        QTest::newRow("pose 7") << 7;
    }
    void roundTrip()
    {
        QFETCH(int, pose);
        // Character 3, job 17 of the test image is exported once as the sheet and once as pose 7.
        test::TestRom rom(true);
        const SpriteArea area{3, 17, pose};
        const QString path = rom.tempPath(QStringLiteral("out.png"));
        exportSpritePng(rom.session(), area, path);
        const QByteArray png = test::readFile(path);
        QCOMPARE(int(png[25]), 3);  // an indexed PNG
        const QImage picture(path);
        // A pose exports as 16 × 24 pixels and the sheet as 64 × 48, eight tiles across and six
        // down for all 48.
        QCOMPARE(picture.size(), pose ? QSize(16, 24) : QSize(64, 48));
        QCOMPARE(picture.colorCount(), 16);
        // The palette's screen colours: the demo's colour 11 is white (31, 31, 31).
        QCOMPARE(picture.color(11), qRgb(248, 248, 248));
        // Reimporting the unchanged file must give an empty batch whether or not the palette is
        // taken, so neither tiles nor palette drift through the round trip.
        for (bool takePalette : {false, true}) {
            const SpriteImport plan = readSpriteImport(rom.session(), area, path, takePalette);
            QVERIFY(plan.request.batch.isEmpty());
        }
        // As RGB without an index, matched colour by colour: the demo palettes hold no colour twice.
        picture.convertToFormat(QImage::Format_RGB32).save(path);
        // Without an index table each pixel is matched by screen colour, which finds one index
        // only because no colour repeats in these palettes.
        QVERIFY(readSpriteImport(rom.session(), area, path, false).request.batch.isEmpty());
    }

    // A palette of one black (all zeros, as a blank job has) exports and imports as it was.
    void blackPaletteRoundTrip()
    {
        // All 16 entries are the same black, so only the indexed PNG's indices keep the tile bytes
        // apart.
        JobGraphics graphics{QByteArray(JobSpriteTiles::jobBytes, '\0'), QByteArray(32, '\0')};
        // Byte 5 is plane 1 of row 2, so bit 0x10 makes pixel (3, 2) of tile 0 index 2, a pixel a
        // colour match could not tell from index 0.
        graphics.tiles[5] = char(0x10);
        const SpriteArea sheet{0, 0, 0};
        const QByteArray png = encodeIndexedPng(spritePicture(graphics, sheet));
        QVERIFY(planSpriteImport(graphics, sheet, png, false).request.batch.isEmpty());
    }

    void onePixelChangesOneTile()
    {
        JobGraphics graphics = blankGraphics();
        // Fills the tiles with i × 13, wrapping, so no tile is blank and a misplaced write would
        // show.
        for (int i = 0; i < graphics.tiles.size(); ++i)
            graphics.tiles[i] = char(i * 13);
        const SpriteArea sheet{1, 2, 0};
        PngPicture picture = spritePicture(graphics, sheet);
        // The sheet is 64 pixels wide, so pixel (21, 34) sits at 34 × 64 + 21; column 21 is tile
        // column 2 and row 34 tile row 4.
        quint8& pixel = picture.indices[34 * 64 + 21];  // tile 8 × 4 + 2 = 34
        pixel = (pixel + 1) % 16;
        // Stepping the index by one modulo 16 always changes the pixel, so the batch must hold at
        // least one write.
        const SpriteImport plan = planSpriteImport(graphics, sheet, encodeIndexedPng(picture), false);
        QVERIFY(!plan.request.batch.isEmpty());
        // Every write must fall inside tile 34's 32 bytes, since the other 47 tiles are unchanged.
        const qint64 tile34 = JobSpriteTiles::tileStart(1, 2, 34);
        for (const WriteBatch::Write& write : plan.request.batch.writes())
            QVERIFY(write.romOffset >= tile34 && write.romOffset < tile34 + 32);
        QCOMPARE(plan.changedTiles, 1);
        // A sheet edit names no other poses.
        QVERIFY(plan.otherPoses.empty());
        QCOMPARE(plan.request.what, QStringLiteral("Sprite: Maelis Quickhand sheet"));
    }

    // Tile 0 is the head of standing, walking, right arm and both left arm poses.
    void sharedTilesNameTheOtherPoses()
    {
        const JobGraphics graphics = blankGraphics();
        PngPicture picture = spritePicture(graphics, standing);
        picture.indices[2 * 16 + 2] = 5;  // part 1: tile 0
        // Pixel (2, 2) is in part 1, which standing draws from tile 0; the plan lists poses 3, 5,
        // 6 and 7, which use that tile too.
        QCOMPARE(planSpriteImport(graphics, standing, encodeIndexedPng(picture), false).otherPoses, (std::vector<int>{3, 5, 6, 7}));
        picture = spritePicture(graphics, standing);
        picture.indices[20 * 16 + 9] = 5;  // part 6: tile 5, standing's own
        // Pixel (9, 20) is in column 1 and row 2, part 6, tile 5, which no other pose uses.
        QVERIFY(planSpriteImport(graphics, standing, encodeIndexedPng(picture), false).otherPoses.empty());
    }

    void takesThePaletteFromThePicture()
    {
        // Indexed: entries 0..15 of the picture's palette; bit 15 of each word stays as stored.
        JobGraphics graphics = blankGraphics();
        // Every stored word is 0x8000, black with bit 15 set, which the taken palette must keep.
        graphics.palette = paletteBytes(PaletteColours{}, 0x8000);
        SpriteImport plan = planSpriteImport(graphics, standing, fixture(QStringLiteral("pose_indexed256.png")), true);
        QVERIFY(plan.paletteChanged);
        // Entries 0..15 of the fixture's palette are the test palette, so the result is that
        // palette with bit 15 still set on every word.
        QCOMPARE(applied(graphics, standing, plan.request.batch).palette, paletteBytes(testPalette(), 0x8000));
        QCOMPARE(plan.request.what, QStringLiteral("Sprite and palette: Maelis Quickhand pose 1 (Standing)"));

        // RGBA: colour 0 stays for the transparent pixels, the others in the order they first
        // appear; the tiles use those positions.
        graphics = blankGraphics();
        // The stored palette is all black except colour 0, whose low byte 0x1F is red.
        graphics.palette = paletteBytes(PaletteColours{});
        graphics.palette[0] = char(0x1F);  // colour 0 is red and stays so
        plan = planSpriteImport(graphics, standing, fixture(QStringLiteral("pose_rgba.png")), true);
        const JobGraphics after = applied(graphics, standing, plan.request.batch);
        const PaletteColours taken = CharacterPalettes::decode(after.palette);
        QCOMPARE(taken[0], (SnesColour{31, 0, 0}));
        // Pixel (0, 0) is colour 0, (1, 0) colour 7, (2, 0) colour 14: first seen, first placed.
        QCOMPARE(taken[1], testPalette()[7]);
        QCOMPARE(taken[2], testPalette()[14]);
        // Tile 0's pixels 1 and 2 are (1, 0) and (2, 0), now indices 1 and 2 of the new palette.
        QCOMPARE(JobSpriteTiles::decodeTile(after.tiles.left(32))[1], quint8(1));
        QCOMPARE(JobSpriteTiles::decodeTile(after.tiles.left(32))[2], quint8(2));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<int>("pose");
        QTest::addColumn<bool>("takePalette");
        QTest::addColumn<QString>("message");

        // The blank graphics' palette in 5-bit colours, used to paint pictures the planner should
        // accept colour by colour.
        const PaletteColours palette = CharacterPalettes::decode(blankGraphics().palette);
        // The signature is wrong, so the file is refused before any size is looked at.
        QTest::newRow("not a PNG") << QByteArray("GIF89a and more bytes, enough for a header") << 1 << false
                                   << "The file is not a PNG picture. Nothing was written.";
        // Sizes are checked against the area: 17 × 24 fails a pose and 16 × 24 fails a sheet.
        QTest::newRow("pose of the wrong size") << pngOf(QImage(17, 24, QImage::Format_RGB32)) << 1 << false
                                                << "The picture is 17 × 24 pixels; a pose is 16 × 24 pixels. Nothing was written.";
        QTest::newRow("sheet of the wrong size") << pngOf(QImage(16, 24, QImage::Format_RGB32)) << 0 << false
                                                 << "The picture is 16 × 24 pixels; a sheet of all 48 tiles is 64 × 48 pixels. Nothing was written.";
        // Chopping 60 bytes off the RGBA fixture leaves a file the reader rejects as damaged.
        QByteArray cut = fixture(QStringLiteral("pose_rgba.png"));
        cut.chop(60);
        QTest::newRow("damaged") << cut << 1 << false
                                 << "The PNG picture cannot be read: it is damaged. Nothing was written.";

        // Seven pixels fall outside the palette; the message names the first three with their tile
        // and part ((15, 0) in part 2, column 1 and row 0; (5, 17) in part 5, column 0 and row 2)
        // and counts the other 4.
        QImage stray = plainPose(palette);
        stray.setPixel(5, 17, qRgb(0xF8, 0x10, 0x08));
        stray.setPixel(6, 17, qRgb(0xF8, 0x10, 0x08));
        stray.setPixel(15, 0, qRgb(0x01, 0x02, 0x03));
        for (int x = 0; x < 4; ++x)
            stray.setPixel(x, 23, qRgb(0xF8, 0x10, 0x08));
        QTest::newRow("colours not in the palette")
            << pngOf(stray) << 1 << false
            << "Pixel (15, 0), tile 1 (part 2): colour #010203 is not in the palette of Maelis's Quickhand. "
               "Pixel (5, 17), tile 4 (part 5): colour #F81008 is not in the palette of Maelis's Quickhand. "
               "Pixel (6, 17), tile 4 (part 5): colour #F81008 is not in the palette of Maelis's Quickhand. 4 more pixels.";
        // On a sheet a pixel is named by tile alone: (20, 34) is tile 4 × 8 + 2 = 34.
        QImage sheet(64, 48, QImage::Format_RGB32);
        sheet.fill(palette[1].screenColour());
        sheet.setPixel(20, 34, qRgb(0xF8, 0x10, 0x08));
        QTest::newRow("one colour, sheet")
            << pngOf(sheet) << 0 << false
            << "Pixel (20, 34), tile 34: colour #F81008 is not in the palette of Maelis's Quickhand.";

        // A 40-entry colour table allows index 39, past the 16 a palette holds; in pose 2, pixel
        // (8, 9) is part 4, tile 9.
        QImage indexed(16, 24, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < 40; ++i)
            table << qRgb(i, 0, 0);
        indexed.setColorTable(table);
        indexed.fill(3);
        indexed.setPixel(8, 9, 39);
        QTest::newRow("index above 15")
            << pngOf(indexed) << 2 << false
            << "Pixel (8, 9), tile 9 (part 4): colour index 39 is above 15, the last of a palette.";

        // Row y gets red 8y and row 0 is fully transparent, giving 23 opaque colours plus
        // transparent, 24 in all; with takePalette set they must fit one 16-colour palette.
        QImage many(16, 24, QImage::Format_ARGB32);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                many.setPixel(x, y, qRgba(8 * y, 0, 0, y == 0 ? 0 : 255));
        QTest::newRow("too many colours for a palette")
            << pngOf(many) << 1 << true
            << "The picture has 24 colours (transparent counted as one); a palette holds 16. Nothing was written.";
    }
    void refusals()
    {
        QFETCH(QByteArray, png);
        QFETCH(int, pose);
        QFETCH(bool, takePalette);
        QFETCH(QString, message);
        const SpriteArea area{1, 2, pose};
        // Each refusal is planned against blank graphics of character 1, job 2 in the row's pose.
        QCOMPARE(errorOf([&] { planSpriteImport(blankGraphics(), area, png, takePalette); }), message);
    }

    void exportNeverWritesOverTheImageOrItsHistory()
    {
        // An empty history file is created beside the image so any write to it would show.
        test::TestRom rom;
        const QString history = historyPathFor(rom.path());
        QFile(history).open(QIODevice::WriteOnly);
        const QByteArray before = rom.bytes();
        // Both the image's own path and its history path must be refused as export targets.
        for (const QString& out : {rom.path(), history}) {
            const QString error = errorOf([&] { exportSpritePng(rom.session(), SpriteArea{0, 0, 1}, out); });
            QVERIFY2(error.startsWith(QStringLiteral("Refusing to write")), qPrintable(error));
        }
        // The image bytes and the empty history file stay as they were after both refused exports.
        QCOMPARE(rom.bytes(), before);
        QCOMPARE(test::readFile(history), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestSpritePng)
#include "test_sprite_png.moc"
