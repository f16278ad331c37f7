/*
 * Benchmarks editor start-up costs. It times building and showing the main window offscreen,
 * parsing every name table and decoding every picture sheet from resources, reopening a test ROM
 * in an existing main window, and building the demo image.
 */
#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "tables/demo_image.h"
#include "shell/form_main.h"
#include "support/bench_support.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

using namespace vantor;

// Start-up: the main window built and shown offscreen (tables and pictures already loaded
// by the first iteration, as they are once per run).
static void BM_MainWindowStartup(benchmark::State& state)
{
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    // Each round builds a fresh window, which is destroyed at the end of the loop body, so
    // construction and destruction are both timed.
    for (auto _ : state) {
        form_Main window(context, windows);
        window.show();
        // Running pending events lets the work queued by show() happen inside the timed round.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowStartup)->Unit(benchmark::kMillisecond);

// The cost the first start pays once: reading all fourteen name tables and every picture sheet.
static void BM_BuildNameTablesAndPictures(benchmark::State& state)
{
    for (auto _ : state) {
        // The fourteen tables are read from the resource path ":/names/NAME.txt"; a name with no
        // matching file would be read as empty.
        for (const char* table : {"MonsterNames", "ItemNames", "ItemDescriptionNames", "NumberNames",
                                  "MagicNames", "JobNames", "CharacterNames", "AbilityNames", "NothingNames",
                                  "AttackGfxNames", "ShopNames", "WeaponTypeNames", "AttackFormulaNames",
                                  "SpecialtyNames"}) {
            QFile file(QStringLiteral(":/names/%1.txt").arg(QLatin1String(table)));
            file.open(QIODevice::ReadOnly);
            // DoNotOptimize keeps the parse result alive so the parse cannot be dropped as unused.
            benchmark::DoNotOptimize(NameTables::parseRows(file.readAll()));
        }
        for (const char* sheet : {"maps.png", "portraits.png", "icons.png", "enemies.png", "background.png",
                                  "about.png", "app_icon.png"})
            benchmark::DoNotOptimize(QImage(QStringLiteral(":/pictures/%1").arg(QLatin1String(sheet))));
    }
}
BENCHMARK(BM_BuildNameTablesAndPictures)->Unit(benchmark::kMillisecond);

static void BM_OpenRom(benchmark::State& state)
{
    test::TestRom rom;
    test::ScriptedDialogs dialogs;
    RomSession session;
    EditorContext context{session, dialogs, {}};
    WindowRegistry windows;
    form_Main window(context, windows);
    // The same path is opened into the same window over and over, measuring a reopen with the
    // window already built.
    for (auto _ : state)
        window.openRom(rom.path());
}
BENCHMARK(BM_OpenRom)->Unit(benchmark::kMicrosecond);

static void BM_BuildDemoImage(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDemoImage());
}
BENCHMARK(BM_BuildDemoImage)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
