#pragma once

#include <benchmark/benchmark.h>

// Google Benchmark main with a QApplication on the offscreen platform, so benchmarks can
// build windows. Use VANTOR_BENCH_MAIN() instead of BENCHMARK_MAIN().
int runBenchmarks(int argc, char** argv);

#define VANTOR_BENCH_MAIN() \
    int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
