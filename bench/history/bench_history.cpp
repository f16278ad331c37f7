#include "core/checksum.h"
#include "core/history_file.h"
#include "core/image_lock.h"
#include "core/image_write.h"
#include "history/form_history.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QCoreApplication>
#include <QFile>

using namespace vantor;

namespace {

// One enemy's save: 39 bytes over its five tables, as the enemy window writes them.
WriteBatch enemySave(int round)
{
    WriteBatch batch;
    for (int i = 0; i < 32; ++i)
        batch.writeByte(0x100000 + i, quint8(round + i));
    for (int i = 0; i < 4; ++i)
        batch.writeByte(0x105000 + i, quint8(round));
    for (int i = 0; i < 3; ++i)
        batch.writeByte(0x109900 + i, quint8(round));
    return batch;
}

} // namespace

// Goal: the history adds under 2 ms to a save (compare /1 with /0). Both flush to disk.
static void BM_SaveWithHistory(benchmark::State& state)
{
    test::TestRom rom;
    rom.session().policy.keepHistory = state.range(0) != 0;
    int round = 0;
    for (auto _ : state)
        applyBatch(rom.session(), enemySave(++round), QStringLiteral("Enemy 0"));
}
BENCHMARK(BM_SaveWithHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: the lock every write takes adds under 1 ms to a save (compare with BM_SaveWithHistory).
static void BM_ImageLock(benchmark::State& state)
{
    test::TestRom rom;
    for (auto _ : state)
        const ImageLock lock(rom.path());
}
BENCHMARK(BM_ImageLock)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same, on a history that already holds 10,000 entries: the write path reads only its tail.
static void BM_SaveAfterLongHistory(benchmark::State& state)
{
    test::TestRom rom;
    for (int i = 0; i < 200; ++i)
        applyBatch(rom.session(), enemySave(i), QStringLiteral("Enemy 0"));
    const QByteArray lines = test::readFile(historyPathFor(rom.path()));
    {
        QFile history(historyPathFor(rom.path()));
        history.open(QIODevice::Append);
        for (int i = 0; i < 49; ++i)
            history.write(lines);
    }
    int round = 0;
    for (auto _ : state)
        applyBatch(rom.session(), enemySave(++round), QStringLiteral("Enemy 0"));
}
BENCHMARK(BM_SaveAfterLongHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: under 2 ms for the 2 MiB image.
static void BM_Checksum(benchmark::State& state)
{
    const QByteArray rom(checksumImageSize, '\x5A');
    for (auto _ : state)
        benchmark::DoNotOptimize(checksumOf(rom));
}
BENCHMARK(BM_Checksum)->Unit(benchmark::kMillisecond);

// Goal: the History window opens on 10,000 entries in under 100 ms.
static void BM_HistoryWindowOpen(benchmark::State& state)
{
    test::TestContext t;
    QFile history(historyPathFor(t.rom.path()));
    history.open(QIODevice::WriteOnly);
    for (int n = 1; n <= 10000; ++n) {
        HistoryEntry entry;
        entry.number = n;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.what = QStringLiteral("Enemy %1").arg(n % 368);
        entry.kind = HistoryKind::Save;
        const WriteBatch save = enemySave(n);
        for (const WriteBatch::Write& write : save.writes())
            entry.bytes.push_back({write.romOffset, quint8(write.value - 1), write.value});
        history.write(historyLine(entry) + '\n');
    }
    history.close();
    for (auto _ : state) {
        form_History window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HistoryWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

VANTOR_BENCH_MAIN()
