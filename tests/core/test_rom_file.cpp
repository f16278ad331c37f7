/*
 * Tests the ROM image file layer: how the copier header size follows from the file length, reading
 * the 16-byte internal name, and refusing missing, short, read-only or folder paths with messages
 * that name the offsets and sizes. Writes go through a WriteBatch applied by applyBatch. Each
 * batch is checked in full first: one write past the end means no byte is written.
 */
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "support/command_errors.h"
#include "support/test_rom.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace vantor;
using test::errorOf;

namespace {

// Writes bytes to a file in the temporary folder and returns its path, for sessions that need an
// exact image.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

class TestRomFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each expected header is the size modulo 32768. For example, 1049088 minus 1048576 leaves
    // 512.
    void headerOffsetIsLengthModulo32768_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("header");
        QTest::newRow("1 MiB + copier header") << qint64(1049088) << 512;
        QTest::newRow("bare 1 MiB") << qint64(1048576) << 0;
        QTest::newRow("odd remainder") << qint64(1048576 + 100) << 100;
    }
    void headerOffsetIsLengthModulo32768()
    {
        QFETCH(qint64, size);
        QFETCH(int, header);
        QCOMPARE(headerOffsetForSize(size), header);
        // The image is only built when it reaches past 0x10000 plus the header, so the 16 name
        // bytes at 0xFFC0 plus the header lie inside it. The bare and the odd-remainder rows also
        // exercise the read.
        if (size > 0x10000 + header) {
            QTemporaryDir dir;
            QByteArray bytes(size, '\0');
            // The name sits at ROM offset 0xFFC0, shifted in the file by the header.
            // readInternalName must find it there and store the header it used in the session.
            bytes.replace(0xFFC0 + header, 16, "ABCDEFGHIJKLMNOP");
            RomSession session{writeFile(dir, QStringLiteral("a.smc"), bytes), 0};
            QCOMPARE(readInternalName(session), QStringLiteral("Internal ROM name: ABCDEFGHIJKLMNOP"));
            QCOMPARE(session.headerOffset, header);
        }
    }

    void internalNameKeepsTrailingBlanks()
    {
        test::TestRom rom(true);
        RomSession session{rom.path(), 0};
        const QString name = readInternalName(session);
        QCOMPARE(name, QStringLiteral("Internal ROM name: VANTOR DEMO     "));
        // 19 characters of "Internal ROM name: " plus all 16 name bytes, so trailing spaces are
        // not trimmed.
        QCOMPARE(name.size(), 19 + 16);
        QCOMPARE(session.headerOffset, 512);
    }

    void missingFileIsRefusedAndNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.smc"));
        RomSession session{path, 0};
        QVERIFY(errorOf([&] { readInternalName(session); }).contains(QStringLiteral("does not exist")));
        // Neither a read nor an empty batch may create the missing file.
        QVERIFY(errorOf([&] { applyBatch(session, WriteBatch(), QStringLiteral("test")); }).contains(QStringLiteral("does not exist")));
        QVERIFY(!QFileInfo::exists(path));
    }

    void shortFileIsRefusedWithOffsetAndSize()
    {
        QTemporaryDir dir;
        const QByteArray bytes(0x8000, '\x11');
        RomSession session{writeFile(dir, QStringLiteral("short.smc"), bytes), 0};
        // A 32768-byte file ends before 0xFFC0. The message must give both the offset asked for
        // and the real size.
        const QString message = errorOf([&] { readRom(session, 0xFFC0, 16); });
        QVERIFY2(message.contains(QStringLiteral("0xFFC0")) && message.contains(QStringLiteral("32768 bytes")),
                 qPrintable(message));

        // A batch that reaches past the end writes nothing at all, not even its first bytes.
        WriteBatch batch;
        batch.writeByte(0x10, 0x22);
        batch.writeByte(0x9000, 0x33);
        QVERIFY(errorOf([&] { applyBatch(session, batch, QStringLiteral("test")); }).contains(QStringLiteral("0x9000")));
        // The first write at 0x10 is in range, yet the file is byte for byte unchanged, because
        // the 0x9000 write makes the whole batch refused.
        QCOMPARE(test::readFile(session.romPath), bytes);

        // The internal name of a short image with a header: the message tells the ROM offset
        // from the file offset, and the session keeps its old header offset.
        RomSession headed{writeFile(dir, QStringLiteral("headed.smc"), QByteArray(0x8000 + 512, '\0')), 7};
        const QString nameMessage = errorOf([&] { readInternalName(headed); });
        QVERIFY2(nameMessage.contains(QStringLiteral("ROM offset 0xFFC0 (file offset 0x101C0)")), qPrintable(nameMessage));
        QCOMPARE(headed.headerOffset, 7);
    }

    void batchWritesInOrderAtFileOffsets()
    {
        test::TestRom rom(true);
        const QByteArray before = rom.bytes();
        WriteBatch batch;
        batch.writeByte(0x117000, 0xC3);
        // 9999 is 0x270F, stored low byte first as 0x0F, 0x27 at 0x117006 and 0x117007.
        batch.writeWord(0x117006, 9999);
        // 1234567 is 0x12D687, stored as 0x87, 0xD6, 0x12 across 0x117003 to 0x117005.
        batch.writeInt24(0x117003, 1234567);
        batch.writeByte(0x117000, 0x44);  // a later write of the same byte wins
        applyBatch(rom.session(), batch, QStringLiteral("test"));
        const std::map<qint64, quint8> expected{{0x117000, 0x44}, {0x117003, 0x87}, {0x117004, 0xD6},
                                                {0x117005, 0x12}, {0x117006, 0x0F}, {0x117007, 0x27}};
        auto changes = rom.changesSince(before);
        // Bytes that already held the value do not show up as changes.
        for (const auto& [offset, value] : expected)
            QCOMPARE(int(rom.byteAt(offset)), int(value));
        // Every changed byte must be one of the expected ones, while an expected byte that already
        // held its value may be absent from the changes.
        for (const auto& [offset, value] : changes)
            QVERIFY(expected.count(offset));
        QCOMPARE(rom.bytes().size(), before.size());
    }

    void readOnlyFileReadsButRefusesWrites()
    {
        // The effective user 0 ignores file permissions, so the refusal could not be seen.
        if (geteuid() == 0)
            QSKIP("root writes to read-only files");
        test::TestRom rom;
        // Owner read only: reads still work, but opening for writing fails with a message saying
        // so.
        QFile::setPermissions(rom.path(), QFile::ReadOwner);
        QCOMPARE(readRom(rom.session(), 0xFFC0, 6), QByteArray("VANTOR"));
        WriteBatch batch;
        batch.writeByte(0, 1);
        QVERIFY(errorOf([&] { applyBatch(rom.session(), batch, QStringLiteral("test")); }).contains(QStringLiteral("for writing")));
    }

    void folderIsRefused()
    {
        QTemporaryDir dir;
        RomSession session{dir.path(), 0};
        // A folder path is refused as a folder rather than being treated as a file.
        QVERIFY(errorOf([&] { readInternalName(session); }).contains(QStringLiteral("folder")));
    }
};

QTEST_GUILESS_MAIN(TestRomFile)
#include "test_rom_file.moc"
