#include "find/cross_reference_index.h"
#include "find/form_find.h"
#include "find/record_search.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QLineEdit>

using namespace vantor;

// Reading every table the uses come from and linking them: done when the Find window opens
// and whenever it becomes active again. Goal: under 20 ms.
static void BM_BuildIndex(benchmark::State& state)
{
    test::TestRom rom;
    for (auto _ : state)
        benchmark::DoNotOptimize(CrossReferenceIndex::build(rom.session()));
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// A one-letter search over every name table: the most results a keystroke can bring.
// Goal: under 5 ms.
static void BM_SearchOneLetter(benchmark::State& state)
{
    test::TestRom rom;
    const auto index = CrossReferenceIndex::build(rom.session());
    std::size_t found = 0;
    for (auto _ : state) {
        found = findRecords(QStringLiteral("e"), index).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["results"] = double(found);
}
BENCHMARK(BM_SearchOneLetter)->Unit(benchmark::kMicrosecond);

// The same keystroke in the window: the search, the result tree rebuilt and the first
// result's uses listed. Goal: under 5 ms.
static void BM_WindowKeystroke(benchmark::State& state)
{
    test::TestContext t;
    form_Find window(t.context);
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    bool flip = false;
    for (auto _ : state) {
        box->setText(flip ? QStringLiteral("e") : QStringLiteral("a"));
        flip = !flip;
    }
}
BENCHMARK(BM_WindowKeystroke)->Unit(benchmark::kMicrosecond);

// Choosing the monster in the most formations of the demo: its formations, their groups
// and every zone of those groups.
static void BM_UsesOfBusiestMonster(benchmark::State& state)
{
    test::TestRom rom;
    const auto index = CrossReferenceIndex::build(rom.session());
    std::size_t uses = 0;
    for (auto _ : state) {
        uses = index.usesOf(RecordKind::Monster, 0).size();
        benchmark::DoNotOptimize(uses);
    }
    state.counters["uses"] = double(uses);
}
BENCHMARK(BM_UsesOfBusiestMonster)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_MAIN()
