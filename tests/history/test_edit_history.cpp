#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_lock.h"
#include "core/image_write.h"
#include "core/loaded_bytes.h"
#include "core/rom_file.h"
#include "history/edit_history.h"
#include "support/command_errors.h"
#include "support/test_rom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vantor;
using test::errorOf;

namespace {

constexpr qint64 hpLow = 0x100008;  // enemy 0's HP

WriteBatch hp(quint16 value)
{
    WriteBatch batch;
    batch.writeWord(hpLow, value);
    return batch;
}

quint16 hpOf(const test::TestRom& rom)
{
    return quint16(rom.byteAt(hpLow) | (rom.byteAt(hpLow + 1) << 8));
}

// An entry as the write path appends it before touching the image: HP from `from` to `to`.
void appendAhead(const test::TestRom& rom, int number, quint16 from, quint16 to)
{
    HistoryEntry entry;
    entry.number = number;
    entry.time = QDateTime::currentDateTimeUtc();
    entry.what = QStringLiteral("Enemy 0");
    entry.kind = HistoryKind::Save;
    entry.bytes = {{hpLow, quint8(from & 0xFF), quint8(to & 0xFF)}, {hpLow + 1, quint8(from >> 8), quint8(to >> 8)}};
    appendHistoryEntry(historyPathFor(rom.path()), entry);
}

// Runs `command` as if the machine stopped at its n-th byte written (from 1): that write and every
// one after it fail, the write path's own putting back too, so the image is left torn.
void crashAt(int n, const std::function<void()>& command)
{
    setWriteFaultForTests([count = 0, n](qint64, quint8) mutable {
        return ++count >= n ? QStringLiteral("killed") : QString();
    });
    try {
        command();
    } catch (const EditorError&) {
    }
    setWriteFaultForTests({});
}

// Undoes until nothing is left to undo.
void undoAll(const RomSession& session)
{
    while (EditHistory::read(session).undoable())
        undoLastEntry(session);
}

std::vector<int> numbersOf(const EditHistory& history)
{
    std::vector<int> numbers;
    for (const HistoryEntry& entry : history.entries())
        numbers.push_back(entry.number);
    return numbers;
}

} // namespace

class TestEditHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoRedoAndRevertAreEntriesThemselves()
    {
        test::TestRom rom;
        const quint16 original = hpOf(rom);
        applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0 first"));
        applyBatch(rom.session(), hp(200), QStringLiteral("Enemy 0 second"));

        EditHistory history = EditHistory::read(rom.session());
        QCOMPARE(history.undoable()->what, QStringLiteral("Enemy 0 second"));
        QVERIFY(!history.redoable());

        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), 100);
        history = EditHistory::read(rom.session());
        QCOMPARE(history.undoable()->what, QStringLiteral("Enemy 0 first"));
        QCOMPARE(history.redoable()->what, QStringLiteral("Enemy 0 second"));
        QCOMPARE(history.entries().back().what, QStringLiteral("Undo: Enemy 0 second"));

        redoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), 200);
        undoLastEntry(rom.session());
        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), original);
        history = EditHistory::read(rom.session());
        QVERIFY(!history.undoable());
        QVERIFY(errorOf([&] { undoLastEntry(rom.session()); }).contains(QStringLiteral("nothing to undo")));

        // A new write ends what can be redone.
        applyBatch(rom.session(), hp(300), QStringLiteral("Enemy 0 third"));
        QVERIFY(!EditHistory::read(rom.session()).redoable());

        // Back to before the second entry: what the first one wrote, whatever came after.
        revertToBefore(rom.session(), 2);
        QCOMPARE(hpOf(rom), 100);
        // A revert can be undone like any write.
        history = EditHistory::read(rom.session());
        QCOMPARE(history.undoable()->kind, HistoryKind::Revert);
        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), 300);
        revertToBefore(rom.session(), 1);
        QCOMPARE(hpOf(rom), original);
        QCOMPARE(int(EditHistory::read(rom.session()).entries().size()), 10);
    }

    // The listing counts changed bytes in words: "1 byte", "2 bytes".
    void listingCountsTheChangedBytes()
    {
        test::TestRom rom;
        const quint16 original = hpOf(rom);
        applyBatch(rom.session(), hp(quint16(original ^ 0x0001)), QStringLiteral("Enemy 0 low"));
        applyBatch(rom.session(), hp(quint16(original ^ 0x0101)), QStringLiteral("Enemy 0 both"));
        const QStringList lines = historyListing(EditHistory::read(rom.session()));
        QVERIFY2(lines[0].contains(QStringLiteral("Enemy 0 low  1 byte changed  in force")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("Enemy 0 both  1 byte changed  in force")), qPrintable(lines[1]));
        applyBatch(rom.session(), hp(quint16(original ^ 0x0202)), QStringLiteral("Enemy 0 again"));
        QVERIFY(historyListing(EditHistory::read(rom.session()))[2].contains(QStringLiteral("  2 bytes changed  ")));
    }

    void nothingIsWrittenWhenTheImageChangedOutside()
    {
        test::TestRom rom;
        applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0"));
        rom.setByte(hpLow + 1, 0x42);  // a program that keeps no history
        const QByteArray before = rom.bytes();
        const QString history = test::readFile(historyPathFor(rom.path()));
        for (const auto& command : std::vector<std::function<void()>>{[&] { undoLastEntry(rom.session()); },
                                                                        [&] { revertToBefore(rom.session(), 1); }}) {
            const QString message = errorOf(command);
            QVERIFY2(message.contains(QStringLiteral("0x100009")) && message.contains(QStringLiteral("Nothing was written")),
                     qPrintable(message));
        }
        QCOMPARE(rom.bytes(), before);
        QCOMPARE(QString(test::readFile(historyPathFor(rom.path()))), history);
    }

    void anEntryThatNeverReachedTheImageIsShownSoAndNotUndone()
    {
        test::TestRom rom;
        const quint16 original = hpOf(rom);
        applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0 applied"));
        appendAhead(rom, 2, 100, 555);  // the machine stopped before the image was written
        EditHistory history = EditHistory::read(rom.session());
        QCOMPARE(history.lastState(), EntryState::NotApplied);
        QVERIFY(!history.isApplied(2));
        QCOMPARE(history.undoable()->number, 1);
        QVERIFY(historyListing(history).last().endsWith(QStringLiteral("never applied")));

        // The next write notes it, so it stays not applied for good.
        applyBatch(rom.session(), hp(150), QStringLiteral("Enemy 0 later"));
        history = EditHistory::read(rom.session());
        QCOMPARE(history.entries().back().skips, 2);
        QVERIFY(!history.isApplied(2));
        undoLastEntry(rom.session());
        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), original);  // entry 2 was passed over, not undone
        QVERIFY(!EditHistory::read(rom.session()).undoable());
    }

    // Bytes of the last entry that hold neither its old nor its new value were changed by another
    // program: no half-written save to settle, and nothing of the other program's is undone.
    void anEntryChangedSinceByAnotherProgramIsNoHalfWrittenSave()
    {
        test::TestRom rom;
        applyBatch(rom.session(), hp(0x0101), QStringLiteral("Enemy 0"));
        rom.setByte(hpLow, 0x77);
        const EditHistory history = EditHistory::read(rom.session());
        QCOMPARE(history.lastState(), EntryState::ChangedOutside);
        QVERIFY(!history.lastIsHalfWritten());
        QVERIFY(errorOf([&] { undoLastEntry(rom.session()); }).contains(QStringLiteral("0x100008")));
        applyBatch(rom.session(), hp(0x0202), QStringLiteral("Enemy 0 again"));
        QCOMPARE(hpOf(rom), 0x0202);
        QCOMPARE(EditHistory::read(rom.session()).entries().back().skips, 0);
    }

    // A second writer started at each stage of a first one waits for it: no edit is lost, every
    // entry has a number of its own, nothing is taken for skipped, and undoing both gives the
    // first image back.
    void twoWritersNeverInterleave_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("secondUndoes");
        QTest::newRow("after taking the lock") << int(WriteStage::Locked) << false;
        QTest::newRow("between reading and appending the history") << int(WriteStage::HistoryRead) << false;
        QTest::newRow("between the history append and the image write") << int(WriteStage::HistoryAppended) << false;
        QTest::newRow("an undo between reading and appending") << int(WriteStage::HistoryRead) << true;
        QTest::newRow("an undo between append and write") << int(WriteStage::HistoryAppended) << true;
    }
    void twoWritersNeverInterleave()
    {
        QFETCH(int, stage);
        QFETCH(bool, secondUndoes);
        test::TestRom rom;
        const QByteArray first = rom.bytes();
        constexpr qint64 other = 0x100002;  // another byte of enemy 0's record
        const quint8 otherValue = quint8(rom.byteAt(other) ^ 0xFF);
        if (secondUndoes)
            applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0 earlier"));

        std::thread second;
        std::atomic<bool> started{false};
        QString secondError;
        setWriteStageHookForTests([&](WriteStage reached) {
            if (reached != WriteStage(stage) || started.exchange(true))
                return;
            second = std::thread([&] {
                try {
                    if (secondUndoes) {
                        undoLastEntry(rom.session());
                    } else {
                        WriteBatch batch;
                        batch.writeByte(other, otherValue);
                        applyBatch(rom.session(), batch, QStringLiteral("Enemy 0 other"));
                    }
                } catch (const EditorError& error) {
                    secondError = error.message();
                }
            });
            QThread::msleep(150);  // without the lock the second writer is done long before this
        });
        WriteBatch batch = hp(4321);
        batch.writeByte(other + 1, quint8(rom.byteAt(other + 1) ^ 0x0F));
        applyBatch(rom.session(), batch, QStringLiteral("Enemy 0 first writer"));
        second.join();
        setWriteStageHookForTests({});

        QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
        const EditHistory history = EditHistory::read(rom.session());
        const std::vector<int> expected = secondUndoes ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2};
        QCOMPARE(numbersOf(history), expected);
        for (const HistoryEntry& entry : history.entries())
            QCOMPARE(entry.skips, 0);
        if (secondUndoes) {
            // The undo came second, so it took back the first writer's save, not the earlier one.
            QCOMPARE(history.entries().back().of, 2);
            QCOMPARE(hpOf(rom), 100);
        } else {
            QCOMPARE(hpOf(rom), 4321);
            QCOMPARE(rom.byteAt(other), otherValue);
        }
        undoAll(rom.session());
        QCOMPARE(rom.bytes(), first);
    }

    // A window's save of a record it loaded before another write landed is checked under the lock,
    // against the bytes as they are once the other write is done: it is refused, never written over.
    void aStaleSaveIsCheckedAgainstTheLatestBytes_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("between reading and appending the history") << int(WriteStage::HistoryRead);
        QTest::newRow("between the history append and the image write") << int(WriteStage::HistoryAppended);
    }
    void aStaleSaveIsCheckedAgainstTheLatestBytes()
    {
        QFETCH(int, stage);
        test::TestRom rom;
        WriteRequest stale;  // the enemy window loaded the record, then its user changed the level
        stale.what = QStringLiteral("Enemy 0 level");
        LoadedBytes loaded;
        stale.batch.writeByte(0x100002, quint8(rom.byteAt(0x100002) ^ 0xFF));
        stale.batch.writeByte(hpLow, rom.byteAt(hpLow));
        stale.batch.writeByte(hpLow + 1, rom.byteAt(hpLow + 1));
        readRom(rom.session().capturing(loaded), 0x100000, 32);
        stale.seen = loaded;

        std::thread second;
        std::atomic<bool> started{false};
        bool refused = false;
        setWriteStageHookForTests([&](WriteStage reached) {
            if (reached != WriteStage(stage) || started.exchange(true))
                return;
            second = std::thread([&] {
                try {
                    writeImage(rom.session(), stale);
                } catch (const ImageChangedError&) {
                    refused = true;
                }
            });
            QThread::msleep(150);
        });
        applyBatch(rom.session(), hp(4321), QStringLiteral("Enemy 0 HP, from vantor-cli"));
        second.join();
        setWriteStageHookForTests({});
        QVERIFY(refused);
        QCOMPARE(hpOf(rom), 4321);
        QCOMPARE(int(EditHistory::read(rom.session()).entries().size()), 1);
    }

    void aWriterThatCannotGetTheLockRefuses()
    {
        test::TestRom rom;
        const QByteArray before = rom.bytes();
        setLockTimeoutForTests(200);
        QString message;
        {
            const ImageLock held(rom.path());
            message = errorOf([&] { applyBatch(rom.session(), hp(9), QStringLiteral("Enemy 0")); });
        }
        setLockTimeoutForTests(-1);
        QCOMPARE(message, QStringLiteral("Another program is writing this image (process %1). Nothing was written.")
                              .arg(QCoreApplication::applicationPid()));
        QCOMPARE(rom.bytes(), before);
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));
        QVERIFY(!QFile::exists(lockPathFor(rom.path())));

        // A lock left by a writer that died is taken over at once.
        const pid_t dead = ::fork();
        if (dead == 0)
            ::_exit(0);
        ::waitpid(dead, nullptr, 0);
        {
            QFile lock(lockPathFor(rom.path()));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(dead) + "\nvantor-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        applyBatch(rom.session(), hp(9), QStringLiteral("Enemy 0"));
        QCOMPARE(hpOf(rom), 9);
        QVERIFY(!QFile::exists(lockPathFor(rom.path())));
    }

    // A write that changes nothing records nothing, and undo passes over such entries of older
    // histories.
    void aWriteThatChangesNoByteRecordsNothing()
    {
        test::TestRom rom;
        const QByteArray first = rom.bytes();
        const WriteResult same = applyBatch(rom.session(), hp(hpOf(rom)), QStringLiteral("Enemy 0 untouched"));
        QCOMPARE(same.entry, 0);
        QVERIFY(!QFile::exists(historyPathFor(rom.path())));

        applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0"));
        appendAhead(rom, 2, 100, 100);  // as an older version recorded a save of nothing
        applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0 again"));
        EditHistory history = EditHistory::read(rom.session());
        QCOMPARE(int(history.entries().size()), 2);
        QCOMPARE(history.undoable()->number, 1);
        undoLastEntry(rom.session());
        QCOMPARE(rom.bytes(), first);
        history = EditHistory::read(rom.session());
        QCOMPARE(history.redoable()->number, 1);
        QVERIFY(!history.undoable());
    }

    // With "keep the checksum correct" on and the history off, a later save changes the checksum
    // bytes of every earlier entry; undo, redo and revert still go ahead and put the checksum right.
    void checksumBytesAloneDoNotStopUndo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("undo") << QStringLiteral("undo");
        QTest::newRow("revert") << QStringLiteral("revert");
        QTest::newRow("redo") << QStringLiteral("redo");
    }
    void checksumBytesAloneDoNotStopUndo()
    {
        QFETCH(QString, command);
        test::TestRom rom;
        const quint16 original = hpOf(rom);
        rom.session().policy.keepChecksum = true;
        if (command == QLatin1String("redo")) {
            applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0"));
            undoLastEntry(rom.session());
        } else {
            applyBatch(rom.session(), hp(100), QStringLiteral("Enemy 0"));
        }
        RomSession noHistory = rom.session();
        noHistory.policy.keepHistory = false;
        WriteBatch elsewhere;
        elsewhere.writeByte(0x100002, quint8(rom.byteAt(0x100002) ^ 0xFF));
        applyBatch(noHistory, elsewhere, QStringLiteral("Enemy 0 other"));

        if (command == QLatin1String("undo"))
            undoLastEntry(rom.session());
        else if (command == QLatin1String("redo"))
            redoLastEntry(rom.session());
        else
            revertToBefore(rom.session(), 1);
        QCOMPARE(hpOf(rom), command == QLatin1String("redo") ? 100 : original);
        QVERIFY(readChecksum(rom.session())->isCorrect());

        // Any other byte that differs still stops it.
        rom.setByte(hpLow, quint8(rom.byteAt(hpLow) ^ 1));
        const QString error = errorOf([&] {
            command == QLatin1String("undo") ? redoLastEntry(rom.session()) : undoLastEntry(rom.session());
        });
        QVERIFY2(error.contains(QStringLiteral("0x100008")), qPrintable(error));
    }

    // Each entry says whether it is in force, undone, reverted or never applied; a revert names
    // what it takes back.
    void entriesSayWhatTheyAreToTheImage()
    {
        test::TestRom rom;
        applyBatch(rom.session(), hp(1), QStringLiteral("one"));
        applyBatch(rom.session(), hp(2), QStringLiteral("two"));
        applyBatch(rom.session(), hp(3), QStringLiteral("three"));
        undoLastEntry(rom.session());                       // 4 undoes 3
        appendAhead(rom, 5, 2, 77);                          // never reached the image
        EditHistory history = EditHistory::read(rom.session());
        std::vector<int> takenBack;
        for (const HistoryEntry* entry : history.revertTakesBack(1))
            takenBack.push_back(entry->number);
        QCOMPARE(takenBack, (std::vector<int>{1, 2, 4}));
        revertToBefore(rom.session(), 1);                    // 6
        const auto states = [&] {
            const EditHistory now = EditHistory::read(rom.session());
            QStringList texts;
            for (const HistoryEntry& entry : now.entries())
                texts << now.statusText(entry.number);
            return texts;
        };
        QCOMPARE(states(), (QStringList{"reverted", "reverted", "undone", "reverted", "never applied", "in force"}));
        undoLastEntry(rom.session());                        // 7 undoes the revert
        QCOMPARE(states(), (QStringList{"in force", "in force", "undone", "in force", "never applied", "undone",
                                        "in force"}));
        redoLastEntry(rom.session());                        // 8 redoes it
        QCOMPARE(states().mid(0, 6), (QStringList{"reverted", "reverted", "undone", "reverted", "never applied",
                                                   "in force"}));
    }

    void aHistoryThatCannotBeReadSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("is not a regular file");
        QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("is not a regular file");
    }
    void aHistoryThatCannotBeReadSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::TestRom rom;
        const QString path = historyPathFor(rom.path());
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const QByteArray before = rom.bytes();
        // Every command answers at once (a fifo would block an open) and says what is wrong.
        for (const auto& command : std::vector<std::function<void()>>{
                 [&] { undoLastEntry(rom.session()); }, [&] { redoLastEntry(rom.session()); },
                 [&] { revertToBefore(rom.session(), 1); }, [&] { rollBackLastEntry(rom.session()); },
                 [&] { applyBatch(rom.session(), hp(5), QStringLiteral("Enemy 0")); }}) {
            const QString error = errorOf(command);
            QVERIFY2(error.contains(message) && error.contains(path), qPrintable(error));
        }
        QVERIFY(!EditHistory::read(rom.session()).unreadable().isEmpty());
        QCOMPARE(rom.bytes(), before);
    }

    void manyUnreadableLinesAreCountedNotAllListed()
    {
        test::TestRom rom;
        applyBatch(rom.session(), hp(1), QStringLiteral("one"));
        {
            QFile file(historyPathFor(rom.path()));
            QVERIFY(file.open(QIODevice::Append));
            QByteArray junk;
            for (int i = 0; i < 100000; ++i)
                junk += "not an entry\n";
            file.write(junk);
        }
        const EditHistory history = EditHistory::read(rom.session());
        QCOMPARE(history.problemCount(), 100000);
        QCOMPARE(history.problems().size(), maxHistoryProblems);
        QVERIFY2(history.problemsSummary().endsWith(QStringLiteral("and 99995 more")), qPrintable(history.problemsSummary()));
        QCOMPARE(history.undoable()->number, 1);
    }

    // A half-written last entry is settled first: undo says so rather than blaming another program.
    void undoOnAHalfWrittenEntrySaysRecoverFirst()
    {
        test::TestRom rom;
        applyBatch(rom.session(), hp(0x0101), QStringLiteral("Enemy 0"));
        appendAhead(rom, 2, 0x0101, 0x0202);
        rom.setByte(hpLow, 0x02);
        const EditHistory history = EditHistory::read(rom.session());
        QVERIFY(!history.undoable() || history.undoable()->number != 2);
        for (const auto& command : std::vector<std::function<void()>>{[&] { undoLastEntry(rom.session()); },
                                                                        [&] { revertToBefore(rom.session(), 1); }}) {
            const QString error = errorOf(command);
            QVERIFY2(error.contains(QStringLiteral("Complete it or roll it back first")), qPrintable(error));
        }
    }

    // A recovery cut short is seen at the next read and can itself be completed or rolled back;
    // every write in between is refused; afterwards undo and redo offer what they offered before
    // the write that was cut short.
    void recoveryThatWasCutShortIsSettled_data()
    {
        QTest::addColumn<QString>("torn");      // the write cut short: a save, an undo or a redo
        QTest::addColumn<QString>("firstTry");  // the recovery cut short in its turn
        QTest::addColumn<int>("firstTryDies");  // at this byte
        QTest::addColumn<QString>("finally");
        for (const char* torn : {"save", "undo", "redo"}) {
            QTest::addRow("%s; complete dies before its first byte; complete", torn) << torn << "complete" << 1 << "complete";
            QTest::addRow("%s; complete dies before its first byte; roll back", torn) << torn << "complete" << 1 << "rollback";
            QTest::addRow("%s; roll back dies midway; roll back", torn) << torn << "rollback" << 2 << "rollback";
            QTest::addRow("%s; roll back dies midway; complete", torn) << torn << "rollback" << 2 << "complete";
        }
    }
    void recoveryThatWasCutShortIsSettled()
    {
        QFETCH(QString, torn);
        QFETCH(QString, firstTry);
        QFETCH(int, firstTryDies);
        QFETCH(QString, finally);
        test::TestRom rom;
        const QByteArray original = rom.bytes();
        WriteBatch four;  // four bytes, so a write can stop in the middle
        for (int i = 0; i < 4; ++i)
            four.writeByte(0x100000 + i, quint8(rom.byteAt(0x100000 + i) ^ 0xFF));
        applyBatch(rom.session(), four, QStringLiteral("Enemy 0"));
        const QByteArray saved = rom.bytes();
        if (torn == QLatin1String("redo"))
            undoLastEntry(rom.session());
        const QByteArray beforeTorn = rom.bytes();
        QByteArray afterTorn = torn == QLatin1String("undo") ? original : saved;
        if (torn == QLatin1String("save")) {
            for (int i = 0; i < 4; ++i)
                afterTorn[0x100000 + i] = char(i);  // no copier header: file and ROM offsets agree
        }
        crashAt(3, [&] {
            if (torn == QLatin1String("save"))
                applyBatch(rom.session(), [&] {
                    WriteBatch again;
                    for (int i = 0; i < 4; ++i)
                        again.writeByte(0x100000 + i, quint8(i));
                    return again;
                }(), QStringLiteral("Enemy 0 again"));
            else if (torn == QLatin1String("undo"))
                undoLastEntry(rom.session());
            else
                redoLastEntry(rom.session());
        });
        const EditHistory before = EditHistory::read(rom.session());
        QVERIFY(before.lastIsHalfWritten());
        const auto undoOffer = [](const EditHistory& history) { return history.undoable() ? history.undoable()->number : 0; };
        const auto redoOffer = [](const EditHistory& history) { return history.redoable() ? history.redoable()->number : 0; };
        const int tornNumber = before.halfWritten()->number;
        QVERIFY(undoOffer(before) != tornNumber && redoOffer(before) != tornNumber);

        crashAt(firstTryDies, [&] {
            firstTry == QLatin1String("complete") ? completeLastEntry(rom.session()) : rollBackLastEntry(rom.session());
        });
        const EditHistory cut = EditHistory::read(rom.session());
        QVERIFY(cut.lastIsHalfWritten());
        QCOMPARE(cut.halfWritten()->number, tornNumber);
        const QByteArray tornBytes = rom.bytes();
        QVERIFY(errorOf([&] { applyBatch(rom.session(), hp(7), QStringLiteral("Enemy 0")); })
                    .contains(QStringLiteral("only in part")));
        QCOMPARE(rom.bytes(), tornBytes);

        finally == QLatin1String("complete") ? completeLastEntry(rom.session()) : rollBackLastEntry(rom.session());
        QCOMPARE(rom.bytes(), finally == QLatin1String("complete") ? afterTorn : beforeTorn);
        const EditHistory after = EditHistory::read(rom.session());
        QVERIFY(!after.lastIsHalfWritten());
        if (finally == QLatin1String("rollback")) {
            // As before the write that was cut short.
            QCOMPARE(undoOffer(after), undoOffer(before));
            QCOMPARE(redoOffer(after), redoOffer(before));
        }
        undoAll(rom.session());
        QCOMPARE(rom.bytes(), original);
    }

    void aHalfWrittenEntryIsCompletedOrRolledBack_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete") << true;
        QTest::newRow("roll back") << false;
    }
    void aHalfWrittenEntryIsCompletedOrRolledBack()
    {
        QFETCH(bool, complete);
        test::TestRom rom;
        const quint16 original = hpOf(rom);
        applyBatch(rom.session(), hp(0x0101), QStringLiteral("Enemy 0"));
        appendAhead(rom, 2, 0x0101, 0x0202);
        rom.setByte(hpLow, 0x02);  // the first byte reached the image, the second did not

        const EditHistory history = EditHistory::read(rom.session());
        QVERIFY(history.lastIsHalfWritten());
        // No other write until it is settled.
        const QByteArray before = rom.bytes();
        QVERIFY(errorOf([&] { applyBatch(rom.session(), hp(7), QStringLiteral("Enemy 0")); })
                    .contains(QStringLiteral("only in part")));
        QCOMPARE(rom.bytes(), before);

        complete ? completeLastEntry(rom.session()) : rollBackLastEntry(rom.session());
        QCOMPARE(hpOf(rom), complete ? 0x0202 : 0x0101);
        const EditHistory after = EditHistory::read(rom.session());
        QCOMPARE(after.lastState(), EntryState::Applied);
        QCOMPARE(after.entries().back().kind, complete ? HistoryKind::Complete : HistoryKind::Rollback);
        // A completed entry is undone as a whole; a rolled-back one is gone from the undo chain.
        QCOMPARE(after.undoable()->number, complete ? 2 : 1);
        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), complete ? 0x0101 : original);
    }
};

QTEST_GUILESS_MAIN(TestEditHistory)
#include "test_edit_history.moc"
