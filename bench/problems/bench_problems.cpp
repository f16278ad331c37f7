#include "problems/problem_check.h"
#include "core/image_bytes.h"
#include "support/bench_support.h"
#include "support/random_image.h"
#include "support/test_rom.h"


using namespace vantor;

// The whole check of a 2 MiB image, reading it included: done at every write for the main
// window's count and the Problems window. Goal: under 50 ms.
static void BM_CheckDemoImage(benchmark::State& state)
{
    test::TestRom rom;
    std::size_t found = 0;
    for (auto _ : state) {
        found = checkImage(rom.session()).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["problems"] = double(found);
}
BENCHMARK(BM_CheckDemoImage)->Unit(benchmark::kMillisecond);

// Random bytes in every table: thousands of problems worded. Goal: under 50 ms.
static void BM_CheckRandomImage(benchmark::State& state)
{
    const ImageBytes image(test::randomImage(7));
    std::size_t found = 0;
    for (auto _ : state) {
        found = checkImage(image).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["problems"] = double(found);
}
BENCHMARK(BM_CheckRandomImage)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
