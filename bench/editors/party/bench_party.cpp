/*
 * Open, Save and Dump benchmarks for the character and level-table windows, written once as
 * templates over the window type and instanced for each window. Every case builds one TestContext;
 * save and dump build one window and reuse it across iterations, while open builds a fresh window
 * each time. After the loop, save and dump pass the first error collected by the scripted dialogs
 * to SkipWithError, so a failing action marks the case instead of being timed as a success.
 */
#include "editors/party/form_character.h"
#include "editors/party/form_table.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QCoreApplication>

using namespace vantor;

namespace {

void trigger(QWidget& window, const char* action)
{
    // The action is looked up by object name on every call, so the lookup falls inside the timed
    // loop.
    window.findChild<QAction*>(QLatin1String(action))->trigger();
}

// Runs a window's Dump into a temporary file once per iteration.
template <typename Window>
void dump(benchmark::State& state)
{
    test::TestContext t;
    Window window(t.context);
    const QString path = t.rom.tempPath(QStringLiteral("report.txt"));
    for (auto _ : state) {
        // The Dump's file prompt takes one queued answer, so a path is enqueued before each
        // trigger.
        t.dialogs.saveAnswers.enqueue(path);
        trigger(window, "menu_Print");
    }
    // Errors are checked only after timing, so a single failed run among many still marks the
    // whole case.
    if (!t.dialogs.errors.isEmpty())
        state.SkipWithError(qPrintable(t.dialogs.errors.first()));
}

template <typename Window>
void open(benchmark::State& state)
{
    test::TestContext t;
    for (auto _ : state) {
        Window window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}

template <typename Window>
void save(benchmark::State& state)
{
    test::TestContext t;
    Window window(t.context);
    for (auto _ : state) {
        trigger(window, "menu_Save");
        // Notices are cleared each round so they do not pile up over the run.
        t.dialogs.notices.clear();
    }
    if (!t.dialogs.errors.isEmpty())
        state.SkipWithError(qPrintable(t.dialogs.errors.first()));
}

} // namespace

static void BM_OpenCharacterWindow(benchmark::State& state) { open<form_Character>(state); }
BENCHMARK(BM_OpenCharacterWindow)->Unit(benchmark::kMillisecond);

static void BM_SaveParty(benchmark::State& state) { save<form_Character>(state); }
BENCHMARK(BM_SaveParty)->Unit(benchmark::kMillisecond);

static void BM_DumpParty(benchmark::State& state) { dump<form_Character>(state); }
BENCHMARK(BM_DumpParty)->Unit(benchmark::kMillisecond);

static void BM_OpenLevelTableWindow(benchmark::State& state) { open<form_Table>(state); }
BENCHMARK(BM_OpenLevelTableWindow)->Unit(benchmark::kMillisecond);

static void BM_SaveLevelTable(benchmark::State& state) { save<form_Table>(state); }
BENCHMARK(BM_SaveLevelTable)->Unit(benchmark::kMillisecond);

static void BM_DumpLevelTable(benchmark::State& state) { dump<form_Table>(state); }
BENCHMARK(BM_DumpLevelTable)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
