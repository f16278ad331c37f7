#include "tables/demo_image.h"
#include "support/bench_support.h"
#include "support/patch_fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The command line as a user runs it: a whole process, from start to exit, measured in wall
// time. Goals: --version under 5 ms, `patch create` of an IPS for 500 edits in 2 MiB under 9 ms.
// BM_StartTrue is what starting any process costs here, for comparison.

namespace {

QString cliPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vantor-cli");
}

void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            state.SkipWithError("the process failed");
            return;
        }
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

static void BM_StartTrue(benchmark::State& state)
{
    runProcess(state, QStringLiteral("/bin/true"), {});
}
BENCHMARK(BM_StartTrue)->UseRealTime()->Unit(benchmark::kMillisecond);

static void BM_CliVersion(benchmark::State& state)
{
    runProcess(state, cliPath(), {QStringLiteral("--version")});
}
BENCHMARK(BM_CliVersion)->UseRealTime()->Unit(benchmark::kMillisecond);

static void BM_CliPatchCreateIps(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray original = vantor::buildDemoImage();
    writeFile(dir.filePath(QStringLiteral("original.smc")), original);
    writeFile(dir.filePath(QStringLiteral("modified.smc")), vantor::test::withScatteredChanges(original, 500, 51));
    runProcess(state, cliPath(),
               {QStringLiteral("patch"), QStringLiteral("create"), dir.filePath(QStringLiteral("original.smc")),
                dir.filePath(QStringLiteral("modified.smc")), dir.filePath(QStringLiteral("edits.ips"))});
    state.SetLabel("500 scattered bytes in 2 MiB");
}
BENCHMARK(BM_CliPatchCreateIps)->UseRealTime()->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN();
