/*
 * Benchmarks for the shop editor window: opening it, picking a shop in its selector, and saving. A
 * pick imitates the user by setting the index and then emitting activated by hand; the save loop
 * clears scripted notices each round and, after timing, reports the first collected error.
 */
#include "editors/shop/form_shop.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

using namespace vantor;

static void BM_OpenShopWindow(benchmark::State& state)
{
    test::TestContext t;
    for (auto _ : state) {
        form_Shop window(t.context);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenShopWindow)->Unit(benchmark::kMillisecond);

// A person's pick in the shop selector, alternating between an item shop and a magic shop
// so every pick rebuilds the goods lists.
static void BM_PickShop(benchmark::State& state)
{
    test::TestContext t;
    form_Shop window(t.context);
    window.show();
    // The shop selector is the combo box with object name cbNumber.
    auto* shops = window.findChild<QComboBox*>(QStringLiteral("cbNumber"));
    int shop = 1;
    for (auto _ : state) {
        shops->setCurrentIndex(shop);
        Q_EMIT shops->activated(shop);
        // Alternates between index 1 and index 8: 1, 8, 1, 8, and so on.
        shop = shop == 1 ? 8 : 1;
    }
}
BENCHMARK(BM_PickShop)->Unit(benchmark::kMicrosecond);

static void BM_SaveShop(benchmark::State& state)
{
    test::TestContext t;
    form_Shop window(t.context);
    auto* save = window.findChild<QAction*>(QStringLiteral("menu_Save"));
    for (auto _ : state) {
        save->trigger();
        t.dialogs.notices.clear();
    }
    if (!t.dialogs.errors.isEmpty())
        state.SkipWithError(qPrintable(t.dialogs.errors.first()));
}
BENCHMARK(BM_SaveShop)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
