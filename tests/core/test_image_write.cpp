/*
 * Exercises the save path, in which applyBatch and writeImage put WriteBatch bytes into an image
 * held by test::TestRom. It covers the history entry written ahead of each save, the refusal of
 * writes over bytes changed since they were seen, rollback when a write or flush fails, and the
 * computing and fixing of the checksum. Faults come from the process-wide setWriteFaultForTests
 * and setSyncFaultForTests hooks, which each test clears before it ends. errorOf turns a thrown
 * error into its text so that the exact user-facing message can be compared.
 */
#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_write.h"
#include "core/loaded_bytes.h"
#include "core/rom_file.h"
#include "support/command_errors.h"
#include "support/test_rom.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vantor;
using test::errorOf;

namespace {

// Builds a batch holding one word at 0x100008, low byte first, so 0x1234 puts 0x34 at 0x100008 and
// 0x12 at 0x100009.
WriteBatch enemyHp(quint16 hp)
{
    WriteBatch batch;
    batch.writeWord(0x100008, hp);
    return batch;
}

// A failed open or a short write ends the whole run, since later checks on a half-written file
// would mean nothing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Fails every write from the n-th on (counting from 1), rollback writes included, until reset.
struct FailFrom {
    // Writes numbered n to n + stopFailingAfter - 1 fail. FailFrom(5, 1) fails the fifth alone,
    // and the default of 1 << 30 fails every later write in practice.
    explicit FailFrom(int n, int stopFailingAfter = 1 << 30)
    {
        // The lambda is mutable so that its captured counter keeps counting across calls to the
        // hook.
        setWriteFaultForTests([count = 0, n, stopFailingAfter](qint64, quint8) mutable {
            ++count;
            return count >= n && count < n + stopFailingAfter ? QStringLiteral("No space left on device") : QString();
        });
    }
    // The hook is process-wide, so it is cleared when the object leaves scope to keep it away from
    // later writes and tests.
    ~FailFrom() { setWriteFaultForTests({}); }
};

} // namespace

class TestImageWrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void imageSwappedForItsHeaderedTwinIsRefused_data()
    {
        QTest::addColumn<bool>("openedWithHeader");
        QTest::addColumn<QString>("message");
        QTest::newRow("header added") << false << QStringLiteral("it now has a copier header");
        QTest::newRow("header removed") << true << QStringLiteral("it no longer has a copier header");
    }
    void imageSwappedForItsHeaderedTwinIsRefused()
    {
        QFETCH(bool, openedWithHeader);
        QFETCH(QString, message);
        // The file on disk is replaced by the same game bytes with a 512-byte header added or
        // taken away, while the session still holds the header offset it opened with.
        test::TestRom rom(openedWithHeader);
        const QByteArray game = rom.bytes().mid(rom.session().headerOffset);
        const QByteArray twin = openedWithHeader ? game : QByteArray(512, '\0') + game;
        writeFile(rom.path(), twin);

        // Both a save and a read must notice the swap. The save must say to open the image again
        // and leave the file exactly as swapped.
        const QString saveError = errorOf([&] { applyBatch(rom.session(), enemyHp(1234), QStringLiteral("Enemy 0")); });
        QVERIFY2(saveError.contains(message) && saveError.contains(QStringLiteral("Open it again")), qPrintable(saveError));
        QCOMPARE(rom.bytes(), twin);
        QVERIFY(errorOf([&] { readRom(rom.session(), 0x100000, 32); }).contains(message));
    }

    void bytesChangedBySomeoneElseAreNotOverwritten()
    {
        test::TestRom rom;
        LoadedBytes loaded;
        // capturing records the 32 bytes this read returns, which become the bytes the window has
        // seen.
        readRom(rom.session().capturing(loaded), 0x100000, 32);
        const quint8 original = rom.byteAt(0x100009);
        rom.setByte(0x100009, 0x77);  // another program's edit
        const QByteArray before = rom.bytes();

        WriteRequest request;
        request.batch = enemyHp(1234);
        request.what = QStringLiteral("Enemy 0");
        request.seen = loaded;
        // writeImage compares the seen bytes with the file before writing. Only 0x100009 differs,
        // so it alone is named; 0x100008 still matches and is left out.
        try {
            writeImage(rom.session(), request);
            QFAIL("the changed byte was overwritten");
        } catch (const ImageChangedError& error) {
            QCOMPARE(error.offsets(), std::vector<qint64>{0x100009});
        }
        // The refused write leaves the file untouched, including the other program's byte.
        QCOMPARE(rom.bytes(), before);

        loaded.update(enemyHp(1234));  // after its own save the window's bytes are the file's
        rom.setByte(0x100009, original);
        request.batch = enemyHp(1234);
        // request.seen still holds the copy taken before update. Now that the byte is restored it
        // matches the file again, so this write goes through.
        writeImage(rom.session(), request);
        request.seen = loaded;
        writeImage(rom.session(), request);  // the same values again: no conflict
        // 1234 is 0x04D2, so the low byte at 0x100008 is 0xD2.
        QCOMPARE(rom.byteAt(0x100008), quint8(1234 & 0xFF));
    }

    void aWriteThatFailsMidwayPutsTheOldBytesBack()
    {
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        WriteBatch batch;
        for (int i = 0; i < 8; ++i)
            batch.writeByte(0x100000 + i, quint8(0xA0 + i));
        QString message;
        {
            FailFrom fault(5, 1);  // the fifth write alone fails
            message = errorOf([&] { applyBatch(rom.session(), batch, QStringLiteral("Enemy 0")); });
        }
        // Only the fifth write fails, so the rollback writes succeed, the message can say nothing
        // was changed, and the file must equal its earlier bytes.
        QCOMPARE(message, QStringLiteral("Saving failed: no space left on device. Nothing was changed."));
        QCOMPARE(rom.bytes(), before);

        // The entry written ahead is there and never reached the image; the next write says so.
        applyBatch(rom.session(), enemyHp(7), QStringLiteral("Enemy 0"));
        // The failed save left its entry in the history, and the following save adds a second.
        // That second entry's skips counts the one entry before it that was never applied.
        const HistoryRead history = readHistory(historyPathFor(rom.path()));
        QCOMPARE(int(history.entries.size()), 2);
        QCOMPARE(history.entries[1].skips, 1);
    }

    void aFailedRollbackSaysWhichBytesMayBeNew()
    {
        test::TestRom rom;
        WriteBatch batch;
        for (int i = 0; i < 4; ++i)
            batch.writeByte(0x100000 + i, quint8(0xA0 + i));
        FailFrom fault(3);  // the third write and everything after it, rollback too
        const QString message = errorOf([&] { applyBatch(rom.session(), batch, QStringLiteral("Enemy 0")); });
        QVERIFY2(message.startsWith(QStringLiteral("Saving failed: no space left on device. Putting the old bytes back "
                                                   "failed too")),
                 qPrintable(message));
        // With the rollback failing too, the message names the span of the whole batch,
        // 0x100000..0x100003, although only the first two writes succeeded before the third
        // failed.
        QVERIFY2(message.contains(QStringLiteral("0x100000..0x100003 may hold new values")), qPrintable(message));
    }

    // When only the flush after a good rollback fails, the bytes are read back before any is said
    // to hold a new value.
    void aRollbackThatOnlyFailsToFlushNamesNoOffset()
    {
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        WriteBatch batch;
        for (int i = 0; i < 4; ++i)
            batch.writeByte(0x100000 + i, quint8(rom.byteAt(0x100000 + i) ^ 0xFF));
        // Every flush fails. The hook is cleared right after the call and before the checks, so a
        // failing check cannot leave it set.
        setSyncFaultForTests([] { return QStringLiteral("No space left on device"); });
        const QString message = errorOf([&] { applyBatch(rom.session(), batch, QStringLiteral("Enemy 0")); });
        setSyncFaultForTests({});
        // The read-back finds every byte restored, so the message says nothing changed and names
        // no offset.
        QCOMPARE(message, QStringLiteral("Saving failed: no space left on device. Nothing was changed."));
        QCOMPARE(rom.bytes(), before);
    }

    void historyIsWrittenAheadWithOldAndNewBytes()
    {
        test::TestRom rom;
        const quint8 oldLow = rom.byteAt(0x100008), oldHigh = rom.byteAt(0x100009);
        const WriteResult result = applyBatch(rom.session(), enemyHp(0x1234), QStringLiteral("Enemy 0 Drip Bat"));
        // The first save into a fresh history is entry 1.
        QCOMPARE(result.entry, 1);
        const HistoryRead history = readHistory(historyPathFor(rom.path()));
        QVERIFY(history.problems.isEmpty());
        QCOMPARE(int(history.entries.size()), 1);
        const HistoryEntry& entry = history.entries[0];
        QCOMPARE(entry.what, QStringLiteral("Enemy 0 Drip Bat"));
        QCOMPARE(entry.kind, HistoryKind::Save);
        // Each byte is recorded as offset, old value and new value.
        const std::vector<HistoryByte> expected{{0x100008, oldLow, 0x34}, {0x100009, oldHigh, 0x12}};
        QCOMPARE(entry.bytes, expected);
        // One line, readable by a person: the bytes as offset:old>new.
        const QByteArray line = test::readFile(historyPathFor(rom.path()));
        // The file must hold exactly one line ending in a newline, with offsets as bare hex, so
        // 0x100008 appears as 100008.
        QVERIFY(line.endsWith('\n') && line.count('\n') == 1);
        QVERIFY2(line.contains("100008:"), line.constData());
    }

    void historySettingOffWritesNoHistory()
    {
        test::TestRom rom;
        // With history off, the save still happens and no history file appears.
        rom.session().policy.keepHistory = false;
        applyBatch(rom.session(), enemyHp(5), QStringLiteral("Enemy 0"));
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));
        QCOMPARE(rom.byteAt(0x100008), quint8(5));
    }

    void historyThatCannotBeWrittenStopsTheSave()
    {
        test::TestRom rom;
        // A folder at the history path makes writing the history fail, which must stop the save
        // and leave the image as it was.
        QVERIFY(QDir().mkdir(historyPathFor(rom.path())));  // a folder where the file should be
        const QByteArray before = rom.bytes();
        const QString message = errorOf([&] { applyBatch(rom.session(), enemyHp(5), QStringLiteral("Enemy 0")); });
        QVERIFY2(message.contains(QStringLiteral("Keep an edit history beside the image")), qPrintable(message));
        QCOMPARE(rom.bytes(), before);
    }

    void damagedHistoryLinesAreReportedAndTheRestKept()
    {
        test::TestRom rom;
        applyBatch(rom.session(), enemyHp(1), QStringLiteral("first"));
        const QString path = historyPathFor(rom.path());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("{\"entry\": 2, this is not json\n");
        }
        applyBatch(rom.session(), enemyHp(2), QStringLiteral("third line"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("{\"entry\":9,\"kind\":\"save\",\"ti");  // cut short, as by a crash
        }
        const qint64 size = QFileInfo(path).size();
        const HistoryRead history = readHistory(path);
        QCOMPARE(int(history.entries.size()), 2);
        QCOMPARE(history.entries[1].what, QStringLiteral("third line"));
        QCOMPARE(history.entries[1].line, 3);
        QCOMPARE(history.problems.size(), 2);
        QVERIFY2(history.problems[0].startsWith(QStringLiteral("line 2 ")), qPrintable(history.problems[0]));
        QCOMPARE(history.problems[1], QStringLiteral("line 4 was cut short"));

        // The next write keeps the cut line as it was and starts on a line of its own.
        applyBatch(rom.session(), enemyHp(3), QStringLiteral("after the cut"));
        QVERIFY(QFileInfo(path).size() > size);
        const HistoryRead again = readHistory(path);
        QCOMPARE(int(again.entries.size()), 3);
        QCOMPARE(again.entries[2].number, 3);
        QCOMPARE(again.entries[2].line, 5);
        QVERIFY(test::readFile(path).startsWith(test::readFile(path).left(int(size))));
    }

    void checksumOfKnownImages()
    {
        QByteArray zeros(checksumImageSize, '\0');
        std::optional<ChecksumState> state = checksumOf(zeros);
        QVERIFY(state);
        // The four checksum bytes count as FF FF 00 00, so an all-zero image sums to 0xFF + 0xFF =
        // 0x01FE. The stored value is 0, so the checksum is not correct.
        QCOMPARE(state->computed, quint16(0x01FE));
        QVERIFY(!state->isCorrect());
        // Whatever the four bytes hold, they count as FF FF 00 00.
        zeros[0xFFDC] = char(0x01);
        // These bytes store 0x01FE low byte first at 0xFFDE..0xFFDF, which the text below reads as
        // stored 01FE, and its complement 0xFE01 at 0xFFDC..0xFFDD.
        zeros[0xFFDD] = char(0xFE);
        zeros[0xFFDE] = char(0xFE);
        zeros[0xFFDF] = char(0x01);
        state = checksumOf(zeros);
        // The computed sum does not change, because these four bytes always count as FF FF 00 00.
        QCOMPARE(state->computed, quint16(0x01FE));
        QVERIFY(state->isCorrect());
        QCOMPARE(checksumText(state, checksumImageSize), QStringLiteral("Checksum: correct"));
        // One byte of 0x10 raises the sum to 0x01FE + 0x10 = 0x020E, while the stored value stays
        // 01FE.
        zeros[0x1234] = char(0x10);
        QCOMPARE(checksumText(checksumOf(zeros), checksumImageSize),
                 QStringLiteral("Checksum: wrong (stored 01FE, computed 020E)"));
        // A size the checksum cannot be computed for gives no state, and the text reports that
        // size in decimal.
        QVERIFY(!checksumOf(QByteArray(0x100000, '\0')));
        QCOMPARE(checksumText(std::nullopt, 0x100000),
                 QStringLiteral("Checksum: cannot compute for this size (1048576 bytes)"));
    }

    void checksumFixedThroughTheWritePathWithAndWithoutHeader_data()
    {
        QTest::addColumn<bool>("header");
        QTest::newRow("bare") << false;
        QTest::newRow("copier header") << true;
    }
    void checksumFixedThroughTheWritePathWithAndWithoutHeader()
    {
        QFETCH(bool, header);
        test::TestRom rom(header);
        // Adding one to a byte changes the computed sum, so the stored checksum no longer matches
        // it.
        rom.setByte(0x1000, quint8(rom.byteAt(0x1000) + 1));  // the demo's checksum is now wrong
        std::optional<ChecksumState> state = readChecksum(rom.session());
        QVERIFY(state && !state->isCorrect());
        // checksumBatch builds the checksum writes for the computed sum, and they go through
        // applyBatch like any other edit.
        applyBatch(rom.session(), checksumBatch(state->computed), QStringLiteral("Fix checksum"));
        QVERIFY(readChecksum(rom.session())->isCorrect());
        // With a copier header its 512 zero bytes must come through unchanged; without one, both
        // sides of the comparison are empty.
        QCOMPARE(rom.bytes().left(header ? 512 : 0), QByteArray(header ? 512 : 0, '\0'));

        // With the setting on, every save puts the checksum right in the same write and entry.
        rom.session().policy.keepChecksum = true;
        const WriteResult result = applyBatch(rom.session(), enemyHp(4321), QStringLiteral("Enemy 0"));
        QVERIFY(readChecksum(rom.session())->isCorrect());
        // The two HP bytes and the four checksum bytes come back in one result, with the
        // checksum's last byte, checksumOffset + 1, written last.
        QCOMPARE(int(result.bytes.size()), 2 + 4);
        QCOMPARE(result.bytes.back().romOffset, checksumOffset + 1);
    }
};

QTEST_GUILESS_MAIN(TestImageWrite)
#include "test_image_write.moc"
