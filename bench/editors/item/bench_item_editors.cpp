/*
 * Benchmarks for the item and magic editor windows, each built on a test::TestContext: opening and
 * showing a window, reacting to a selector pick, saving, and dumping the magic report to a file.
 * The helpers in the anonymous namespace hold the shared window-driving steps: choose imitates one
 * user pick on a named combo box, pick walks a selector through its entries, and save fires a
 * named menu action once per iteration. Selectors and actions are found by Qt object name, so each
 * name passed in must match an object inside the window.
 */
#include "editors/item/form_item.h"
#include "editors/item/form_magic.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

using namespace vantor;

namespace {

// A user's pick: the selection moves and `activated` follows.
void choose(QWidget* window, const char* selector, int entry)
{
    // The combo box is looked up by object name on every call, so that lookup is counted in each
    // timed pick.
    auto* box = window->findChild<QComboBox*>(QLatin1String(selector));
    box->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so it is
    // emitted by hand to reach the window's pick handler.
    Q_EMIT box->activated(entry);
}

template <typename Window>
void openWindow(benchmark::State& state)
{
    // The context is built once, outside the loop, so only building, showing and settling the
    // window are timed.
    test::TestContext test;
    for (auto _ : state) {
        Window window(test.context);
        window.show();
        // Lets the events posted by show() run, so their cost counts toward the open.
        QCoreApplication::processEvents();
    }
}

void pick(benchmark::State& state, QWidget* window, const char* selector, int count)
{
    // The window is shown once before timing; the loop processes no events, so only the handlers'
    // direct work is measured.
    window->show();
    QCoreApplication::processEvents();
    int entry = 0;
    for (auto _ : state) {
        // Starting from 0 with count 128, the picks run 7, 14, ..., 126, 5, 12, and so on; 7
        // shares no factor with 128, 96 or 256, so each entry comes up once every count picks and
        // no two neighbouring picks are equal.
        entry = (entry + 7) % count;
        choose(window, selector, entry);
    }
}

void save(benchmark::State& state, QWidget* window, const char* action)
{
    // The action is found once, before timing, so only the triggers are measured.
    auto* trigger = window->findChild<QAction*>(QLatin1String(action));
    for (auto _ : state)
        trigger->trigger();
}

} // namespace

static void BM_ItemWindowOpen(benchmark::State& state) { openWindow<form_Item>(state); }
BENCHMARK(BM_ItemWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_MagicWindowOpen(benchmark::State& state) { openWindow<form_Magic>(state); }
BENCHMARK(BM_MagicWindowOpen)->Unit(benchmark::kMillisecond);

// Weapon picks swap the cast selector's list too: the dearest pick of the window.
static void BM_WeaponPick(benchmark::State& state)
{
    test::TestContext test;
    form_Item window(test.context);
    // Picks stay within 0..127 of this selector.
    pick(state, &window, "cbItemWeapon", 128);
}
BENCHMARK(BM_WeaponPick)->Unit(benchmark::kMicrosecond);

static void BM_ArmourPick(benchmark::State& state)
{
    test::TestContext test;
    form_Item window(test.context);
    pick(state, &window, "cbItemEquipment", 96);
}
BENCHMARK(BM_ArmourPick)->Unit(benchmark::kMicrosecond);

static void BM_SpellPick(benchmark::State& state)
{
    test::TestContext test;
    form_Magic window(test.context);
    pick(state, &window, "cbMagic", 256);
}
BENCHMARK(BM_SpellPick)->Unit(benchmark::kMicrosecond);

// A save with its notice (answered by the script), as the user sees it.
static void BM_WeaponSave(benchmark::State& state)
{
    test::TestContext test;
    form_Item window(test.context);
    save(state, &window, "menu_Save_Weapon");
    // Notices left by the saves pile up during the loop and are dropped only once it ends.
    test.dialogs.notices.clear();
}
BENCHMARK(BM_WeaponSave)->Unit(benchmark::kMicrosecond);

static void BM_SpellSave(benchmark::State& state)
{
    test::TestContext test;
    form_Magic window(test.context);
    save(state, &window, "menu_Save");
}
BENCHMARK(BM_SpellSave)->Unit(benchmark::kMicrosecond);

// The magic report through the window: 256 picks, each reading its record, then the file.
static void BM_MagicDump(benchmark::State& state)
{
    test::TestContext test;
    form_Magic window(test.context);
    auto* dump = window.findChild<QAction*>(QStringLiteral("menu_Dump"));
    const QString path = test.rom.tempPath(QStringLiteral("magic.txt"));
    for (auto _ : state) {
        // Each Dump takes one answer from the scripted save dialog, so one path is queued per
        // iteration and every run writes the same temporary file.
        test.dialogs.saveAnswers.enqueue(path);
        dump->trigger();
    }
}
BENCHMARK(BM_MagicDump)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
