#include "app/cli.h"
#include "editors/enemy/form_enemy.h"
#include "editors/enemy/form_enemy_ai.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>

using namespace vantor;

namespace {

void pick(QObject* window, int index)
{
    auto* box = window->findChild<QComboBox*>(QStringLiteral("cbName"));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void trigger(QObject* window, const char* action)
{
    window->findChild<QAction*>(QLatin1String(action))->trigger();
}

} // namespace

// Goal: under 100 ms, shown and painted once.
static void BM_EnemyWindowOpen(benchmark::State& state)
{
    test::TestContext t;
    for (auto _ : state) {
        form_Enemy window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EnemyWindowOpen)->Unit(benchmark::kMillisecond);

// Goal: under 16 ms.
static void BM_EnemyPick(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy window(t.context);
    window.show();
    int n = 0;
    for (auto _ : state) {
        pick(&window, n);
        n = (n + 37) % enemyCount;
    }
}
BENCHMARK(BM_EnemyPick)->Unit(benchmark::kMillisecond);

// Goal: under 16 ms, the flush to disk included.
static void BM_EnemySave(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy window(t.context);
    window.show();
    pick(&window, 300);
    for (auto _ : state)
        trigger(&window, "menu_Save");
}
BENCHMARK(BM_EnemySave)->Unit(benchmark::kMillisecond);

// Goal: under 250 ms for all 368 enemies.
static void BM_EnemyDump(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy window(t.context);
    window.show();
    const QString path = t.rom.tempPath(QStringLiteral("enemies.txt"));
    for (auto _ : state) {
        t.dialogs.saveAnswers.enqueue(path);
        trigger(&window, "menu_Print");
    }
}
BENCHMARK(BM_EnemyDump)->Unit(benchmark::kMillisecond);

static void BM_EnemyAiWindowOpen(benchmark::State& state)
{
    test::TestContext t;
    for (auto _ : state) {
        form_Enemy_AI window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EnemyAiWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_EnemyAiPick(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy_AI window(t.context);
    window.show();
    int n = 0;
    for (auto _ : state) {
        pick(&window, n);
        n = (n + 37) % enemyCount;
    }
}
BENCHMARK(BM_EnemyAiPick)->Unit(benchmark::kMillisecond);

// Picking enemy 0 on an 8 MiB image of zeros: its script is cut at the weapon table, 24,832
// rows. Goal: under 16 ms, as any pick.
static void BM_EnemyAiPickCutScript(benchmark::State& state)
{
    test::TestContext t;
    QFile::resize(t.rom.path(), 0);
    QFile::resize(t.rom.path(), 8 << 20);
    form_Enemy_AI window(t.context);
    window.show();
    int n = 0;
    for (auto _ : state) {
        pick(&window, n);
        QCoreApplication::processEvents();
        n = 1 - n;  // the cut script and an empty one in turn
    }
}
BENCHMARK(BM_EnemyAiPickCutScript)->Unit(benchmark::kMillisecond);

// Goal: under 250 ms for all 368 scripts.
static void BM_EnemyAiDump(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy_AI window(t.context);
    window.show();
    const QString path = t.rom.tempPath(QStringLiteral("ai.txt"));
    for (auto _ : state) {
        t.dialogs.saveAnswers.enqueue(path);
        trigger(&window, "menu_Print");
    }
}
BENCHMARK(BM_EnemyAiDump)->Unit(benchmark::kMillisecond);

// `vantor-cli dump ai` on the demo image (argument 0) and on an 8 MiB image of zeros
// (argument 1), whose first script has no terminator and is cut at the weapon table.
// Goal for the zero image: under 100 ms, and a peak_MiB under 50 MB above the demo's.
static void BM_CliDumpAi(benchmark::State& state)
{
    test::TestRom rom;
    if (state.range(0) == 1) {
        QFile::resize(rom.path(), 0);
        QFile::resize(rom.path(), 8 << 20);
    }
    const QString out = rom.tempPath(QStringLiteral("ai.txt"));
    PeakMemory memory;
    memory.start();
    for (auto _ : state) {
        QString messages;
        QTextStream stream(&messages);
        if (runCli({QStringLiteral("vantor-cli"), QStringLiteral("dump"), QStringLiteral("ai"), rom.path(), out}, stream, stream) != 0)
            state.SkipWithError("dump ai failed");
    }
    state.counters["peak_MiB"] = memory.megabytesAboveStart();
    state.counters["report_KiB"] = double(QFile(out).size()) / 1024.0;
}
BENCHMARK(BM_CliDumpAi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
