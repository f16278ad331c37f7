/*
 * Benchmarks the compare tools. It runs diff, describe and merge through the in-process command
 * line, and also times opening the compare window. Each benchmark builds its own Files, which
 * writes base, ours and theirs into a temporary directory before the timed loop. The loop then
 * reads those files anew on every round.
 */
#include "app/cli.h"
#include "compare/form_compare.h"
#include "tables/demo_image.h"
#include "support/bench_support.h"
#include "support/patch_fixtures.h"
#include "support/test_rom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace vantor;

namespace {

// Two 2 MiB images 5,000 bytes apart: half of them scattered over the whole image, half over
// the tables, so hundreds of records differ. Merge: theirs differs from the base by another
// 5,000 bytes.
struct Files {
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir must stay declared before the paths that use
    // it.
    QString base = dir.filePath(QStringLiteral("base.smc"));
    QString ours = dir.filePath(QStringLiteral("ours.smc"));
    QString theirs = dir.filePath(QStringLiteral("theirs.smc"));

    Files()
    {
        const QByteArray image = buildDemoImage();
        write(base, image);
        write(ours, changed(image, 1));
        write(theirs, changed(image, 2));
    }

    static QByteArray changed(const QByteArray& image, quint32 seed)
    {
        // 2,500 changes are scattered over the whole image, then 2,500 more go into the 0x50000
        // bytes from 0x100000. With seed 1 the seeds are 1 and 11, and with seed 2 they are 2 and
        // 12, so ours and theirs differ from base in different places.
        QByteArray result = test::withScatteredChanges(image, 2500, seed);
        const QByteArray tables = test::withScatteredChanges(image.mid(0x100000, 0x50000), 2500, seed + 10);
        // The table block keeps its size, so the replace leaves the image at its original length.
        result.replace(0x100000, tables.size(), tables);
        return result;
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// The command line as vantor-cli runs it, files read and the text written included.
int runCli(const QStringList& arguments)
{
    // Output and errors are captured in strings and discarded, so no console writing is timed.
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // runCli expects the program name first, as argv would hold it.
    return vantor::runCli(QStringList{QStringLiteral("vantor-cli")} + arguments, outStream, errStream);
}

} // namespace

static void BM_Diff(benchmark::State& state)
{
    const Files files;
    for (auto _ : state)
        benchmark::DoNotOptimize(runCli({QStringLiteral("diff"), files.base, files.ours}));
}
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond);

static void BM_Describe(benchmark::State& state)
{
    const Files files;
    for (auto _ : state)
        benchmark::DoNotOptimize(runCli({QStringLiteral("describe"), files.base}));
}
BENCHMARK(BM_Describe)->Unit(benchmark::kMillisecond);

static void BM_Merge(benchmark::State& state)
{
    const Files files;
    const QString out = files.dir.filePath(QStringLiteral("out.smc"));
    for (auto _ : state) {
        // The previous round's output is removed so every merge round starts without an OUT file.
        QFile::remove(out);
        benchmark::DoNotOptimize(runCli({QStringLiteral("merge"), QStringLiteral("--prefer"), QStringLiteral("ours"),
                                         files.base, files.ours, files.theirs, out}));
    }
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

static void BM_CompareWindowOpens(benchmark::State& state)
{
    test::TestContext t;
    const Files files;
    for (auto _ : state) {
        form_Compare window(t.context, files.ours);
        // Reading the difference count keeps the window's comparison from being treated as unused.
        benchmark::DoNotOptimize(window.differenceCount());
    }
}
BENCHMARK(BM_CompareWindowOpens)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
