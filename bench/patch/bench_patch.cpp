/*
 * Measures BPS and IPS patch creation and application on the 2 MiB demo image in two cases picked
 * by the benchmark argument, plus applying a BPS patch through files on disk. Images builds the
 * original and the modified copy before timing. Each case then times only the create or apply
 * call, and afterwards labels itself and records patch sizes as counters. BM_CreateBps also
 * compares its patch with the smallest patch made only of read actions, reported as a ratio times
 * 1000.
 */
#include "tables/demo_image.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/patch_file.h"
#include "support/bench_support.h"
#include "support/patch_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vantor;

namespace {

// The demo image (2 MiB) and a modified copy: 500 bytes changed at scattered places
// (argument 0), or one 64 KiB block replaced (argument 1).
struct Images {
    // Default member initializers run before the constructor body, so original is already filled
    // when modified is derived from it.
    QByteArray original = buildDemoImage();
    QByteArray modified;

    explicit Images(int kind)
    {
        // Any nonzero argument takes the block case, matching the label nameCase gives.
        if (kind == 0) {
            modified = test::withScatteredChanges(original, 500, 51);
        } else {
            modified = original;
            // QByteArray::replace with 0x10000 bytes in and 0x10000 out keeps the image length;
            // bytes 0x123456 through 0x133455 are replaced.
            modified.replace(0x123456, 0x10000, test::randomBytes(0x10000, 52));
        }
    }
};

void nameCase(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "500 scattered bytes" : "one 64 KiB block");
}

} // namespace

static void BM_CreateBps(benchmark::State& state)
{
    const Images images(int(state.range(0)));
    QByteArray patch;
    for (auto _ : state)
        benchmark::DoNotOptimize(patch = vantor::createBps(images.original, images.modified));
    nameCase(state);
    // Against the smallest patch made of SourceRead and TargetRead actions only (goal: at
    // most 1.1 times its size).
    const qint64 readsOnly = test::smallestReadOnlyBpsSize(images.original, images.modified);
    state.counters["patch_bytes"] = double(patch.size());
    state.counters["reads_only_bytes"] = double(readsOnly);
    // Integer division scaled by 1000: a 1050-byte patch against a 1000-byte read-only patch gives
    // 1050, and the 1.1 goal means at most 1100.
    state.counters["ratio_x1000"] = double(patch.size() * 1000 / readsOnly);
}
BENCHMARK(BM_CreateBps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ApplyBps(benchmark::State& state)
{
    const Images images(int(state.range(0)));
    // The patch is built once before timing, so each iteration measures only the apply.
    const QByteArray patch = vantor::createBps(images.original, images.modified);
    for (auto _ : state)
        benchmark::DoNotOptimize(vantor::applyBps(patch, images.original));
    nameCase(state);
    state.counters["patch_bytes"] = double(patch.size());
}
BENCHMARK(BM_ApplyBps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_CreateIps(benchmark::State& state)
{
    const Images images(int(state.range(0)));
    QByteArray patch;
    for (auto _ : state)
        benchmark::DoNotOptimize(patch = vantor::createIps(images.original, images.modified));
    nameCase(state);
    state.counters["patch_bytes"] = double(patch.size());
}
BENCHMARK(BM_CreateIps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ApplyIps(benchmark::State& state)
{
    const Images images(int(state.range(0)));
    const QByteArray patch = vantor::createIps(images.original, images.modified);
    for (auto _ : state)
        benchmark::DoNotOptimize(vantor::applyIps(patch, images.original));
    nameCase(state);
    state.counters["patch_bytes"] = double(patch.size());
}
BENCHMARK(BM_ApplyIps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the editor's and vantor-cli's apply costs, reading and writing 2 MiB files included.
static void BM_ApplyBpsFile(benchmark::State& state)
{
    const Images images(int(state.range(0)));
    QTemporaryDir dir;
    // Each QFile closes when the lambda returns, so the bytes are on disk before applyPatchFile
    // reads them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QString original = write(QStringLiteral("original.smc"), images.original);
    const QString patch = write(QStringLiteral("change.bps"), vantor::createBps(images.original, images.modified));
    const QString out = dir.filePath(QStringLiteral("out.smc"));
    // Every iteration writes the same out path, covering the file reads and the file write each
    // time.
    for (auto _ : state)
        applyPatchFile(patch, original, out);
    nameCase(state);
}
BENCHMARK(BM_ApplyBpsFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
