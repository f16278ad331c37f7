#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_write.h"
#include "history/edit_history.h"
#include "support/command_errors.h"
#include "support/test_rom.h"

#include <QTest>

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
    entry.kind = QStringLiteral("save");
    entry.bytes = {{hpLow, quint8(from & 0xFF), quint8(to & 0xFF)}, {hpLow + 1, quint8(from >> 8), quint8(to >> 8)}};
    appendHistoryEntry(historyPathFor(rom.path()), entry);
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
        QCOMPARE(history.undoable()->kind, QStringLiteral("revert"));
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
        QVERIFY2(lines[0].contains(QStringLiteral("Enemy 0 low  1 byte changed  applied")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("Enemy 0 both  1 byte changed  applied")), qPrintable(lines[1]));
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
        QVERIFY(historyListing(history).last().endsWith(QStringLiteral("not applied")));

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
        QCOMPARE(after.entries().back().kind, complete ? QStringLiteral("complete") : QStringLiteral("rollback"));
        // A completed entry is undone as a whole; a rolled-back one is gone from the undo chain.
        QCOMPARE(after.undoable()->number, complete ? 2 : 1);
        undoLastEntry(rom.session());
        QCOMPARE(hpOf(rom), complete ? 0x0101 : original);
    }
};

QTEST_GUILESS_MAIN(TestEditHistory)
#include "test_edit_history.moc"
