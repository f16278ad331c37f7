/*
 * Tests the PNG reader and the indexed PNG writer. Hand-built files come from the helpers below:
 * chunk frames a payload with its length and CRC, ihdr fills the header, packed deflates the
 * filtered rows, and pngFile joins signature, header, extra chunks, one IDAT and IEND. Decoded
 * pictures are flattened by pixelBytes and paletteBytes so whole pictures compare as hex. Other
 * slots decode committed fixture files, check the exact error text for broken or oversized input,
 * and round-trip sprites through exportSpritePng and encodeIndexedPng.
 */
#include "core/rom_file.h"
#include "tables/graphics/png_codec.h"
#include "tables/graphics/sprite_png.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

using namespace vantor;

namespace {

// PNG stores lengths and header fields most significant byte first.
QByteArray word(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// A chunk is its 4-byte data length, 4-byte type, the data, and a CRC-32 over type and data but
// not the length; zlib's crc32 seeded with 0 gives that CRC.
QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray named = QByteArray(type, 4) + data;
    return word(quint32(data.size())) + named
           + word(quint32(crc32(0, reinterpret_cast<const Bytef*>(named.constData()), uInt(named.size()))));
}

// The 13 header bytes are width, height, bit depth, colour type, compression and filter method
// (both 0) and interlace method; sizes pass through quint32, so -1 is written as 0xFFFFFFFF.
QByteArray ihdr(int width, int height, int depth, int colourType, int interlace = 0)
{
    return chunk("IHDR", word(quint32(width)) + word(quint32(height)) + char(depth) + char(colourType) + char(0)
                             + char(0) + char(interlace));
}

// Deflates the rows into a zlib stream at level 9; the buffer is sized by compressBound and then
// cut to the length compress2 reports back in size.
QByteArray packed(const QByteArray& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
              uLong(raw.size()), 9);
    return out.left(qsizetype(size));
}

// The eight fixed bytes every PNG file begins with.
const QByteArray signature("\x89PNG\r\n\x1a\n", 8);

// A PNG file of the header, the chunks before the data, and the rows (each with its filter byte).
QByteArray pngFile(const QByteArray& header, const QByteArray& rows, const QByteArray& before = {})
{
    return signature + header + before + chunk("IDAT", packed(rows)) + chunk("IEND", {});
}

// Each int is cut to one char, so values above 255 wrap.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// Every pixel's colour as four bytes, or the indices for an indexed picture.
QByteArray pixelBytes(const PngPicture& picture)
{
    // Row by row, to line up with the expected bytes of each data row: one index per pixel when
    // indexed, else red, green, blue and alpha.
    QByteArray out;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.indexed) {
                out += char(picture.indexAt(x, y));
            } else {
                const PngColour c = picture.colourAt(x, y);
                out += bytes({c.red, c.green, c.blue, c.alpha});
            }
        }
    }
    return out;
}

// Empty for pictures without a palette, which is what the non-indexed rows expect.
QByteArray paletteBytes(const PngPicture& picture)
{
    QByteArray out;
    for (const PngColour& c : picture.palette)
        out += bytes({c.red, c.green, c.blue, c.alpha});
    return out;
}

// Reads from the GRAPHICS_TEST_DATA directory; a missing file stops the whole run with qFatal
// rather than failing one slot.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(GRAPHICS_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test picture %s", qPrintable(name));
    return file.readAll();
}

// The pose every fixture shows (data/make_pngs.py) and its palette's screen colours.
int pattern(int x, int y)
{
    // Mixes column, row and tile position so neighbouring pixels and tiles differ: (0, 0) is 0 and
    // (1, 0) is 7.
    return (x * 7 + y * 3 + (x / 8) * 5 + (y / 8) * 6) % 16;
}

PngColour screen(int i)
{
    // Colour i as 5-bit channels times 8, as SnesColour::screenColour gives them; i = 1 yields
    // (16, 232, 64).
    return {quint8((i * 2) % 32 * 8), quint8((31 - i * 2 + 32) % 32 * 8), quint8((i * 5 + 3) % 32 * 8), 255};
}

// Returns the PngError message, or (decoded) when the file is accepted, so a slot expecting an
// error fails with readable text.
QString errorOf(const QByteArray& png)
{
    try {
        decodePng(png);
    } catch (const PngError& error) {
        return error.message();
    }
    return QStringLiteral("(decoded)");
}

} // namespace

class TestPngCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The committed pictures, each saved another way, decode to the same pose pixel for pixel.
    void decodesTheFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("indexed, 8 bits, 256 entries") << QStringLiteral("pose_indexed256.png") << true;
        QTest::newRow("indexed, 4 bits") << QStringLiteral("pose_indexed4bit.png") << true;
        QTest::newRow("RGBA, three IDAT chunks") << QStringLiteral("pose_rgba.png") << false;
        QTest::newRow("RGB, 16 bits") << QStringLiteral("pose_rgb16.png") << false;
    }
    void decodesTheFixtures()
    {
        QFETCH(QString, file);
        QFETCH(bool, indexed);
        // Each fixture is a 16 × 24 pose, stored indexed at 8 or 4 bits, as RGBA split over three
        // IDAT chunks, or as 16-bit RGB.
        const PngPicture picture = decodePng(fixture(file));
        QCOMPARE(picture.width, 16);
        QCOMPARE(picture.height, 24);
        QCOMPARE(picture.indexed, indexed);
        if (indexed) {
            // An indexed fixture may carry more than 16 entries, as the 256-entry one does; only
            // the first 16 are checked.
            QVERIFY(picture.palette.size() >= 16);
            for (int i = 0; i < 16; ++i)
                QCOMPARE(picture.palette[size_t(i)], screen(i));
        }
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int i = pattern(x, y);
                if (indexed) {
                    QCOMPARE(int(picture.indexAt(x, y)), i);
                    continue;
                }
                PngColour expected = screen(i);
                // The RGBA fixture makes colour 0 fully transparent magenta and gives pixel (1, 1)
                // half alpha, so those pixels differ from the plain screen colour.
                if (file == QLatin1String("pose_rgba.png")) {
                    if (i == 0)
                        expected = {255, 0, 255, 0};
                    else if (x == 1 && y == 1)
                        expected.alpha = 128;
                }
                QCOMPARE(picture.colourAt(x, y), expected);
            }
        }
    }

    // Small hand-made files for the depths, the transparency and the filters the fixtures lack.
    void decodesEachKind_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QByteArray>("pixels");   // RGBA a pixel, or indices
        QTest::addColumn<QByteArray>("palette");  // RGBA an entry

        // At 1 bit, width 10 takes two bytes a row with 6 padding bits: 0xAC 0x40 reads 1010110001
        // and 0x0F 0xC0 reads 0000111111, each row after filter byte 0.
        QTest::newRow("grey, 1 bit, rows not whole bytes")
            << pngFile(ihdr(10, 2, 1, 0), bytes({0, 0xAC, 0x40, 0, 0x0F, 0xC0}))
            << [] {
                   QByteArray out;
                   for (int bit : {1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1})
                       out += bit ? bytes({255, 255, 255, 255}) : bytes({0, 0, 0, 255});
                   return out;
               }()
            << QByteArray();
        // 0x1B holds the 2-bit samples 0, 1, 2, 3, scaled by 85 to 0, 85, 170, 255; the tRNS key 2
        // makes the third pixel transparent.
        QTest::newRow("grey, 2 bits, tRNS key")
            << pngFile(ihdr(4, 1, 2, 0), bytes({0, 0x1B}), chunk("tRNS", bytes({0, 2})))
            << bytes({0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 0, 255, 255, 255, 255}) << QByteArray();
        // 16-bit samples scale by 255 / 65535 and round: 0x1234 becomes 18, and 0x0081 = 129 gives
        // 129 / 257 ≈ 0.502, rounded to 1, where taking the high byte would give 0.
        QTest::newRow("grey and alpha, 16 bits, rounded")
            << pngFile(ihdr(2, 1, 16, 4), bytes({0, 0x12, 0x34, 0xFF, 0xFF, 0x00, 0x81, 0x00, 0x00}))
            << bytes({18, 18, 18, 255, 1, 1, 1, 0}) << QByteArray();
        // The RGB key (4, 5, 6) matches only the second pixel, so only it turns transparent.
        QTest::newRow("RGB, tRNS key")
            << pngFile(ihdr(2, 1, 8, 2), bytes({0, 1, 2, 3, 4, 5, 6}), chunk("tRNS", bytes({0, 4, 0, 5, 0, 6})))
            << bytes({1, 2, 3, 255, 4, 5, 6, 0}) << QByteArray();
        // 0x8000 / 257 ≈ 127.5 rounds up to 128 while 0x7FFF / 257 ≈ 127.498 rounds down to 127.
        QTest::newRow("RGBA, 16 bits")
            << pngFile(ihdr(1, 1, 16, 6), bytes({0, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x7F, 0xFF}))
            << bytes({255, 0, 128, 127}) << QByteArray();
        // 0xD0 reads as indices 3, 1, 0 plus two padding bits; tRNS sets alpha for entries 0 and 1
        // only, and entries 2 and 3 stay opaque.
        QTest::newRow("indexed, 2 bits, tRNS shorter than the palette")
            << pngFile(ihdr(3, 1, 2, 3), bytes({0, 0xD0}),
                       chunk("PLTE", bytes({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}))
                           + chunk("tRNS", bytes({0, 0x80})))
            << bytes({3, 1, 0}) << bytes({10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255, 100, 110, 120, 255});
        // RGB 3 × 5, row y filtered with type y; the Paeth row picks left, above and upper left.
        QTest::newRow("all five filters")
            << pngFile(ihdr(3, 5, 8, 2),
                       bytes({0x00, 0xA5, 0x4D, 0xCA, 0x18, 0x25, 0x30, 0xBB, 0x1D, 0x6D, 0x01, 0x13, 0x2C, 0xDE,
                              0xC3, 0xF7, 0x9D, 0x58, 0xB6, 0xA3, 0x02, 0x2C, 0x46, 0x41, 0xF5, 0xF6, 0xF6, 0xE9,
                              0x6B, 0x76, 0x03, 0xB7, 0x10, 0x2D, 0xCD, 0x2B, 0xDE, 0x06, 0x6E, 0xCD, 0x04, 0x4A,
                              0xD5, 0x2D, 0xDE, 0xBC, 0x37, 0x51, 0x0E, 0x19}))
            << [] {
                   // The 15 pixels' expected RGB, three values each; row 0 uses filter 0, so its
                   // values equal its raw bytes.
                   const int rgb[] = {165, 77,  202, 24,  37, 48,  187, 29,  109, 19,  44, 222, 214, 35, 123,
                                      46,  217, 30,  63,  114, 31, 203, 25,  113, 23,  68, 148, 214, 73, 60,
                                      157, 92,  52,  96,  190, 49, 32,  30,  105, 254, 218, 160, 238, 232, 185};
                   QByteArray out;
                   for (int i = 0; i < 45; i += 3)
                       out += bytes({rgb[i], rgb[i + 1], rgb[i + 2], 255});
                   return out;
               }()
            << QByteArray();
        // Pixel (1, 1): left 0, above 30, upper left 10; the estimate 20 is as near above as
        // upper left, and above wins the tie.
        QTest::newRow("Paeth tie")
            << pngFile(ihdr(2, 2, 8, 0), bytes({0, 10, 30, 4, 0xF6, 5}))
            << bytes({10, 10, 10, 255, 30, 30, 30, 255, 0, 0, 0, 255, 35, 35, 35, 255}) << QByteArray();
        // Grey 6 × 5, pixel (x, y) = 10y + x, its seven passes one after the other.
        QTest::newRow("interlaced")
            << pngFile(ihdr(6, 5, 8, 0, 1),
                       bytes({0, 0, 0, 4, 0, 40, 44, 0, 2, 0, 42, 0, 20, 22, 24, 0, 1, 3, 5, 0, 21,
                              23, 25, 0, 41, 43, 45, 0, 10, 11, 12, 13, 14, 15, 0, 30, 31, 32, 33, 34, 35}))
            << [] {
                   // Pass by pass the data holds (0, 0); (4, 0); (0, 4) and (4, 4); (2, 0) and (2,
                   // 4); row 2 at even columns; rows 0, 2 and 4 at odd columns; then rows 1 and 3
                   // whole, every pass row after its own filter byte.
                   QByteArray out;
                   for (int y = 0; y < 5; ++y)
                       for (int x = 0; x < 6; ++x)
                           out += bytes({10 * y + x, 10 * y + x, 10 * y + x, 255});
                   return out;
               }()
            << QByteArray();
        // Passes 2 to 5 have no pixels and so no rows at all.
        QTest::newRow("interlaced, 2 × 2")
            << pngFile(ihdr(2, 2, 8, 0, 1), bytes({0, 1, 0, 2, 0, 3, 4}))
            << bytes({1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}) << QByteArray();
    }
    void decodesEachKind()
    {
        QFETCH(QByteArray, png);
        QFETCH(QByteArray, pixels);
        QFETCH(QByteArray, palette);
        const PngPicture picture = decodePng(png);
        // Comparing as spaced hex makes a failure show which byte differs.
        QCOMPARE(pixelBytes(picture).toHex(' '), pixels.toHex(' '));
        QCOMPARE(paletteBytes(picture).toHex(' '), palette.toHex(' '));
    }

    void refusesDamagedAndHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QString>("message");

        // The 4-bit indexed fixture is the base for the damaged files; 33 is the 8-byte signature
        // plus the 25-byte IHDR chunk, and the next 8 skip PLTE's length and type.
        const QByteArray good = fixture(QStringLiteral("pose_indexed4bit.png"));
        QByteArray badCrc = good;
        badCrc[33 + 8] = char(badCrc[33 + 8] ^ 1);  // the first byte of the PLTE chunk's data
        QTest::newRow("bad CRC") << badCrc << "the PLTE chunk is damaged (its CRC does not match)";
        // Dropping 20 bytes cuts into the chunk before IEND, while dropping 12 removes exactly the
        // empty IEND chunk (length, type and CRC).
        QTest::newRow("truncated in a chunk") << good.left(good.size() - 20) << "a chunk runs past the end of the file";
        QTest::newRow("truncated before IEND") << good.left(good.size() - 12) << "the file ends before its IEND chunk";
        QTest::newRow("not a PNG") << QByteArray("GIF89a") << "the file does not start as a PNG file does";

        const QByteArray grey = bytes({0, 1, 2});
        // Refused from the header alone, before any data is unpacked.
        QTest::newRow("too wide") << pngFile(ihdr(5000, 1, 8, 0), grey) << "the picture is 5000 × 1 pixels; at most 4096 × 4096 are read";
        // Height -1 is stored as 0xFFFFFFFF and must read as unsigned, so the size limit catches
        // it instead of a negative count.
        QTest::newRow("too tall, as a negative int") << pngFile(ihdr(1, -1, 8, 0), grey)
                                                     << "the picture is 1 × 4294967295 pixels; at most 4096 × 4096 are read";
        QTest::newRow("no pixels") << pngFile(ihdr(0, 1, 8, 0), grey) << "the picture has no pixels";
        // Each colour type allows only some depths: grey takes 1, 2, 4, 8 or 16, RGB only 8 or 16,
        // so 3 and 4 are refused.
        QTest::newRow("bit depth") << pngFile(ihdr(2, 1, 3, 0), grey) << "bit depth 3 is not allowed with colour type 0";
        QTest::newRow("RGB of 4 bits") << pngFile(ihdr(2, 1, 4, 2), grey) << "bit depth 4 is not allowed with colour type 2";
        QTest::newRow("colour type") << pngFile(ihdr(2, 1, 8, 5), grey) << "colour type 5 is not one PNG has";
        QTest::newRow("interlace method") << pngFile(ihdr(2, 1, 8, 0, 2), grey) << "unknown interlace method 2";
        QTest::newRow("no PLTE") << pngFile(ihdr(2, 1, 8, 3), grey) << "an indexed picture has no PLTE chunk";
        QTest::newRow("filter type") << pngFile(ihdr(2, 1, 8, 0), bytes({5, 1, 2})) << "unknown filter type 5";
        // Two rows of 2 grey pixels plus filter bytes make 6 bytes, where 3 rows need 3 × (1 + 2)
        // = 9.
        QTest::newRow("too little data") << pngFile(ihdr(2, 3, 8, 0), bytes({0, 1, 2, 0, 3, 4}))
                                         << "the picture data ends after 6 of 9 bytes";
        // 4096 rows of one filter byte plus 4096 pixels × 8 bytes (16-bit RGBA) is the largest
        // accepted picture, and the message names that full count against the 3 bytes present.
        QTest::newRow("largest picture, little data") << pngFile(ihdr(4096, 4096, 16, 6), grey)
                                                      << QStringLiteral("the picture data ends after 3 of %1 bytes").arg(4096 * (1 + 4096 * 8));
        QTest::newRow("data not zlib") << signature + ihdr(2, 1, 8, 0) + chunk("IDAT", "not zlib") + chunk("IEND", {})
                                       << "the picture data is damaged";
        // In PNG a chunk type starting with an upper-case letter is critical, so an unknown one
        // stops the read; zzZz further down starts lower case and is skipped.
        QTest::newRow("unknown critical chunk")
            << pngFile(ihdr(2, 1, 8, 0), grey, chunk("ABCD", "x"))
            << "the file has a ABCD chunk, which is needed to read it and unknown here";
        const QByteArray data = chunk("IDAT", packed(grey).left(4));
        QTest::newRow("data chunks apart")
            << signature + ihdr(2, 1, 8, 0) + data + chunk("tEXt", "a") + data + chunk("IEND", {})
            << "the IDAT chunks are not one after the other";
        QTest::newRow("no data") << signature + ihdr(2, 1, 8, 0) + chunk("IEND", {}) << "the file has no picture data";
        QTest::newRow("header not first") << signature + chunk("tEXt", "a") + ihdr(2, 1, 8, 0) << "the file does not start with an IHDR chunk";
    }
    void refusesDamagedAndHostileFiles()
    {
        QFETCH(QByteArray, png);
        QFETCH(QString, message);
        QCOMPARE(errorOf(png), message);
    }

    // Ancillary chunks the reader does not know are passed over.
    void skipsUnknownAncillaryChunks()
    {
        // With zzZz passed over, the grey samples 7 and 9 decode as opaque grey pixels.
        const PngPicture picture = decodePng(pngFile(ihdr(2, 1, 8, 0), bytes({0, 7, 9}), chunk("zzZz", "anything")));
        QCOMPARE(pixelBytes(picture), bytes({7, 7, 7, 255, 9, 9, 9, 255}));
    }

    // A sprite exported to a file decodes back to the very indices and palette it was made of,
    // as 4 bits a pixel, and the same sprite always gives the same bytes.
    void exportedSpritesDecodeToTheirIndices()
    {
        // Pose 0 (the sheet) and pose 4 of one job are exported from the test image and checked
        // against the picture built straight from its graphics.
        test::TestRom rom(true);
        for (int pose : {0, 4}) {
            const SpriteArea area{2, 9, pose};
            const QString path = rom.tempPath(QStringLiteral("sprite.png"));
            exportSpritePng(rom.session(), area, path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray png = file.readAll();
            // Byte 24 is the bit depth and 25 the colour type: 8 signature bytes, IHDR's length
            // and type, then 8 bytes of width and height.
            QCOMPARE(int(png[24]), 4);  // bit depth
            QCOMPARE(int(png[25]), 3);  // indexed
            const PngPicture expected = [&] {
                RomFile image(rom.session());
                return spritePicture(JobGraphics::read(image, area.character, area.job), area);
            }();
            // Comparing whole files checks that the exporter writes exactly what encodeIndexedPng
            // makes of the same picture.
            QCOMPARE(png, encodeIndexedPng(expected));
            const PngPicture decoded = decodePng(png);
            QCOMPARE(decoded.width, expected.width);
            QCOMPARE(decoded.height, expected.height);
            QCOMPARE(decoded.indices, expected.indices);
            QCOMPARE(decoded.palette, expected.palette);
        }
    }

    // Wider palettes take 8 bits a pixel, translucent entries a tRNS chunk; an odd width packs.
    void encodesAnyIndexedPicture()
    {
        PngPicture picture;
        picture.indexed = true;
        picture.width = 3;
        picture.height = 2;
        // Seventeen entries do not fit 4-bit indices, which forces 8 bits; entry 1 has alpha 64,
        // so the palette only comes back equal if a tRNS chunk is written.
        for (int i = 0; i < 17; ++i)
            picture.palette.push_back({quint8(i), quint8(2 * i), quint8(3 * i), quint8(i == 1 ? 64 : 255)});
        picture.indices = {16, 1, 0, 5, 9, 15};
        const QByteArray wide = encodeIndexedPng(picture);
        QCOMPARE(int(wide[24]), 8);
        const PngPicture back = decodePng(wide);
        QCOMPARE(back.indices, picture.indices);
        QCOMPARE(back.palette, picture.palette);

        // At 16 entries the depth drops to 4 bits, and a width of 3 leaves half a byte of padding
        // a row; index 16 no longer fits, so it is replaced.
        picture.palette.resize(16);
        picture.indices[0] = 14;
        const QByteArray narrow = encodeIndexedPng(picture);
        QCOMPARE(int(narrow[24]), 4);
        QCOMPARE(decodePng(narrow).indices, picture.indices);
        QCOMPARE(decodePng(narrow).palette, picture.palette);

        // Position 2 of a width-3 picture is pixel (2, 0).
        picture.indices[2] = 16;  // past the palette
        QCOMPARE([&] {
            try {
                encodeIndexedPng(picture);
            } catch (const PngError& error) {
                return error.message();
            }
            return QString();
        }(), QStringLiteral("pixel (2, 0) has index 16, past the palette"));
    }
};

QTEST_GUILESS_MAIN(TestPngCodec)
#include "test_png_codec.moc"
