/*
 * Benchmarks the enemy formation window: opening it, switching the formation and group selectors,
 * clicking zone map cells, and the three save actions. The helpers find widgets by object name and
 * drive them as a user would. Each benchmark builds its own test context, so no state carries over
 * between them.
 */
#include "editors/encounter/form_enemy_formation.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

using namespace vantor;

namespace {

void pick(QWidget& window, const char* selector, int index)
{
    auto* box = window.findChild<QComboBox*>(QLatin1String(selector));
    // setCurrentIndex alone does not emit activated, so it is emitted here to run the handler that
    // reacts to a user's choice.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void runSave(benchmark::State& state, const char* action)
{
    test::TestContext t;
    form_Enemy_Formation window(t.context);
    QAction* save = window.findChild<QAction*>(QLatin1String(action));
    for (auto _ : state) {
        save->trigger();
        // Notices are cleared every round so they do not pile up over thousands of saves; errors
        // are kept and checked once after the loop.
        t.dialogs.notices.clear();
    }
    if (!t.dialogs.errors.isEmpty())
        state.SkipWithError("the save was refused");
}

} // namespace

// Building the window with its ~6,500 selector entries, reading formation 0, group 0 and the
// first zone cell, and showing it once.
static void BM_OpenWindow(benchmark::State& state)
{
    test::TestContext t;
    for (auto _ : state) {
        form_Enemy_Formation window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

static void BM_PickFormation(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy_Formation window(t.context);
    int formation = 0;
    for (auto _ : state) {
        // 97 shares no factor with 512, so the picks visit all 512 formations in a scattered order
        // (97, 194, 291, ...) before repeating.
        formation = (formation + 97) % 512;
        pick(window, "cbNumber", formation);
    }
}
BENCHMARK(BM_PickFormation)->Unit(benchmark::kMicrosecond);

static void BM_PickGroup(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy_Formation window(t.context);
    int group = 0;
    for (auto _ : state) {
        // 37 shares no factor with 256, so every group is picked once per 256 rounds, never twice
        // in a row.
        group = (group + 37) % 256;
        pick(window, "cbEncounter", group);
    }
}
BENCHMARK(BM_PickGroup)->Unit(benchmark::kMicrosecond);

static void BM_ClickMap(benchmark::State& state)
{
    test::TestContext t;
    form_Enemy_Formation window(t.context);
    QWidget* map = window.findChild<QWidget*>(QStringLiteral("PictureWorld"));
    int cell = 0;
    for (auto _ : state) {
        // The cells form an 8 by 8 grid of 48-pixel squares, and each click lands 20 pixels inside
        // one. Cell 11, for example, is column 3, row 1, which gives the point (164, 68).
        cell = (cell + 11) % 64;
        const QPointF point((cell % 8) * 48 + 20, (cell / 8) * 48 + 20);
        // Only a release is sent, with no press before it, so the map's reaction to the release
        // alone is what gets timed.
        QMouseEvent release(QEvent::MouseButtonRelease, point, map->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &release);
    }
}
BENCHMARK(BM_ClickMap)->Unit(benchmark::kMicrosecond);

static void BM_SaveEnemyFormation(benchmark::State& state) { runSave(state, "menu_Save_Enemy"); }
// All three saves share runSave and differ only in the object name of the menu action they
// trigger.
BENCHMARK(BM_SaveEnemyFormation)->Unit(benchmark::kMicrosecond);

static void BM_SaveGroupFormation(benchmark::State& state) { runSave(state, "menu_Save_Group"); }
BENCHMARK(BM_SaveGroupFormation)->Unit(benchmark::kMicrosecond);

static void BM_SaveZoneFormation(benchmark::State& state) { runSave(state, "menu_Save_Zone"); }
BENCHMARK(BM_SaveZoneFormation)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_MAIN()
