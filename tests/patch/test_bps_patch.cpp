/*
 * Tests BPS creation and application. Covered are the variable-length number encoding, round trips
 * over many kinds of change with bounds on patch size, the exact actions written, and a size that
 * never exceeds the best split into SourceRead and TargetRead. A hand-built patch uses every
 * action, and refusals are checked for malformed, damaged and wrong-image patches. Local helpers
 * build patches by hand as "BPS1", a hex body, then the source, target and patch CRC32s in
 * little-endian order. They also cut the action bytes back out of a created patch.
 */
#include "patch/bps_patch.h"
#include "support/patch_fixtures.h"

#include <QTest>

using namespace vantor;
using test::errorOf;

namespace {

// Eight upper-case hex digits, zero-padded: 0x1A2B gives "00001A2B", the way the error messages
// print checksums.
QString crcText(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

// Lowest byte first: 0x12345678 appends 78 56 34 12.
void appendLittleEndian(QByteArray& bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char(value >> (8 * i)));
}

// "BPS1", `body` (sizes, metadata and actions, as hex), then the three checksums.
QByteArray handBuilt(const QByteArray& bodyHex, const QByteArray& source, const QByteArray& target)
{
    QByteArray patch = "BPS1" + QByteArray::fromHex(bodyHex);
    appendLittleEndian(patch, crc32Of(source));
    appendLittleEndian(patch, crc32Of(target));
    // The patch's own CRC covers every byte before it, including the two checksums just appended,
    // so it must be computed last.
    appendLittleEndian(patch, crc32Of(patch));
    return patch;
}

// The bytes between the header and the checksums of a patch made here (no metadata).
QByteArray actionsOf(const QByteArray& patch, int headerSize)
{
    // 12 is the three trailing 4-byte checksums.
    return patch.mid(headerSize, patch.size() - headerSize - 12);
}

} // namespace

class TestBpsPatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Seven bits per byte, high bit on the last byte, and each continuation subtracts one so no
    // value has two encodings. 128: low bits 0 written as 00, remaining 1 minus 1 is 0, written as
    // 80. 16511: 7F, then 127 as FF.
    void numbers_data()
    {
        QTest::addColumn<quint64>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("0") << quint64(0) << QByteArray::fromHex("80");
        QTest::newRow("127") << quint64(127) << QByteArray::fromHex("FF");
        QTest::newRow("128") << quint64(128) << QByteArray::fromHex("0080");
        QTest::newRow("16511") << quint64(16511) << QByteArray::fromHex("7FFF");
        QTest::newRow("16512") << quint64(16512) << QByteArray::fromHex("000080");
    }

    void numbers()
    {
        QFETCH(quint64, value);
        QFETCH(QByteArray, encoded);
        QByteArray written;
        appendBpsNumber(written, value);
        QCOMPARE(written, encoded);
        // The size helper must agree with the bytes actually written.
        QCOMPARE(bpsNumberSize(value), encoded.size());

        // Read back as the source and target sizes of a patch that copies the whole source.
        const QByteArray image(qsizetype(value), 'v');
        QByteArray action;
        // A zero-byte image needs no action at all.
        if (value > 0)
            appendBpsNumber(action, (value - 1) << 2);  // SourceRead of everything
        // Source size, target size, an empty metadata size (80), then the action, all as hex for
        // handBuilt.
        const QByteArray body = (encoded + encoded + QByteArray::fromHex("80") + action).toHex();
        QCOMPARE(applyBps(handBuilt(body, image, image), image), image);
    }

    void roundTrips_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("maxPatchSize");  // -1: not checked
        const QByteArray image = test::randomBytes(0x20000, 11);

        // For 0x20000 bytes each size takes 3 bytes, and one SourceRead takes 3: 4 + 3 + 3 + 1 + 3
        // + 12 = 26, within 40.
        QTest::newRow("identical") << image << image << 40;
        QTest::newRow("scattered bytes") << image << test::withScatteredChanges(image, 300, 12) << -1;
        QByteArray block = image;
        block.replace(0x4000, 0x10000, test::randomBytes(0x10000, 13));
        // The 0x10000 random bytes must be carried literally; 40 bytes is all that is left for
        // headers, actions and checksums.
        QTest::newRow("block") << image << block << 0x10000 + 40;
        QByteArray run = image;
        run.replace(0x100, 0x1000, QByteArray(0x1000, '\0'));
        // The bound leaves no room for 0x1000 literal bytes, so the zeros must come from a copy of
        // the target itself.
        QTest::newRow("run of one byte: TargetCopy") << image << run << 40;
        QByteArray inserted = image;
        inserted.insert(0x8000, QByteArray("sixteen new byte"));
        // After the insertion, target positions no longer match source positions, so the rest must
        // come from copies rather than SourceRead.
        QTest::newRow("inserted bytes: SourceCopy") << image << inserted << 60;
        QByteArray repeated = image;
        repeated.replace(0x9000, 0x800, image.mid(0x1000, 0x400).repeated(2));
        // 0x800 bytes become two copies of a 0x400 block from 0x1000; 60 bytes leaves no room to
        // carry any of it literally.
        QTest::newRow("repeated block: SourceCopy and TargetCopy") << image << repeated << 60;
        QTest::newRow("grown") << image << image + test::randomBytes(0x3000, 14) << 0x3000 + 40;
        QTest::newRow("shrunk") << image << image.left(0x18000) << 40;
        // With no source every target byte must be carried in the patch.
        QTest::newRow("from nothing") << QByteArray() << image << 0x20000 + 40;
        QTest::newRow("to nothing") << image << QByteArray() << 40;
    }

    void roundTrips()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(int, maxPatchSize);
        // Two different starting values, so the comparison fails if neither call reports its
        // action count.
        int created = -1;
        int applied = -2;
        const QByteArray patch = createBps(source, target, &created);
        QCOMPARE(applyBps(patch, source, &applied), target);
        QCOMPARE(applied, created);
        if (maxPatchSize >= 0)
            QVERIFY2(patch.size() <= maxPatchSize, qPrintable(QString::number(patch.size())));
    }

    // Unchanged bytes as SourceRead, changed ones as TargetRead, one unchanged byte
    // between two changes taken along rather than paid for with two more actions.
    void writesSourceReadAndTargetRead()
    {
        const QByteArray source(32, '\0');
        QByteArray target = source;
        target[5] = '\xAA';
        target[20] = '\xBB';
        target[22] = '\xCC';
        const QByteArray patch = createBps(source, target);
        // "BPS1", then sizes 32 and 32 (0x80 | 32 = A0) and empty metadata (80).
        QCOMPARE(patch.left(7), QByteArray::fromHex("42505331 A0 A0 80"));
        // TargetRead is kind 1: 81 is length 1, 89 is length 3 ((3 - 1) << 2 | 1). The unchanged
        // byte 21 rides along as 00, and the lengths add up to 32.
        QCOMPARE(actionsOf(patch, 7), QByteArray::fromHex("90"        // SourceRead 5
                                                          "81 AA"     // TargetRead 1
                                                          "B4"        // SourceRead 14
                                                          "89 BB00CC" // TargetRead 3
                                                          "A0"));     // SourceRead 9
    }

    // Against every way of splitting the target into SourceRead and TargetRead, for changed
    // stretches around the lengths where an action header grows and unchanged gaps around
    // the length where joining stops paying. Copies cut out of a TargetRead only when they
    // save bytes, so the patch is never larger (random bytes rarely offer one).
    void neverLargerThanReadsAlone_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        const QByteArray source = test::randomBytes(0x4000, 41);
        // Gaps around the point where carrying unchanged bytes costs as much as the headers of a
        // split.
        for (qint64 gap : {1, 2, 3, 4, 8, 12, 13, 20}) {
            // A TargetRead header is one byte up to length 32 and two bytes up to 4128, so each
            // pair straddles a boundary.
            for (qint64 length : {1, 3, 31, 33, 4128, 4129}) {
                QByteArray target = source;
                // Seeded from gap and length, so each row is reproducible.
                QRandomGenerator random(quint32(gap * 10000 + length));
                // Stretches start at 17 and are spaced by the gap plus 0 to 2 extra unchanged
                // bytes.
                for (qint64 at = 17; at + length <= target.size(); at += length + gap + random.bounded(3)) {
                    for (qint64 i = at; i < at + length; ++i)
                        target[i] = char(target.at(i) ^ (1 + random.bounded(255)));
                }
                QTest::addRow("gaps of %lld, changes of %lld", gap, length) << source << target;
            }
        }
    }

    void neverLargerThanReadsAlone()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        const QByteArray patch = createBps(source, target);
        const qint64 smallest = test::smallestReadOnlyBpsSize(source, target);
        QVERIFY2(patch.size() <= smallest, qPrintable(QStringLiteral("%1 > %2").arg(patch.size()).arg(smallest)));
        QCOMPARE(applyBps(patch, source), target);
    }

    // Each action as the format describes it, relative offsets forwards and back, a
    // TargetCopy overlapping what it writes, and metadata that must be skipped.
    void appliesHandBuiltPatch()
    {
        const QByteArray source = "ABCDEFGH";
        const QByteArray target = "ABxyzFGHBCxyzFFFFFF";
        const QByteArray body = "88 93"       // source 8, target 19
                                "83 6D3D31"   // metadata "m=1"
                                "84"          // SourceRead 2: AB
                                "89 78797A"   // TargetRead 3: xyz
                                "8A 8A"       // SourceCopy 3 from source +5: FGH
                                "86 8F"       // SourceCopy 2 from source -7 (8 -> 1): BC
                                "8F 84"       // TargetCopy 4 from target +2: xyzF
                                "93 8E";      // TargetCopy 5 from target +7 (6 -> 13): FFFFF
        // Copy offsets are signed and relative: the low bit is the sign and the rest the
        // magnitude. 8A is +5 from source offset 0, and 8F is -7 from 8. Each kind keeps its own
        // offset, which moves past the bytes it copied. The last TargetCopy reads byte 13 just
        // written, so each F copies the one before it.
        int actions = 0;
        QCOMPARE(applyBps(handBuilt(body, source, target), source, &actions), target);
        // Metadata is skipped and not counted; six actions remain.
        QCOMPARE(actions, 6);
    }

    void refusesBadPatches_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("message");  // applied to "ABCDEFGH"
        const QByteArray source = "ABCDEFGH";
        // Sizes 8 and 8, empty metadata, and 9C ((8 - 1) << 2) is one SourceRead of 8.
        const QByteArray ok = handBuilt("88 88 80 9C", source, source);  // SourceRead 8

        QTest::newRow("bad magic") << "BPS2" + ok.mid(4) << "Not a BPS patch: byte 0 does not start with \"BPS1\".";
        // Seven bytes cannot hold the magic, the sizes and the 12 checksum bytes.
        QTest::newRow("shorter than a header") << QByteArray("BPS1\x88\x88\x80")
                                               << "The BPS patch is truncated: it ends at byte 7, before its sizes and checksums.";
        // Dropping the last byte moves the 12 trailing checksum bytes one earlier, so they swallow
        // the only action.
        QTest::newRow("cut before its last action")
            << ok.left(ok.size() - 1) << "The BPS patch is truncated: its actions end at byte 7 after 0 of the 8 target bytes.";
        // 00 lacks the end bit, so the number would continue into the checksums.
        QTest::newRow("cut in a number")
            << handBuilt("88 88 80 00", source, source)
            << "The BPS patch is truncated: the action at byte 7 runs into the checksums at byte 8.";
        // Metadata of 5 bytes would take the 00 and four checksum bytes.
        QTest::newRow("metadata past the end")
            << handBuilt("88 88 85 00", source, source)
            << "The BPS patch is truncated: its metadata (size at byte 6) runs into the checksums.";
        QTest::newRow("number too large") << handBuilt("88 00000000000000000080", source, source)
                                          << "The BPS patch is malformed: the target size at byte 5 is too large.";
        // Bytes 00 00 00 00 80 decode to 128 + 16384 + 2097152 + 268435456 = 270549120, over the
        // 64 MiB limit.
        QTest::newRow("images over 64 MiB") << handBuilt("88 0000000080 80", source, source)
                                            << "The BPS patch is for images of 8 and 270549120 bytes; more than 64 MiB is refused.";
        QTest::newRow("SourceRead past the source")
            << handBuilt("88 89 80 A0", source, "ABCDEFGHI")
            << "The BPS patch is malformed: the SourceRead at byte 7 reads past the end of the 8-byte source.";
        QTest::newRow("action past the target")
            << handBuilt("88 88 80 A0", source, source)
            << "The BPS patch is malformed: the SourceRead at byte 7 writes 9 bytes from offset 0, past the end of the 8-byte target.";
        QTest::newRow("TargetRead past the checksums")
            << handBuilt("88 88 80 9D 4142", source, source)
            << "The BPS patch is malformed: the TargetRead at byte 7 needs 8 bytes but only 2 come before the checksums.";
        QTest::newRow("SourceCopy out of range")
            << handBuilt("88 84 80 86 8C 86 80", source, "GHGH")
            << "The BPS patch is malformed: the SourceCopy at byte 9 copies from offset 8, out of range.";
        QTest::newRow("SourceCopy before the start")
            << handBuilt("88 88 80 9E 83", source, source)
            << "The BPS patch is malformed: the SourceCopy at byte 7 copies from offset -1, out of range.";
        QTest::newRow("TargetCopy of a byte not yet written")
            << handBuilt("88 88 80 9F 80", source, source)
            << "The BPS patch is malformed: the TargetCopy at byte 7 copies from offset 0, out of range.";
        QByteArray damaged = ok;
        // Only the patch's own CRC, stored at byte 16 over the first 16 bytes, can catch this
        // change.
        damaged[4] = char(0x89);  // a source of 9 bytes, still a well-formed patch
        QTest::newRow("damaged") << damaged
                                 << QStringLiteral("The BPS patch is damaged: its bytes give CRC32 %1, but it records %2 (at byte 16).")
                                        .arg(crcText(crc32Of(damaged.left(16))), crcText(crc32Of(ok.left(16))));
        QTest::newRow("wrong target checksum")
            << handBuilt("88 88 80 9C", source, "ABCDEFGX")
            << QStringLiteral("The patched image has CRC32 %1, but the patch expects %2.")
                   .arg(crcText(crc32Of(source)), crcText(crc32Of("ABCDEFGX")));
    }

    void refusesBadPatches()
    {
        QFETCH(QByteArray, patch);
        QFETCH(QString, message);
        QCOMPARE(errorOf([&] { applyBps(patch, "ABCDEFGH"); }), message);
    }

    void refusesADifferentImage()
    {
        const QByteArray source = test::randomBytes(0x8000, 21);
        const QByteArray patch = createBps(source, test::withScatteredChanges(source, 10, 22));
        const QByteArray other = test::withScatteredChanges(source, 1, 23);
        const QString expected = QStringLiteral("This patch is for a different image: expected CRC32 %1, this image has %2")
                                     .arg(crcText(crc32Of(source)), crcText(crc32Of(other)));
        // When the sizes also differ, the message adds both lengths.
        QCOMPARE(errorOf([&] { applyBps(patch, other); }), expected + QLatin1Char('.'));
        QCOMPARE(errorOf([&] { applyBps(patch, source.left(0x4000)); }),
                 QStringLiteral("This patch is for a different image: expected CRC32 %1, this image has %2 "
                                "(and 16384 bytes where the patch expects 32768).")
                     .arg(crcText(crc32Of(source)), crcText(crc32Of(source.left(0x4000)))));
    }

    // Every cut and many one-byte changes of a valid patch either apply or are refused.
    void survivesDamagedPatches()
    {
        const QByteArray source = test::randomBytes(0x800, 24);
        QByteArray target = test::withScatteredChanges(source, 6, 25);
        target.replace(0x100, 30, QByteArray(30, '\x44'));
        target.insert(0x400, "inserted");
        const QByteArray patch = createBps(source, target);
        // Every proper prefix, from empty to one byte short, must be refused.
        for (qint64 length = 0; length < patch.size(); ++length)
            QVERIFY(!errorOf([&] { applyBps(patch.left(length), source); }).isEmpty());
        // Damage the bytes before the checksums and fix the patch's own CRC32, so the
        // actions themselves meet the damage.
        for (qint64 at = 4; at < patch.size() - 12; ++at) {
            for (int value : {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF}) {
                QByteArray damaged = patch.left(patch.size() - 4);
                damaged[at] = char(value);
                appendLittleEndian(damaged, crc32Of(damaged));
                // Only that the call returns or reports an error is checked; either outcome is
                // accepted.
                errorOf([&] { applyBps(damaged, source); });
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBpsPatch)
#include "test_bps_patch.moc"
