#include "editors/enemy/form_enemy.h"
#include "editors/enemy/form_enemy_ai.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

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

VANTOR_BENCH_MAIN()
