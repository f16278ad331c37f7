/*
 * Benchmarks for the job editor window and for the job report: opening the window, a job pick, a
 * Save, a Dump through the window, and the report lines built straight from a test ROM session
 * with no window. The window cases share one TestContext whose scripted dialogs answer the file
 * prompt and collect notices; the loops clear those notices each iteration and queue one file path
 * before each Dump.
 */
#include "editors/job/form_job.h"
#include "tables/job/job_report.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

using namespace vantor;

// Goals: open and Dump under 100 ms, a job pick and a Save under 16 ms.

static void BM_JobWindowOpen(benchmark::State& state)
{
    test::TestContext test;
    for (auto _ : state) {
        form_Job window(test.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_JobWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_JobPick(benchmark::State& state)
{
    test::TestContext test;
    form_Job window(test.context);
    window.show();
    QComboBox* jobs = window.findChild<QComboBox*>(QStringLiteral("cbJob"));
    int job = 0;
    for (auto _ : state) {
        // From 0 the picks run 7, 14, 21, 6, 13, 20, 5, and so on; 7 and 22 share no factor, so
        // all 22 entries come back once every 22 picks.
        job = (job + 7) % 22;  // every job in turn, with five and two abilities alike
        jobs->setCurrentIndex(job);
        Q_EMIT jobs->activated(job);
        // Unlike the item-window picks, events are processed after each pick, so work the handler
        // posts is timed as well.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_JobPick)->Unit(benchmark::kMillisecond);

static void BM_JobSave(benchmark::State& state)
{
    test::TestContext test;
    form_Job window(test.context);
    window.show();
    QAction* save = window.findChild<QAction*>(QStringLiteral("menu_Save"));
    for (auto _ : state) {
        save->trigger();
        // Clearing the notices each round keeps them from growing across the run.
        test.dialogs.notices.clear();
    }
}
BENCHMARK(BM_JobSave)->Unit(benchmark::kMillisecond);

static void BM_JobDumpThroughWindow(benchmark::State& state)
{
    test::TestContext test;
    form_Job window(test.context);
    window.show();
    // The Dump here is the action named menu_Print.
    QAction* dump = window.findChild<QAction*>(QStringLiteral("menu_Print"));
    const QString path = test.rom.tempPath(QStringLiteral("jobs.txt"));
    for (auto _ : state) {
        test.dialogs.saveAnswers.enqueue(path);
        dump->trigger();
        QCoreApplication::processEvents();
        test.dialogs.notices.clear();
    }
}
BENCHMARK(BM_JobDumpThroughWindow)->Unit(benchmark::kMillisecond);

// What `vantor-cli dump jobs` spends on the lines.
static void BM_JobReportLines(benchmark::State& state)
{
    test::TestRom rom;
    // DoNotOptimize keeps the built report alive, so the compiler cannot drop the work being
    // measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(jobReport(rom.session()));
}
BENCHMARK(BM_JobReportLines)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
