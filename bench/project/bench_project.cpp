#include "core/history_file.h"
#include "core/rom_file.h"
#include "project/text_project.h"
#include "support/bench_support.h"
#include "support/random_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vantor;

namespace {

// A random 2 MiB image in a folder of its own, kept as the editor keeps it (with its history).
struct BenchImage {
    explicit BenchImage(quint32 seed) : rom(test::randomImage(seed))
    {
        session.romPath = dir.filePath(QStringLiteral("image.smc"));
        restore();
        readInternalName(session);
    }
    void restore()
    {
        QFile file(session.romPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(rom) != rom.size())
            qFatal("cannot write the bench image");
        QFile::remove(historyPathFor(session.romPath));
    }

    QTemporaryDir dir;
    QByteArray rom;
    RomSession session;
};

} // namespace

// Goal: under 100 ms for every table, the 15 files written.
static void BM_ExportProject(benchmark::State& state)
{
    BenchImage image(1);
    const QString folder = image.dir.filePath(QStringLiteral("project"));
    for (auto _ : state)
        exportProject(image.session, folder);
}
BENCHMARK(BM_ExportProject)->Unit(benchmark::kMillisecond);

// The same without the disk: the text of every file.
static void BM_ExportProjectText(benchmark::State& state)
{
    BenchImage image(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportProjectFiles(image.session));
}
BENCHMARK(BM_ExportProjectText)->Unit(benchmark::kMillisecond);

// Goal: under 150 ms: every file read and checked, every table of the image changed and written
// in one write with its history entry.
static void BM_ImportProject(benchmark::State& state)
{
    BenchImage source(1), target(2);
    const QString folder = source.dir.filePath(QStringLiteral("project"));
    exportProject(source.session, folder);
    for (auto _ : state) {
        state.PauseTiming();
        target.restore();
        state.ResumeTiming();
        applyImport(target.session, planImport(target.session, folder));
    }
}
BENCHMARK(BM_ImportProject)->Unit(benchmark::kMillisecond);

// The check alone, on files that change nothing.
static void BM_ImportUnchanged(benchmark::State& state)
{
    BenchImage image(1);
    const QString folder = image.dir.filePath(QStringLiteral("project"));
    exportProject(image.session, folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(planImport(image.session, folder));
}
BENCHMARK(BM_ImportUnchanged)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
