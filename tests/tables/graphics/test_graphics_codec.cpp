/*
 * Checks the graphics conversions against fixed numbers. These cover 15-bit SNES colour words to
 * 5-bit channels and screen colours, palette and tile ROM offsets with their range checks, and
 * 4-bit planar tile bytes to 64 pixel indices. They also cover the pose-to-tile table and the
 * zoomed picture a JobSprite paints from six part tiles. Data-driven slots take their rows from
 * the matching _data method, fixtures come from the two helpers in the anonymous namespace, and
 * out-of-range arguments are expected to throw EditorError.
 */
#include "core/editor_error.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "tables/graphics/pose_tiles.h"
#include "tables/graphics/snes_colour.h"

#include <QTest>

using namespace vantor;

namespace {

// Builds one 32-byte tile of zeros with only the listed (offset, value) bytes set, so a decode row
// can isolate single bits; a later pair at the same offset overwrites an earlier one.
QByteArray tileWith(std::initializer_list<std::pair<int, quint8>> bytes)
{
    QByteArray tile(JobSpriteTiles::tileBytes, '\0');
    for (const auto& [at, value] : bytes)
        tile[at] = char(value);
    return tile;
}

TilePixels filledTile(int colour)
{
    TilePixels tile;
    tile.fill(quint8(colour));
    return tile;
}

} // namespace

class TestGraphicsCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourWords_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        // Each row gives the low and high byte of a little-endian word with red in bits 0–4, green
        // in bits 5–9 and blue in bits 10–14; for 0x2D6B that is 0x6B & 0x1F = 11, (0x2D6B >> 5) &
        // 0x1F = 11 and 0x2D6B >> 10 = 11.
        QTest::newRow("0x7FFF white") << 0xFF << 0x7F << 31 << 31 << 31;
        QTest::newRow("0xFFFF bit 15 ignored") << 0xFF << 0xFF << 31 << 31 << 31;
        QTest::newRow("0x001F red") << 0x1F << 0x00 << 31 << 0 << 0;
        QTest::newRow("0x03E0 green") << 0xE0 << 0x03 << 0 << 31 << 0;
        QTest::newRow("0x7C00 blue") << 0x00 << 0x7C << 0 << 0 << 31;
        // Green straddles the two bytes: 0x20 in the low byte is bit 5, green's lowest, and 0x01
        // in the high byte is bit 8, green's bit 3, hence 8.
        QTest::newRow("green low bit in the low byte") << 0x20 << 0x00 << 0 << 1 << 0;
        QTest::newRow("green high bits in the high byte") << 0x00 << 0x01 << 0 << 8 << 0;
        QTest::newRow("mixed 0x2D6B") << 0x6B << 0x2D << 11 << 11 << 11;
    }
    void colourWords()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        // The byte and word constructors must agree, and the screen colour is each 5-bit channel
        // times 8, so 31 becomes 248, not 255.
        const SnesColour colour = SnesColour::fromBytes(quint8(low), quint8(high));
        QCOMPARE(colour.red, red);
        QCOMPARE(colour.green, green);
        QCOMPARE(colour.blue, blue);
        QCOMPARE(SnesColour::fromWord(quint16(low | high << 8)), colour);
        QCOMPARE(colour.screenColour(), QColor(red * 8, green * 8, blue * 8));
    }

    void screenToFiveBits()
    {
        // fiveBits drops the low three bits rather than rounding: 7 maps to 0, 8 to 1, both 248
        // and 255 to 31, and 130 / 8 = 16.25 gives 16.
        QCOMPARE(SnesColour::fiveBits(255), 31);
        QCOMPARE(SnesColour::fiveBits(130), 16);
        QCOMPARE(SnesColour::fiveBits(7), 0);
        QCOMPARE(SnesColour::fiveBits(8), 1);
        QCOMPARE(SnesColour::fiveBits(248), 31);
        QCOMPARE(SnesColour::screenValue(31), 248);
    }

    void colourDescription()
    {
        QCOMPARE(vantor::colourDescription(3, QColor(248, 128, 0)), QStringLiteral("#3 (248, 128, 0)"));
        QCOMPARE(vantor::colourDescription(15, QColor(255, 130, 7)), QStringLiteral("#15 (255, 130, 7)"));
    }

    void paletteOffsets()
    {
        // Palettes are 32 bytes (16 two-byte words) apart and characters 704 bytes (22 palettes)
        // apart, from 0x14A3C0.
        QCOMPARE(CharacterPalettes::paletteStart(0, 0), qint64(0x14A3C0));
        QCOMPARE(CharacterPalettes::paletteStart(0, 1), qint64(0x14A3E0));
        QCOMPARE(CharacterPalettes::paletteStart(1, 0), qint64(0x14A3C0 + 704));
        // Character 4, palette 22 on the slider: the last one, ending the area.
        QCOMPARE(CharacterPalettes::colourOffset(4, 21, 15) + 1, qint64(0x14B17F));
        // colourOffset(4, 21, 15) is 0x14A3C0 + 4 × 704 + 21 × 32 + 15 × 2 = 0x14B17E, the low
        // byte of the last word, so its high byte at 0x14B17F is the area's last byte.
        QCOMPARE(CharacterPalettes::last, qint64(0x14B17F));
        // Valid characters are 0..4 and palettes 0..21; one past either end must throw.
        QVERIFY_THROWS_EXCEPTION(EditorError, CharacterPalettes::paletteStart(5, 0));
        QVERIFY_THROWS_EXCEPTION(EditorError, CharacterPalettes::paletteStart(0, 22));
    }

    void paletteDecode()
    {
        QByteArray bytes(32, '\0');
        bytes[0] = char(0xFF); bytes[1] = char(0xFF);   // colour 0: white, bit 15 set
        bytes[6] = char(0xE0); bytes[7] = char(0x03);   // colour 3: green
        bytes[30] = char(0x1F); bytes[31] = char(0x00); // colour 15: red
        // Colour 0 decodes as white although its high byte is 0xFF, so bit 15 is dropped; an
        // untouched all-zero word decodes as black.
        const PaletteColours palette = CharacterPalettes::decode(bytes);
        QCOMPARE(palette[0], (SnesColour{31, 31, 31}));
        QCOMPARE(palette[3], (SnesColour{0, 31, 0}));
        QCOMPARE(palette[15], (SnesColour{31, 0, 0}));
        QCOMPARE(palette[1], (SnesColour{0, 0, 0}));
    }

    // Tiles are 32 bytes each and follow one another; pose 1 maps parts 1..6 to tiles 0..5.
    void tileOffsets()
    {
        // Character 0, job 0, pose 1 covers 0x120000..0x1200BF.
        for (int part = 1; part <= 6; ++part)
            QCOMPARE(JobSpriteTiles::tileStart(0, 0, PoseTiles::tile(1, part)), qint64(0x120000 + 0x20 * (part - 1)));
        QCOMPARE(JobSpriteTiles::tileStart(0, 0, PoseTiles::tile(1, 6)) + 31, qint64(0x1200BF));
        QCOMPARE(PoseTiles::tile(11, 3), 46);
        // 0x120000 + 4 × 22 × 0x600 + 21 × 0x600 + 46 × 0x20 = 0x1493C0, taking a job as 48 tiles
        // of 32 bytes (0x600) and a character as 22 jobs.
        QCOMPARE(JobSpriteTiles::tileStart(4, 21, PoseTiles::tile(11, 3)), qint64(0x1493C0));
        QCOMPARE(JobSpriteTiles::tileStart(4, 21, 47) + 31, JobSpriteTiles::last);
        QCOMPARE(JobSpriteTiles::last, qint64(0x1493FF));
        // Tile indices run 0..47, so 48 is refused.
        QVERIFY_THROWS_EXCEPTION(EditorError, JobSpriteTiles::tileStart(0, 0, 48));
    }

    void tileDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("colour");  // at (x, y); every other pixel is 0 unless all are set
        // In a 4-bit planar tile, row r keeps planes 0 and 1 in bytes 2r and 2r + 1 and planes 2
        // and 3 in bytes 16 + 2r and 17 + 2r; bit 7 is the leftmost pixel and plane p adds 2^p to
        // the index.
        QTest::newRow("byte 0 bit 7: plane 0, top left") << tileWith({{0, 0x80}}) << 0 << 0 << 1;
        QTest::newRow("byte 1 bit 6: plane 1") << tileWith({{1, 0x40}}) << 1 << 0 << 2;
        // Byte 22 = 16 + 2 × 3 is plane 2 of row 3, and bit 0 is column 7, giving colour 4.
        QTest::newRow("byte 22 bit 0: plane 2, row 3") << tileWith({{22, 0x01}}) << 7 << 3 << 4;
        QTest::newRow("byte 31 bit 7: plane 3, row 7") << tileWith({{31, 0x80}}) << 0 << 7 << 8;
        QTest::newRow("byte 10 bit 0: plane 0, row 5") << tileWith({{10, 0x01}}) << 7 << 5 << 1;
        // Bytes 4, 5, 20 and 21 are the four planes of row 2, and bit 0x10 is column 3, so the
        // pixel is 1 + 2 + 4 + 8 = 15.
        QTest::newRow("all four planes of one pixel")
            << tileWith({{4, 0x10}, {5, 0x10}, {20, 0x10}, {21, 0x10}}) << 3 << 2 << 15;
        QTest::newRow("planes 0 and 3 only") << tileWith({{14, 0x02}, {31, 0x02}}) << 6 << 7 << 9;
    }
    void tileDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, colour);
        const TilePixels pixels = JobSpriteTiles::decodeTile(bytes);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Every pixel is checked, so a decoder that also sets a neighbouring pixel fails
                // here.
                const int expected = (column == x && row == y) ? colour : 0;
                QCOMPARE(int(pixels[8 * row + column]), expected);
            }
        }
    }

    void allOnesTileIsColour15()
    {
        // Thirty-two bytes of 0xFF set all four planes of every pixel.
        const TilePixels pixels = JobSpriteTiles::decodeTile(QByteArray(32, char(0xFF)));
        for (quint8 pixel : pixels)
            QCOMPARE(int(pixel), 15);
    }

    void partPlacement()
    {
        // Index 0 is filler so the table is read by part number: the parts fill a two-column,
        // three-row grid left to right, top to bottom.
        const int expected[7][2] = {{}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
        for (int part = 1; part <= 6; ++part) {
            QCOMPARE(JobSpriteTiles::partColumn(part), expected[part][0]);
            QCOMPARE(JobSpriteTiles::partRow(part), expected[part][1]);
        }
    }

    void posesShareTiles()
    {
        // Poses 3 and 5 reuse pose 1's tiles for parts 1, 2 and 4, and poses 10 and 11 reuse pose
        // 2's parts 5 and 6, so one edited tile shows in each of those poses.
        for (int pose : {3, 5}) {
            for (int part : {1, 2, 4})
                QCOMPARE(PoseTiles::tile(pose, part), PoseTiles::tile(1, part));
        }
        QCOMPARE(PoseTiles::tile(5, 3), 20);
        for (int pose : {10, 11}) {
            QCOMPARE(PoseTiles::tile(pose, 5), PoseTiles::tile(2, 5));
            QCOMPARE(PoseTiles::tile(pose, 6), PoseTiles::tile(2, 6));
        }
        QCOMPARE(PoseTiles::name(1), QStringLiteral("Standing"));
        QCOMPARE(PoseTiles::name(6), QStringLiteral("Left arm attack 1/2"));
        QCOMPARE(PoseTiles::name(11), QStringLiteral("Chant 2/2"));
        // Pose names run 1..11 and parts start at 1; pose 12 and part 0 must throw.
        QVERIFY_THROWS_EXCEPTION(EditorError, PoseTiles::name(12));
        QVERIFY_THROWS_EXCEPTION(EditorError, PoseTiles::tile(1, 0));
    }

    // Each part gets its own colour, so a misplaced tile or a wrong block size shows.
    void spritePicture_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("1x") << 1;
        QTest::newRow("3x") << 3;
        QTest::newRow("10x") << 10;
    }
    void spritePicture()
    {
        QFETCH(int, zoom);
        // Part p is painted wholly with colour p and the sixteen screen colours all differ, so
        // each 8 × 8 block of the picture must show its own part's colour.
        JobSprite sprite;
        for (int part = 1; part <= 6; ++part)
            sprite.paintTile(filledTile(part), JobSpriteTiles::partColumn(part), JobSpriteTiles::partRow(part));
        ScreenColours colours;
        for (int i = 0; i < 16; ++i)
            colours[i] = qRgb(i * 16, 255 - i * 16, i * 8);

        const QImage picture = sprite.image(colours, zoom);
        QCOMPARE(picture.size(), QSize(16 * zoom, 24 * zoom));
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The part from the tile row and column: pixel (9, 17) is in tile row 2, column 1,
                // so part 1 + 4 + 1 = 6.
                const int part = 1 + (y / 8) * 2 + (x / 8);
                QCOMPARE(sprite.index(x, y), part);
                // Both corners of the pixel's block.
                QCOMPARE(picture.pixel(x * zoom, y * zoom), colours[part]);
                QCOMPARE(picture.pixel(x * zoom + zoom - 1, y * zoom + zoom - 1), colours[part]);
            }
        }
    }

    void colourZeroIsPaintedToo()
    {
        JobSprite sprite;  // all colour 0
        ScreenColours colours{};
        colours[0] = qRgb(12, 34, 56);
        // At zoom 2 the 16 × 24 sprite becomes 32 × 48, so (31, 47) is the last pixel; alpha 255
        // there shows colour 0 is drawn opaque rather than left transparent.
        const QImage picture = sprite.image(colours, 2);
        QCOMPARE(picture.pixel(0, 0), qRgb(12, 34, 56));
        QCOMPARE(qAlpha(picture.pixel(31, 47)), 255);
        // A zoom of 0 is refused with EditorError.
        QVERIFY_THROWS_EXCEPTION(EditorError, sprite.image(colours, 0));
    }
};

QTEST_GUILESS_MAIN(TestGraphicsCodec)
#include "test_graphics_codec.moc"
