#pragma once

#include <benchmark/benchmark.h>

// Google Benchmark main with a QApplication on the offscreen platform, so benchmarks can
// build windows. Use VANTOR_BENCH_MAIN() instead of BENCHMARK_MAIN().
int runBenchmarks(int argc, char** argv);

#define VANTOR_BENCH_MAIN() \
    int main(int argc, char** argv) { return runBenchmarks(argc, argv); }

// The process's peak resident memory from the moment of start() on, in MiB above what was
// resident then (Linux: the peak is reset through /proc/self/clear_refs). For goals such as
// "under 50 MB more than on the demo image".
class PeakMemory {
public:
    void start();
    double megabytesAboveStart() const;

private:
    long startKiB_ = 0;
};
