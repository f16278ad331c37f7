/*
 * Tests IPS creation and application. Round trips include the offset 0x454F46, whose three bytes
 * read "EOF". Other tests cover the rules that choose runs or literal records and join or split
 * gaps, the exact bytes written, and hand-built patches with overlaps, growth and the trailing
 * length. Refusals are checked for malformed patches and images over 16 MiB, and damaged patches
 * must not crash. recordsOf parses patches separately from the library so the records written can
 * be compared.
 */
#include "patch/ips_patch.h"
#include "support/patch_fixtures.h"

#include <QTest>

using namespace vantor;
using test::errorOf;

namespace {

// One parsed record: where it writes, how many bytes, and whether it is a run of one repeated
// byte.
struct Record {
    qint64 offset;
    qint64 size;
    bool run;
    bool operator==(const Record&) const = default;
};

// The records of a well-formed patch, read straight from the format's description.
QList<Record> recordsOf(const QByteArray& patch)
{
    QList<Record> records;
    // Big-endian unsigned number of `bytes` bytes starting at `at`.
    const auto number = [&](qint64 at, int bytes) {
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(patch.at(at + i));
        return value;
    };
    // 5 skips "PATCH".
    qint64 at = 5;
    while (patch.mid(at, 3) != "EOF") {
        const qint64 offset = number(at, 3);
        const qint64 size = number(at + 3, 2);
        // A size of 0 marks a run: a 2-byte count and one fill byte follow, 8 bytes in all.
        if (size == 0) {
            records.append({offset, number(at + 5, 2), true});
            at += 8;
        } else {
            records.append({offset, size, false});
            // A literal record is a 5-byte header followed by its data.
            at += 5 + size;
        }
    }
    return records;
}

// Its three big-endian bytes are the EOF marker, so a record offset here would end parsing.
constexpr qint64 eofOffset = 0x454F46;

} // namespace

class TestIpsPatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrips_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("modified");
        const QByteArray image = test::randomBytes(0x40000, 1);

        QTest::newRow("identical") << image << image;
        QTest::newRow("scattered bytes") << image << test::withScatteredChanges(image, 300, 2);
        // The 3000 trailing zeros lie beyond the original and still have to be written or covered
        // by the length after EOF.
        QTest::newRow("grown") << image << image + test::randomBytes(5000, 3) + QByteArray(3000, '\0');
        QTest::newRow("shrunk, cut by the length after EOF")
            << image << test::withScatteredChanges(image.left(0x30000), 20, 4);
        QByteArray block = image;
        block.replace(0x8000, 0x20000, test::randomBytes(0x20000, 5));
        // 0x20000 changed bytes exceed the 0xFFFF limit of a record's 16-bit size and must be
        // split.
        QTest::newRow("block longer than one record") << image << block;
        QByteArray run = image;
        run.replace(0x1000, 0x30000, QByteArray(0x30000, '\x11'));
        // 0x30000 bytes exceed the 16-bit run count as well.
        QTest::newRow("run longer than one record") << image << run;

        // Changes around 0x454F46, which as an offset reads "EOF".
        const QByteArray large(eofOffset + 0x100, '\0');
        QByteArray one = large;
        one[eofOffset] = '\x01';
        QTest::newRow("byte at 454F46") << large << one;
        QByteArray runThere = large;
        runThere.replace(eofOffset, 40, QByteArray(40, '\x22'));
        QTest::newRow("run from 454F46") << large << runThere;
        QByteArray splitThere = large;  // a long record would be split right at 454F46
        // 0xFFFF + 10 changed bytes starting 0xFFFF before 454F46: a first full record ends
        // exactly where the next would start at 454F46.
        splitThere.replace(eofOffset - 0xFFFF, 0xFFFF + 10, test::randomBytes(0xFFFF + 10, 6));
        QTest::newRow("record boundary at 454F46") << large << splitThere;
    }

    void roundTrips()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, modified);
        // Starts at -1 so a count that is never set cannot match.
        int records = -1;
        const QByteArray patch = createIps(original, modified, &records);
        const QList<Record> written = recordsOf(patch);
        QCOMPARE(records, written.size());
        for (const Record& record : written) {
            // No record may start at the EOF offset, and every size must fit 1..0xFFFF.
            QVERIFY(record.offset != eofOffset);
            QVERIFY(record.size > 0 && record.size <= 0xFFFF);
        }
        QCOMPARE(applyIps(patch, original), modified);
    }

    void writesTheSmallestRecords_data()
    {
        QTest::addColumn<QByteArray>("changed");  // written at 0x1234 of an image of zero bytes
        QTest::addColumn<QList<Record>>("records");
        // A run record is 8 bytes and a literal is 5 + n: equal at 3 bytes, so literal wins the
        // tie; at 4 bytes the run saves one.
        QTest::newRow("three equal bytes stay literal") << QByteArray(3, '\x07') << QList<Record>{{0x1234, 3, false}};
        QTest::newRow("four equal bytes are a run") << QByteArray(4, '\x07') << QList<Record>{{0x1234, 4, true}};
        // Split: 5 + 3 + 8 = 16 against one literal of 5 + 12 = 17.
        QTest::newRow("run at the end of a region")
            << QByteArray("abc") + QByteArray(9, 'x') << QList<Record>{{0x1234, 3, false}, {0x1237, 9, true}};
        QTest::newRow("short run at the end stays literal")
            << QByteArray("abc") + QByteArray(8, 'x') << QList<Record>{{0x1234, 11, false}};
        // Inside a region a run also forces a new literal header afterwards: 8 + 3 + 8 + 8 = 27
        // against one literal of 5 + 20 = 25? No: 5 + 3 + 8 + 5 + 3 = 24 against 5 + 20 = 25.
        QTest::newRow("run inside a region")
            << QByteArray("abc") + QByteArray(14, 'x') + "def"
            << QList<Record>{{0x1234, 3, false}, {0x1237, 14, true}, {0x1245, 3, false}};
        QTest::newRow("short run inside stays literal")
            << QByteArray("abc") + QByteArray(13, 'x') + "def" << QList<Record>{{0x1234, 19, false}};
        // Four unchanged bytes cost less than a new five-byte record header; five do not.
        QTest::newRow("short gap joined") << QByteArray("a\0\0\0\0b", 6) << QList<Record>{{0x1234, 6, false}};
        // 5 + 7 = 12 against 6 + 6 = 12: on a tie the gap is split, unlike the run cases.
        QTest::newRow("long gap split")
            << QByteArray("a\0\0\0\0\0b", 7) << QList<Record>{{0x1234, 1, false}, {0x123A, 1, false}};
    }

    void writesTheSmallestRecords()
    {
        QFETCH(QByteArray, changed);
        QFETCH(QList<Record>, records);
        // Zeros everywhere, so only `changed` differs.
        const QByteArray original(0x8000, '\0');
        QByteArray modified = original;
        modified.replace(0x1234, changed.size(), changed);
        const QByteArray patch = createIps(original, modified);
        QCOMPARE(recordsOf(patch), records);
        QCOMPARE(applyIps(patch, original), modified);
    }

    void writesTheFormatByteForByte()
    {
        const QByteArray original(0x8000, '\0');
        QByteArray modified = original;
        modified.replace(0x1234, 100, QByteArray(100, '\x07'));
        modified[0x2000] = '\xAB';
        QCOMPARE(createIps(original, modified),
                 QByteArray::fromHex("5041544348"          // PATCH
                                     "001234 0000 0064 07"  // run of 100 x 07
                                     "002000 0001 AB"       // one byte
                                     "454F46"));            // EOF
        // Shorter: the length to cut to follows EOF.
        QCOMPARE(createIps(original, original.left(0x7000)), QByteArray::fromHex("5041544348 454F46 007000"));
        // A change at 454F46 is written from one byte earlier.
        QByteArray large(eofOffset + 2, '\x55');
        QByteArray changed = large;
        changed[eofOffset] = '\x01';
        // The record starts at 454F45 and carries the unchanged 55 along, so its offset never
        // reads EOF.
        QCOMPARE(createIps(large, changed), QByteArray::fromHex("5041544348 454F45 0002 5501 454F46"));
    }

    void appliesHandBuiltPatches_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("expected");  // applied to 16 bytes 00..0F
        const QByteArray input = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F");
        QTest::newRow("literal and run")
            << QByteArray::fromHex("5041544348 000002 0003 AABBCC 00000A 0000 0004 DD 454F46")
            << QByteArray::fromHex("0001AABBCC05060708 09DDDDDDDD0E0F");
        // Records apply in order, so the second overwrites byte 1.
        QTest::newRow("later record wins") << QByteArray::fromHex("5041544348 000000 0002 1111 000001 0001 22 454F46")
                                           << QByteArray::fromHex("1122") + input.mid(2);
        QTest::newRow("record past the end grows the image")
            << QByteArray::fromHex("5041544348 000012 0002 EEFF 454F46") << input + QByteArray::fromHex("0000EEFF");
        QTest::newRow("length after EOF cuts") << QByteArray::fromHex("5041544348 454F46 000004") << input.left(4);
        // A length of 0x12 beyond the image pads two zeros.
        QTest::newRow("length after EOF pads with zeros")
            << QByteArray::fromHex("5041544348 000000 0001 99 454F46 000012")
            << QByteArray::fromHex("99") + input.mid(1) + QByteArray(2, '\0');
    }

    void appliesHandBuiltPatches()
    {
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, expected);
        int records = -1;
        QCOMPARE(applyIps(patch, QByteArray::fromHex("000102030405060708090A0B0C0D0E0F"), &records), expected);
        // The length after EOF is not a record, so the count still matches the parser's.
        QCOMPARE(records, recordsOf(patch).size());
    }

    void refusesMalformedPatches_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad magic") << QByteArray("PATCX\x45\x4F\x46")
                                   << "Not an IPS patch: byte 0 does not start with \"PATCH\".";
        QTest::newRow("no EOF") << QByteArray::fromHex("5041544348 000010 0001 AA")
                                << "The IPS patch is truncated: it ends at byte 11 without an EOF marker.";
        // A record header needs 5 bytes from byte 5, up to byte 10, but the patch ends at 9.
        QTest::newRow("cut in a record header")
            << QByteArray::fromHex("5041544348 000010 00")
            << "The IPS patch is truncated: the record at byte 5 runs past its end at byte 9.";
        QTest::newRow("cut in record data")
            << QByteArray::fromHex("5041544348 000010 0004 AABB")
            << "The IPS patch is truncated: the record at byte 5 runs past its end at byte 12.";
        QTest::newRow("cut in a run") << QByteArray::fromHex("5041544348 000010 0000 0004")
                                      << "The IPS patch is truncated: the record at byte 5 runs past its end at byte 12.";
        QTest::newRow("record past 16 MiB")
            << QByteArray::fromHex("5041544348 000000 0001 00 FFFFFF 0002 AABB 454F46")
            << "The IPS record at byte 11 writes up to offset 0x1000000, past 16 MiB.";
        QTest::newRow("run past 16 MiB") << QByteArray::fromHex("5041544348 FFFF00 0000 0101 AA 454F46")
                                         << "The IPS record at byte 5 writes up to offset 0x1000000, past 16 MiB.";
        QTest::newRow("empty run") << QByteArray::fromHex("5041544348 000000 0000 0000 AA 454F46")
                                   << "The IPS patch is malformed: the run record at byte 5 has length 0.";
        // Two trailing bytes cannot be a 3-byte length.
        QTest::newRow("bytes after EOF") << QByteArray::fromHex("5041544348 454F46 0102")
                                         << "The IPS patch is malformed: 2 unexpected bytes follow the EOF marker at byte 5.";
    }

    void refusesMalformedPatches()
    {
        QFETCH(QByteArray, patch);
        QFETCH(QString, message);
        QCOMPARE(errorOf([&] { applyIps(patch, QByteArray(64, '\0')); }), message);
    }

    void refusesImagesOver16MiB()
    {
        const QByteArray small(0x8000, '\0');
        // One byte over the limit; the message shows 16777217.
        const QByteArray large(maxIpsImageSize + 1, '\0');
        const QString message =
            QStringLiteral("The %1 image has 16777217 bytes; IPS patches cannot address more than 16 MiB.");
        QCOMPARE(errorOf([&] { createIps(large, small); }), message.arg(QLatin1String("original")));
        QCOMPARE(errorOf([&] { createIps(small, large); }), message.arg(QLatin1String("modified")));
        // An input that is too large is refused even with a valid patch.
        QCOMPARE(errorOf([&] { applyIps(createIps(small, small), large); }), message.arg(QLatin1String("input")));
        // Exactly 16 MiB is still addressable.
        QByteArray full(maxIpsImageSize, '\0');
        // 0xFFFFFF, the highest offset three bytes can hold, must still be written.
        full[maxIpsImageSize - 1] = '\x01';
        QCOMPARE(applyIps(createIps(QByteArray(maxIpsImageSize, '\0'), full), QByteArray(maxIpsImageSize, '\0')), full);
    }

    // Every cut and many one-byte changes of a valid patch either apply or are refused.
    void survivesDamagedPatches()
    {
        const QByteArray original = test::randomBytes(0x800, 7);
        // The 40 bytes of 0x33 past the end give a run beyond the original.
        QByteArray modified = test::withScatteredChanges(original, 6, 8) + QByteArray(40, '\x33');
        modified.replace(0x100, 30, QByteArray(30, '\x44'));
        const QByteArray patch = createIps(original, modified);
        for (qint64 length = 0; length < patch.size(); ++length)
            QVERIFY(!errorOf([&] { applyIps(patch.left(length), original); }).isEmpty());
        // IPS has no checksum, so every damaged byte reaches the parser; 0x45 can start a false
        // EOF marker.
        for (qint64 at = 0; at < patch.size(); ++at) {
            for (int value : {0x00, 0x01, 0x45, 0x7F, 0x80, 0xFF}) {
                QByteArray damaged = patch;
                damaged[at] = char(value);
                errorOf([&] { applyIps(damaged, original); });
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestIpsPatch)
#include "test_ips_patch.moc"
