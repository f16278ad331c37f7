#include "tables/graphics/character_palettes.h"
#include "editors/graphics/form_palette.h"
#include "editors/graphics/form_sprite.h"
#include "tables/graphics/job_sprite.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "editors/graphics/sprite_canvas.h"
#include "tables/graphics/png_codec.h"
#include "tables/graphics/sprite_png.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "support/bench_support.h"
#include "support/test_rom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSlider>

using namespace vantor;

// A whole redraw at 10x as the zoom entry runs it: one open, the palette and six tiles
// read and decoded, the 160 × 240 picture built and painted on the surface.
static void BM_SpriteRedrawZoom10(benchmark::State& state)
{
    test::TestContext t;
    form_Sprite window(t.context);
    window.show();
    QCoreApplication::processEvents();
    QAction* zoom10 = window.findChild<QAction*>(QStringLiteral("menu_zoom_option(10)"));
    auto* graph = window.findChild<SpriteCanvas*>(QStringLiteral("Graph"));
    for (auto _ : state) {
        zoom10->trigger();
        graph->repaint();
    }
}
BENCHMARK(BM_SpriteRedrawZoom10)->Unit(benchmark::kMillisecond);

// A job picked in the sprite viewer: the same redraw with another palette and other tiles.
static void BM_SpriteJobSwitch(benchmark::State& state)
{
    test::TestContext t;
    form_Sprite window(t.context);
    window.show();
    QCoreApplication::processEvents();
    auto* jobs = window.findChild<QComboBox*>(QStringLiteral("cbJob"));
    auto* graph = window.findChild<SpriteCanvas*>(QStringLiteral("Graph"));
    int job = 0;
    for (auto _ : state) {
        job = (job + 1) % 22;
        jobs->setCurrentIndex(job);
        Q_EMIT jobs->activated(job);
        graph->repaint();
    }
}
BENCHMARK(BM_SpriteJobSwitch)->Unit(benchmark::kMillisecond);

// A palette switch in the palette viewer: one slider step, read and shown, then painted.
static void BM_PaletteSwitch(benchmark::State& state)
{
    test::TestContext t;
    form_Palette window(t.context);
    window.show();
    QCoreApplication::processEvents();
    auto* slider = window.findChild<QSlider*>(QStringLiteral("Slider"));
    int value = 1;
    for (auto _ : state) {
        value = value % 22 + 1;
        slider->setValue(value);
        window.repaint();
    }
}
BENCHMARK(BM_PaletteSwitch)->Unit(benchmark::kMillisecond);

// The same without the paint: what the read and the controls cost.
static void BM_PaletteSwitchNoPaint(benchmark::State& state)
{
    test::TestContext t;
    form_Palette window(t.context);
    window.show();
    QCoreApplication::processEvents();
    auto* slider = window.findChild<QSlider*>(QStringLiteral("Slider"));
    int value = 1;
    for (auto _ : state) {
        value = value % 22 + 1;
        slider->setValue(value);
    }
}
BENCHMARK(BM_PaletteSwitchNoPaint)->Unit(benchmark::kMillisecond);

// The pure decoding alone: six tiles and a 10x picture from bytes already in memory.
static void BM_DecodeSpritePicture(benchmark::State& state)
{
    const QByteArray tile(JobSpriteTiles::tileBytes, char(0x5A));
    ScreenColours colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = qRgb(i * 16, i * 8, 255 - i * 16);
    for (auto _ : state) {
        JobSprite sprite;
        for (int part = 1; part <= 6; ++part)
            sprite.paintTile(JobSpriteTiles::decodeTile(tile), JobSpriteTiles::partColumn(part), JobSpriteTiles::partRow(part));
        benchmark::DoNotOptimize(sprite.image(colours, 10));
    }
}
BENCHMARK(BM_DecodeSpritePicture)->Unit(benchmark::kMicrosecond);

// File > Import PNG... of a whole sheet (goal: under 20 ms): the file and the job's graphics
// read, an RGB picture matched colour by colour to the palette, 48 tiles encoded, and the
// changed bytes written. Two pictures take turns, so every round writes.
static void BM_ImportSheetPng(benchmark::State& state)
{
    test::TestRom rom;
    rom.session().policy.keepHistory = false;
    const SpriteArea sheet{2, 7, 0};
    const PngPicture indexed = [&] {
        RomFile file(rom.session());
        return spritePicture(JobGraphics::read(file, sheet.character, sheet.job), sheet);
    }();
    // As RGB pictures, so every import matches colours to the palette.
    const auto rgb = [&](int shift) {
        QImage image(indexed.width, indexed.height, QImage::Format_RGB32);
        for (int y = 0; y < indexed.height; ++y) {
            for (int x = 0; x < indexed.width; ++x) {
                const PngColour& colour = indexed.palette[size_t((indexed.indexAt(x, y) + shift) % 16)];
                image.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
            }
        }
        return image;
    };
    const QString paths[2] = {rom.tempPath(QStringLiteral("a.png")), rom.tempPath(QStringLiteral("b.png"))};
    rgb(0).save(paths[0]);
    rgb(1).save(paths[1]);
    int turn = 1;
    for (auto _ : state) {
        const SpriteImport plan = readSpriteImport(rom.session(), sheet, paths[turn], false);
        writeImage(rom.session(), plan.request);
        turn = 1 - turn;
    }
}
BENCHMARK(BM_ImportSheetPng)->Unit(benchmark::kMillisecond);

VANTOR_BENCH_MAIN()
