/*
 * Exercises the palette viewer and the job sprite viewer against a test image. Each test builds a
 * TestContext and writes known colour words and 4-bit tiles at offsets from colourAt and tileAt.
 * It then opens form_Palette or form_Sprite on t.context, works the combo boxes, slider and menu
 * actions, and checks the widgets, the image bytes and the edit history. No dialog appears:
 * answers are queued on t.dialogs before the action that asks, and the tests expect an empty queue
 * to act as cancel or no. A colour picked on a swatch stays pending until Save or Import writes
 * it, and t.rom.bytes() snapshots show which steps leave the image untouched.
 */
#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_commands.h"
#include "history/edit_history.h"
#include "editors/graphics/colour_swatch.h"
#include "editors/graphics/form_palette.h"
#include "editors/graphics/form_sprite.h"
#include "editors/graphics/sprite_canvas.h"
#include "editors/registration.h"
#include "support/controls.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <memory>

#include <sys/stat.h>

using namespace vantor;
using test::TestContext;

namespace {

// Offset of character 0's first palette, in the header-free terms truncate also uses; each
// character has 22 palettes of 16 two-byte colours, 704 bytes in all.
constexpr qint64 paletteArea = 0x14A3C0;
// Offset of character 0's first job tile, also header-free; a job holds 48 tiles of 32 bytes
// (0x600) and a character 22 jobs (0x8400).
constexpr qint64 tileArea = 0x120000;

// Example: colourAt(4, 21, 15) = 0x14A3C0 + 2816 + 672 + 30 = 0x14B17E, so that word fills
// 0x14B17E and 0x14B17F.
qint64 colourAt(int character, int palette, int colour)
{
    return paletteArea + 704 * character + 32 * palette + 2 * colour;
}

// Example: tileAt(4, 21, 46) = 0x120000 + 0x21000 + 0x7E00 + 0x5C0 = 0x1493C0, the value
// spritePoseTiles checks.
qint64 tileAt(int character, int job, int tile)
{
    return tileArea + 0x8400 * character + 0x600 * job + 0x20 * tile;
}

// Stores a 16-bit colour low byte first; the tests read red from bits 0–4, green from bits 5–9 and
// blue from bits 10–14, so low 0x00, high 0x7C is blue 31.
void setWord(test::TestRom& rom, qint64 offset, quint8 low, quint8 high)
{
    rom.setByte(offset, low);
    rom.setByte(offset + 1, high);
}

using test::child;

QString text(QWidget& window, const QString& name)
{
    return child<QLineEdit>(window, name)->text();
}

// setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so it is
// emitted by hand to make the window react as if the entry had been picked.
void pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Cuts the image at a 32 KiB boundary, so the copier header it is opened with stays right.
void truncate(test::TestRom& rom, qint64 romSize)
{
    // romSize counts image bytes only; headerOffset is added so a copier header stays in front of
    // the kept bytes.
    Q_ASSERT(romSize % 0x8000 == 0);
    QFile::resize(rom.path(), romSize + rom.session().headerOffset);
}

// The image as it was before a truncate.
void restore(test::TestRom& rom, const QByteArray& bytes)
{
    // Rewrites the file from a rom.bytes() snapshot; a failed open or short write stops the whole
    // run through qFatal rather than letting later checks read a cut file.
    QFile file(rom.path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot restore the test image");
}

// Collects every checked entry rather than the first, so comparing with a one-item list proves
// exactly one zoom is checked.
QList<QAction*> checkedZoomEntries(QWidget& window)
{
    QList<QAction*> checked;
    for (QAction* entry : child<QMenu>(window, QStringLiteral("menu_zoom"))->actions()) {
        if (entry->isChecked())
            checked << entry;
    }
    return checked;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the QFETCH rows for the slot of
// the same name.
class TestGraphicsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registeredUnderTheirMenuEntries()
    {
        TestContext t;
        WindowRegistry windows;
        registerGraphicsWindows(windows);
        // Each factory is called with the context and must build a window with the matching object
        // name; unique_ptr deletes it before the next entry.
        for (const auto& [menu, form] : {std::pair{"menu_Palette", "form_Palette"}, std::pair{"menu_Sprites", "form_Sprite"}}) {
            const WindowFactory* factory = windows.find(QLatin1String(menu));
            QVERIFY(factory);
            std::unique_ptr<QWidget> window((*factory)(t.context));
            QCOMPARE(window->objectName(), QLatin1String(form));
        }
    }

    // --- Palette viewer ---------------------------------------------------------------------

    void paletteOpensOnCharacter0Palette0_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("address");
        // Slider value 1 shows palette 0, 0x14A3C0–0x14A3DF, and the label gives 0x14A3E0, one
        // past its 32 bytes; the header row expects 0x200 more.
        QTest::newRow("no header") << false << QStringLiteral("Address: 14A3E0");
        QTest::newRow("copier header") << true << QStringLiteral("Address: 14A5E0");
    }
    void paletteOpensOnCharacter0Palette0()
    {
        QFETCH(bool, header);
        QFETCH(QString, address);
        TestContext t(header);
        // 0xFFFF has bit 15 set, yet the expected channels equal those of 0x7FFF, so that bit does
        // not affect what is shown.
        setWord(t.rom, colourAt(0, 0, 0), 0xFF, 0x7F);
        setWord(t.rom, colourAt(0, 0, 1), 0xFF, 0xFF);
        setWord(t.rom, colourAt(0, 0, 2), 0x1F, 0x00);
        setWord(t.rom, colourAt(0, 0, 3), 0xE0, 0x03);
        setWord(t.rom, colourAt(0, 0, 15), 0x00, 0x7C);
        const QByteArray before = t.rom.bytes();

        form_Palette window(t.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Palette Viewer"));
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->count(), 5);
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->itemText(4), NameTables::instance().characterNames()[4]);
        // The slider runs 1 to 22, so value v shows palette v − 1.
        QCOMPARE(child<QSlider>(window, "Slider")->minimum(), 1);
        QCOMPARE(child<QSlider>(window, "Slider")->maximum(), 22);
        QCOMPARE(child<QLabel>(window, "LabelAddress")->text(), address);

        // Only these five colours are set; the other eleven keep whatever the test image holds and
        // are not checked.
        const struct { int i, r, g, b; } expected[] = {{0, 31, 31, 31}, {1, 31, 31, 31}, {2, 31, 0, 0},
                                                     {3, 0, 31, 0}, {15, 0, 0, 31}};
        for (const auto& e : expected) {
            const QString at = QStringLiteral("(%1)").arg(e.i);
            QCOMPARE(text(window, "TextSnesR" + at), QString::number(e.r));
            QCOMPARE(text(window, "TextSnesG" + at), QString::number(e.g));
            QCOMPARE(text(window, "TextSnesB" + at), QString::number(e.b));
            // The 0–255 boxes are the 5-bit value times 8, so 31 shows as 248, never 255.
            QCOMPARE(text(window, "Text256R" + at), QString::number(e.r * 8));
            QCOMPARE(text(window, "Text256G" + at), QString::number(e.g * 8));
            QCOMPARE(text(window, "Text256B" + at), QString::number(e.b * 8));
            auto* swatch = child<ColourSwatch>(window, "PicturePal" + at);
            QCOMPARE(swatch->colour(), QColor(e.r * 8, e.g * 8, e.b * 8));
            QCOMPARE(swatch->toolTip(), QStringLiteral("#%1 (%2, %3, %4)").arg(e.i).arg(e.r * 8).arg(e.g * 8).arg(e.b * 8));
        }
        // Opening and showing must write nothing.
        QCOMPARE(t.rom.bytes(), before);
    }

    void paletteLastOfCharacter4()
    {
        TestContext t;
        setWord(t.rom, colourAt(4, 21, 15), 0x1F, 0x80);  // the two bytes ending at 0x14B17F
        form_Palette window(t.context);
        pick(child<QComboBox>(window, "cbCharacter"), 4);
        // Value 22 is palette 21, the last; the label 14B180 is one past the word ending at
        // 0x14B17F.
        child<QSlider>(window, "Slider")->setValue(22);
        QCOMPARE(child<QLabel>(window, "LabelAddress")->text(), QStringLiteral("Address: 14B180"));
        // Palette p is job p's: its name stands beside the number.
        QCOMPARE(child<QLabel>(window, "lblJob")->text(), NameTables::instance().jobNames()[21]);
        // 0x801F is red 31 with bit 15 set, hence (248, 0, 0).
        QCOMPARE(text(window, "TextSnesR(15)"), QStringLiteral("31"));
        QCOMPARE(text(window, "Text256G(15)"), QStringLiteral("0"));
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(15)")->colour(), QColor(248, 0, 0));
        QVERIFY(t.dialogs.errors.isEmpty());
    }

    void paletteChosenColourIsShownOnly()
    {
        TestContext t;
        setWord(t.rom, colourAt(0, 0, 3), 0x00, 0x7C);  // stored blue
        const QByteArray before = t.rom.bytes();
        form_Palette window(t.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The queued colour is what the colour dialog returns; colourPresets records the colour it
        // was opened with, here the stored blue as (0, 0, 248).
        t.dialogs.colourAnswers.enqueue(QColor(255, 130, 7));
        QTest::mouseClick(child<ColourSwatch>(window, "PicturePal(3)"), Qt::LeftButton);
        QCOMPARE(t.dialogs.colourPresets, QList<QColor>{QColor(0, 0, 248)});
        QCOMPARE(text(window, "Text256R(3)"), QStringLiteral("255"));
        QCOMPARE(text(window, "Text256G(3)"), QStringLiteral("130"));
        QCOMPARE(text(window, "Text256B(3)"), QStringLiteral("7"));
        // The 5-bit boxes are the 8-bit choice divided by 8 with the rest dropped: 255 → 31, 130 →
        // 16, 7 → 0.
        QCOMPARE(text(window, "TextSnesR(3)"), QStringLiteral("31"));
        QCOMPARE(text(window, "TextSnesG(3)"), QStringLiteral("16"));
        QCOMPARE(text(window, "TextSnesB(3)"), QStringLiteral("0"));
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->colour(), QColor(255, 130, 7));
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->toolTip(), QStringLiteral("#3 (255, 130, 7)"));
        QCOMPARE(t.rom.bytes(), before);

        // Another palette asks about the chosen colour: Cancel stays, Discard gives it up.
        child<QSlider>(window, "Slider")->setValue(2);
        // No choice answer is queued, and the window treats that as Cancel: the slider returns to
        // 1 and the pending colour stays.
        QCOMPARE(t.dialogs.questions.size(), 1);
        QCOMPARE(t.dialogs.questions.last(), QStringLiteral("Save the changes to Palette: %1 %2?")
                                               .arg(child<QComboBox>(window, "cbCharacter")->itemText(0),
                                                    NameTables::instance().jobNames()[0]));
        QCOMPARE(child<QSlider>(window, "Slider")->value(), 1);
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->colour(), QColor(255, 130, 7));
        // Answer 1 is Discard: the move to palette 2 goes through, and back on palette 1 the
        // stored blue is read again.
        t.dialogs.choiceAnswers << 1;
        child<QSlider>(window, "Slider")->setValue(2);
        child<QSlider>(window, "Slider")->setValue(1);
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->colour(), QColor(0, 0, 248));
        QCOMPARE(text(window, "Text256B(3)"), QStringLiteral("248"));
    }

    // The boxes follow the swatch: typing changes nothing, so they take no typing and no Tab stop.
    void paletteBoxesAreReadOnly()
    {
        TestContext t;
        form_Palette window(t.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each box is focused and typed into; its text must stay, and its focus policy must lack
        // the Tab bit.
        for (const char* name : {"TextSnesR(5)", "Text256G(5)", "Text256B(15)"}) {
            auto* box = child<QLineEdit>(window, QLatin1String(name));
            const QString before = box->text();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("99"));
            QCOMPARE(box->text(), before);
            QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
        }
        QVERIFY(!window.isWindowModified());
        // A double-click (a click, then the second press as a double-click) opens one dialog.
        QTest::mouseClick(child<ColourSwatch>(window, "PicturePal(5)"), Qt::LeftButton);
        QTest::mouseDClick(child<ColourSwatch>(window, "PicturePal(5)"), Qt::LeftButton);
        // Click plus double-click opened only one colour dialog, so one preset was recorded.
        QCOMPARE(t.dialogs.colourPresets.size(), 1);
    }

    // A chosen colour is an edit; Save writes the sixteen words in 5 bits, bit 15 as it was,
    // as one history entry, and the window shows what the image then holds.
    void paletteSaveWritesOneEntryThatUndoes()
    {
        // true gives the image a copier header; colourAt and tileAt offsets stay header-free.
        TestContext t(true);
        // 0xFC00 is blue 31 with bit 15 set, the bit Save has to keep.
        setWord(t.rom, colourAt(2, 5, 3), 0x00, 0xFC);  // blue, bit 15 set
        setWord(t.rom, colourAt(2, 5, 9), 0x1F, 0x00);  // red
        const QByteArray before = t.rom.bytes();
        form_Palette window(t.context);
        pick(child<QComboBox>(window, "cbCharacter"), 2);
        // Value 6 is palette 5, matching colourAt(2, 5, ...).
        child<QSlider>(window, "Slider")->setValue(6);
        QVERIFY(!window.isWindowModified());

        t.dialogs.colourAnswers << QColor(255, 130, 7) << QColor(8, 16, 255);
        QTest::mouseClick(child<ColourSwatch>(window, "PicturePal(3)"), Qt::LeftButton);
        QTest::mouseClick(child<ColourSwatch>(window, "PicturePal(9)"), Qt::LeftButton);
        // Two picks mark the window modified, yet the image is still as it was.
        QVERIFY(window.isWindowModified());
        QCOMPARE(t.rom.bytes(), before);

        child<QAction>(window, "menu_Save")->trigger();
        QVERIFY(t.dialogs.errors.isEmpty());
        QCOMPARE(t.dialogs.notices, QStringList{QStringLiteral("The changes have been saved")});
        // (31, 16, 0) = 0x021F with bit 15 kept; (1, 2, 31) = 0x7C41.
        const std::map<qint64, quint8> expected = {{colourAt(2, 5, 3), 0x1F}, {colourAt(2, 5, 3) + 1, 0x82},
                                                   {colourAt(2, 5, 9), 0x41}, {colourAt(2, 5, 9) + 1, 0x7C}};
        // changesSince maps each changed offset to its new byte; only the two edited words differ.
        QCOMPARE(t.rom.changesSince(before), expected);
        const EditHistory history = EditHistory::read(t.rom.session());
        QCOMPARE(history.entries().size(), size_t(1));
        QCOMPARE(history.entries()[0].what, QStringLiteral("Palette: %1 %2").arg(NameTables::instance().characterNames()[2],
                                                                                 NameTables::instance().jobNames()[5]));
        QVERIFY(!window.isWindowModified());
        // After saving the swatch shows the stored 5-bit value times 8: (255, 130, 7) became (31,
        // 16, 0), shown as (248, 128, 0).
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->colour(), QColor(248, 128, 0));
        QCOMPARE(text(window, "Text256G(3)"), QStringLiteral("128"));

        // Undoing the newest history entry restores the bytes, and the open window follows the
        // image back to the stored blue.
        commitWrite(t.context, nullptr, undoRequest(t.rom.session()));
        QCOMPARE(t.rom.bytes(), before);
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(3)")->colour(), QColor(0, 0, 248));
    }

    // Bytes another program wrote since the load are overwritten only after a question.
    void paletteSaveAsksOverChangesMadeOutside()
    {
        TestContext t;
        form_Palette window(t.context);
        t.dialogs.colourAnswers << QColor(255, 255, 255);
        QTest::mouseClick(child<ColourSwatch>(window, "PicturePal(0)"), Qt::LeftButton);
        // The white choice is still pending when another writer puts 0x3412 into the same word.
        setWord(t.rom, colourAt(0, 0, 0), 0x12, 0x34);
        const QByteArray outside = t.rom.bytes();
        child<QAction>(window, "menu_Save")->trigger();
        // With no answer queued the save stops: nothing is written and the edit stays pending.
        QCOMPARE(t.dialogs.questions.size(), 1);
        QCOMPARE(t.rom.bytes(), outside);
        QVERIFY(window.isWindowModified());
        // Yes writes 0x7FFF: white is 31, 31, 31, and bit 15 of the outside word was clear, so it
        // stays clear.
        t.dialogs.questionAnswers << true;
        child<QAction>(window, "menu_Save")->trigger();
        QCOMPARE(t.rom.byteAt(colourAt(0, 0, 0)), quint8(0xFF));
        QCOMPARE(t.rom.byteAt(colourAt(0, 0, 0) + 1), quint8(0x7F));
    }

    void paletteShortImage()
    {
        {
            TestContext t;
            truncate(t.rom, 0x148000);  // the 32 KiB boundary before the palettes
            // The constructor's first palette read fails, so no window is built.
            QVERIFY_THROWS_EXCEPTION(EditorError, form_Palette window(t.context));
        }
        // The palettes are cut off after the window opened: the pick fails and the window
        // stays on what it shows.
        TestContext t;
        form_Palette window(t.context);
        // Palette 6 of character 0, so the label will read 0x14A3C0 + 7 × 0x20 = 0x14A4A0.
        child<QSlider>(window, "Slider")->setValue(7);
        const QString before = text(window, "Text256R(2)");
        truncate(t.rom, 0x148000);
        // Character 4's palettes lie past the cut: one error is reported, and the combo box goes
        // back to character 0 with the slider and boxes unchanged.
        pick(child<QComboBox>(window, "cbCharacter"), 4);
        QCOMPARE(t.dialogs.errors.size(), 1);
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->currentIndex(), 0);
        QCOMPARE(child<QSlider>(window, "Slider")->value(), 7);
        QCOMPARE(child<QLabel>(window, "LabelAddress")->text(), QStringLiteral("Address: 14A4A0"));
        QCOMPARE(text(window, "Text256R(2)"), before);
    }

    // --- Job sprite viewer -------------------------------------------------------------

    void spriteOpens()
    {
        TestContext t;
        form_Sprite window(t.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("Job Sprite Viewer"));
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->count(), 5);
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->toolTip(), QStringLiteral("Character"));
        // cbJob lists 22 jobs, as many as the palettes per character.
        QCOMPARE(child<QComboBox>(window, "cbJob")->count(), 22);
        QCOMPARE(child<QComboBox>(window, "cbJob")->itemText(21), NameTables::instance().jobNames()[21]);
        QCOMPARE(child<QComboBox>(window, "cbJob")->toolTip(), QStringLiteral("Job"));
        auto* slider = child<QSlider>(window, "Slider");
        QCOMPARE(slider->minimum(), 1);
        // Eleven poses; the slider's tooltip names the current pose.
        QCOMPARE(slider->maximum(), 11);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(slider->toolTip(), QStringLiteral("Standing"));
        QVERIFY(!child<QAction>(window, "menu_BG_Color")->isChecked());
        // The window opens at 10x, with option 10 as the single checked zoom entry.
        QCOMPARE(checkedZoomEntries(window), QList<QAction*>{child<QAction>(window, "menu_zoom_option(10)")});
        QStringList captions;
        for (QAction* entry : child<QMenu>(window, "menu_zoom")->actions())
            captions << entry->text();
        QCOMPARE(captions, (QStringList{"1x", "2x", "3x", "4x", "8x", "10x"}));
        // A pose is 16 × 24 pixels, drawn ten times larger: 160 × 240.
        QCOMPARE(child<SpriteCanvas>(window, "Graph")->picture().size(), QSize(160, 240));
    }

    void spriteZoom()
    {
        TestContext t;
        form_Sprite window(t.context);
        auto* graph = child<SpriteCanvas>(window, "Graph");
        const QImage at10 = graph->picture();
        // 10 and 1 repeat to check that triggering the entry already checked still leaves it the
        // only checked one.
        for (int factor : {1, 2, 3, 4, 8, 10, 10, 1, 1}) {
            QAction* entry = child<QAction>(window, QStringLiteral("menu_zoom_option(%1)").arg(factor));
            entry->trigger();
            QCOMPARE(checkedZoomEntries(window), QList<QAction*>{entry});
            QCOMPARE(graph->picture().size(), QSize(16 * factor, 24 * factor));
            // The canvas minimum size grows with the zoom so the whole picture fits.
            QVERIFY(graph->minimumWidth() >= 16 * factor && graph->minimumHeight() >= 24 * factor);
        }
        // The 1x picture is the 10x one sampled every 10 pixels.
        const QImage at1 = graph->picture();
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x)
                QCOMPARE(at1.pixel(x, y), at10.pixel(10 * x + 9, 10 * y + 9));
        }
    }

    // Hand-made tiles for character 0, job 0: tile 0 all colour 15, tile 5 colour 1 at its
    // top-left pixel only, the others colour 0.
    void spritePixelsAndBackground_data()
    {
        QTest::addColumn<bool>("header");
        QTest::newRow("no header") << false;
        QTest::newRow("copier header") << true;
    }
    void spritePixelsAndBackground()
    {
        QFETCH(bool, header);
        TestContext t(header);
        // A job's 48 tiles of 32 bytes are zeroed, so every pixel not set below is colour 0.
        for (int tile = 0; tile < 48; ++tile)
            t.rom.setBytes(tileAt(0, 0, tile), QByteArray(32, '\0'));
        // Every bit set in a tile gives each of its pixels index 15.
        t.rom.setBytes(tileAt(0, 0, 0), QByteArray(32, char(0xFF)));
        // Only the top bit of the tile's first byte: the top-left pixel reads as index 1, green.
        t.rom.setByte(tileAt(0, 0, 5), 0x80);
        setWord(t.rom, colourAt(0, 0, 0), 0x1F, 0x00);   // red
        setWord(t.rom, colourAt(0, 0, 1), 0xE0, 0x03);   // green
        setWord(t.rom, colourAt(0, 0, 15), 0x00, 0x7C);  // blue
        const QByteArray before = t.rom.bytes();

        form_Sprite window(t.context);
        auto* graph = child<SpriteCanvas>(window, "Graph");
        auto* swatch0 = child<ColourSwatch>(window, "PicturePal(0)");
        const QRgb red = qRgb(248, 0, 0), green = qRgb(0, 248, 0), blue = qRgb(0, 0, 248);
        // At 10x each 8 × 8 tile fills 80 × 80; parts run in two columns, left to right then down,
        // so part 2 starts at (80, 0) and part 6 at (80, 160).
        auto check = [&](QRgb background) {
            const QImage picture = graph->picture();
            QCOMPARE(picture.pixel(0, 0), blue);      // part 1: tile 0
            QCOMPARE(picture.pixel(79, 79), blue);
            QCOMPARE(picture.pixel(80, 0), background);  // part 2: tile 1, colour 0
            QCOMPARE(picture.pixel(80, 160), green);  // part 6: tile 5, its top-left pixel
            QCOMPARE(picture.pixel(89, 169), green);
            QCOMPARE(picture.pixel(90, 160), background);
            QCOMPARE(picture.pixel(80, 170), background);
            // With the option off the canvas background is the stored colour 0.
            QCOMPARE(graph->background(), QColor(background));
            QCOMPARE(swatch0->colour(), QColor(red));  // the stored colour, whatever the option
            QCOMPARE(swatch0->toolTip(), QStringLiteral("#0 (248, 0, 0)"));
        };
        check(red);

        QAction* ignore = child<QAction>(window, "menu_BG_Color");
        // menu_BG_Color draws colour 0 as the fixed grey (236, 233, 216) instead of its stored
        // colour.
        ignore->trigger();
        QVERIFY(ignore->isChecked());
        check(qRgb(236, 233, 216));

        // The surface shown on screen agrees with the picture, around the sprite too.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // grab paints the widget as the screen shows it; (5, 5) lies in part 1 and (85, 165) in
        // tile 5's green block.
        const QImage screen = graph->grab().toImage();
        QCOMPARE(screen.pixel(5, 5), blue);
        QCOMPARE(screen.pixel(85, 165), green);
        // Only a canvas laid out wider than the picture has a margin to check, and it takes the
        // same grey.
        if (graph->width() > 160)
            QCOMPARE(screen.pixel(graph->width() - 1, 5), qRgb(236, 233, 216));

        ignore->trigger();
        QVERIFY(!ignore->isChecked());
        check(red);
        // The background option affects display only.
        QCOMPARE(t.rom.bytes(), before);
    }

    // Character 4, job 21, pose 11 takes its part 3 from tile 46 at 0x1493C0.
    void spritePoseTiles()
    {
        TestContext t;
        QCOMPARE(tileAt(4, 21, 46), qint64(0x1493C0));
        for (int tile = 0; tile < 48; ++tile)
            t.rom.setBytes(tileAt(4, 21, tile), QByteArray(32, '\0'));
        // Tile 46 gets index 15 everywhere, stored as white 0x7FFF and shown as 248.
        t.rom.setBytes(tileAt(4, 21, 46), QByteArray(32, char(0xFF)));
        // Colour 0 is 0x0000, so empty tiles draw black.
        setWord(t.rom, colourAt(4, 21, 0), 0x00, 0x00);
        setWord(t.rom, colourAt(4, 21, 15), 0xFF, 0x7F);

        form_Sprite window(t.context);
        pick(child<QComboBox>(window, "cbCharacter"), 4);
        pick(child<QComboBox>(window, "cbJob"), 21);
        auto* slider = child<QSlider>(window, "Slider");
        auto* graph = child<SpriteCanvas>(window, "Graph");
        slider->setValue(10);  // tiles 42, 43, 44, 45, 10, 11: all empty
        QCOMPARE(slider->toolTip(), QStringLiteral("Chant 1/2"));
        // (40, 120) lies in part 3, which pose 10 fills from an empty tile.
        QCOMPARE(graph->picture().pixel(40, 120), qRgb(0, 0, 0));
        slider->setValue(11);
        QCOMPARE(slider->toolTip(), QStringLiteral("Chant 2/2"));
        const QImage picture = graph->picture();
        // Stepping by 10 visits each pose pixel once; only part 3, where x < 80 and 80 ≤ y < 160,
        // comes from tile 46.
        for (int y = 0; y < 240; y += 10) {
            for (int x = 0; x < 160; x += 10) {
                const bool part3 = x < 80 && y >= 80 && y < 160;
                QCOMPARE(picture.pixel(x, y), part3 ? qRgb(248, 248, 248) : qRgb(0, 0, 0));
            }
        }
        QVERIFY(t.dialogs.errors.isEmpty());
    }

    void spriteMouseTooltip()
    {
        TestContext t;
        form_Sprite window(t.context);
        auto* graph = child<SpriteCanvas>(window, "Graph");
        QVERIFY(graph->hasMouseTracking());  // moves without a button held reach it
        // The tooltip gives the position in canvas pixels as sent, not divided by the zoom: (150,
        // 230) at 10x stays (150, 230).
        for (const QPoint at : {QPoint(35, 12), QPoint(150, 230)}) {
            QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(graph, &move);
            QCOMPARE(graph->toolTip(), QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()));
        }
    }

    void spriteChosenColourOnTheSwatchOnly()
    {
        TestContext t;
        setWord(t.rom, colourAt(0, 0, 0), 0x1F, 0x00);
        const QByteArray before = t.rom.bytes();
        form_Sprite window(t.context);
        // With the option on, colour 0 is drawn as grey, so the chosen colour cannot reach the
        // picture through the background.
        child<QAction>(window, "menu_BG_Color")->trigger();
        auto* graph = child<SpriteCanvas>(window, "Graph");
        const QImage picture = graph->picture();

        t.dialogs.colourAnswers.enqueue(QColor(255, 130, 7));
        // Emitting clicked runs the swatch's handler without showing the window.
        Q_EMIT child<ColourSwatch>(window, "PicturePal(0)")->clicked();
        QCOMPARE(t.dialogs.colourPresets, QList<QColor>{QColor(248, 0, 0)});  // the stored colour 0
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(0)")->colour(), QColor(255, 130, 7));
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(0)")->toolTip(), QStringLiteral("#0 (255, 130, 7)"));
        // A colour chosen in the sprite viewer changes only the swatch: picture, background and
        // image stay as they were.
        QCOMPARE(graph->picture(), picture);
        QCOMPARE(graph->background(), QColor(236, 233, 216));
        QCOMPARE(t.rom.bytes(), before);
    }

    // The pose, or the job's sheet, as the indexed picture Import PNG... takes back.
    void spriteExportPng()
    {
        TestContext t;
        const QByteArray before = t.rom.bytes();
        form_Sprite window(t.context);
        // Zoom 3 and pose 4, whose name ends the suggested file name.
        child<QAction>(window, "menu_zoom_option(3)")->trigger();
        child<QSlider>(window, "Slider")->setValue(4);
        QAction* exportEntry = child<QAction>(window, "menu_Export_PNG");
        QCOMPARE(exportEntry->text(), QStringLiteral("Export PNG..."));

        exportEntry->trigger();  // cancelled
        QCOMPARE(t.dialogs.saveFilters, QStringList{QStringLiteral("PNG Image (*.png)")});
        // saveSuggestions records each dialog's suggested name; index 0 is this first, cancelled
        // one.
        QVERIFY(t.dialogs.saveSuggestions[0].endsWith(QStringLiteral("_Wounded.png")));

        const QString path = t.rom.tempPath(QStringLiteral("sprite.png"));
        t.dialogs.saveAnswers.enqueue(path);
        exportEntry->trigger();
        QImage saved(path, "PNG");
        // The export is the pose at 1x in indexed form, whatever the zoom; each pixel matches the
        // 3x picture sampled every 3 pixels.
        QCOMPARE(saved.size(), QSize(16, 24));
        QCOMPARE(saved.format(), QImage::Format_Indexed8);
        const QImage shown = child<SpriteCanvas>(window, "Graph")->picture();
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x)
                QCOMPARE(saved.pixel(x, y), shown.pixel(3 * x, 3 * y));
        }
        t.dialogs.saveAnswers.enqueue(path);
        child<QAction>(window, "menu_Export_Sheet_PNG")->trigger();
        // 64 × 48 is 3072 pixels, as many as a job's 48 tiles of 8 × 8.
        QCOMPARE(QImage(path).size(), QSize(64, 48));
        // Index 2 is the third save dialog, after the cancelled one and the pose export.
        QVERIFY(t.dialogs.saveSuggestions[2].endsWith(QStringLiteral("_sheet.png")));
        QVERIFY(t.dialogs.errors.isEmpty());

        // A folder that does not exist makes the write fail with one error and no change to the
        // image.
        t.dialogs.saveAnswers.enqueue(t.rom.tempPath(QStringLiteral("no/such/folder/sprite.png")));
        exportEntry->trigger();
        QCOMPARE(t.dialogs.errors.size(), 1);
        QCOMPARE(t.rom.bytes(), before);
    }

    // Importing a pose whose tiles other poses share asks first; No writes nothing.
    void spriteImportPng()
    {
        TestContext t;
        form_Sprite window(t.context);
        const QString path = t.rom.tempPath(QStringLiteral("pose.png"));
        t.dialogs.saveAnswers.enqueue(path);
        child<QAction>(window, "menu_Export_PNG")->trigger();
        QImage picture(path);
        // Pixel (1, 1) lies in part 1, tile 0; adding 1 modulo 16 changes it while keeping a valid
        // index.
        picture.setPixel(1, 1, (picture.pixelIndex(1, 1) + 1) % 16);  // part 1: tile 0, shared
        picture.save(path);
        const QByteArray before = t.rom.bytes();

        QAction* importEntry = child<QAction>(window, "menu_Import_PNG");
        t.dialogs.openAnswers << path;
        // No question answer is queued, so the import asks and writes nothing.
        importEntry->trigger();
        QCOMPARE(t.dialogs.questions, QStringList{QStringLiteral(
            "Other poses use tiles this picture changes: 3 (Walking), 5 (Right arm attack), 6 (Left arm attack 1/2), "
            "7 (Left arm attack 2/2) will change too. Import the picture?")});
        QCOMPARE(t.rom.bytes(), before);

        t.dialogs.openAnswers << path;
        t.dialogs.questionAnswers << true;
        importEntry->trigger();
        QVERIFY(t.dialogs.errors.isEmpty());
        const std::map<qint64, quint8> changes = t.rom.changesSince(before);
        QVERIFY(!changes.empty());
        // Every changed byte lies in tile 0's 32 bytes, from tileAt(0, 0, 0) up to tileAt(0, 0,
        // 1).
        for (const auto& [offset, value] : changes)
            QVERIFY(offset >= tileAt(0, 0, 0) && offset < tileAt(0, 0, 1));
        // The sprite on screen is the one written.
        const QImage shown = child<SpriteCanvas>(window, "Graph")->picture();
        // Pose pixel (1, 1) covers canvas pixels 10 to 19 at 10x, so (15, 15) shows it.
        QCOMPARE(shown.pixel(15, 15), picture.pixel(1, 1));
        const EditHistory history = EditHistory::read(t.rom.session());
        QCOMPARE(history.entries().size(), size_t(1));
        QCOMPARE(history.entries()[0].what, QStringLiteral("Sprite: Ellory Bulwark pose 1 (Standing)"));

        // The wrong size is refused, naming the size a pose has.
        picture.copy(0, 0, 16, 16).save(path);
        t.dialogs.openAnswers << path;
        importEntry->trigger();
        QCOMPARE(t.dialogs.errors.size(), 1);
        QVERIFY2(t.dialogs.errors[0].contains(QStringLiteral("a pose is 16 × 24 pixels")), qPrintable(t.dialogs.errors[0]));
    }

    // A 64 × 48 picture is the sheet; with the check box its palette is written in the same entry.
    void spriteImportSheetWithPalette()
    {
        TestContext t;
        form_Sprite window(t.context);
        pick(child<QComboBox>(window, "cbJob"), 9);
        const QString path = t.rom.tempPath(QStringLiteral("sheet.png"));
        t.dialogs.saveAnswers.enqueue(path);
        child<QAction>(window, "menu_Export_Sheet_PNG")->trigger();
        QImage sheet(path);
        // Only colour-table entry 4 changes; the pixel indices stay the same.
        sheet.setColor(4, qRgb(255, 130, 7));
        sheet.save(path);
        const QByteArray before = t.rom.bytes();

        child<QCheckBox>(window, "chkPngPalette")->setChecked(true);
        t.dialogs.openAnswers << path;
        child<QAction>(window, "menu_Import_PNG")->trigger();
        QVERIFY(t.dialogs.questions.isEmpty());
        // Only the palette word differs: (255, 130, 7) is stored as 0x021F and shown as (248, 128,
        // 0).
        const std::map<qint64, quint8> expected = {{colourAt(0, 9, 4), 0x1F}, {colourAt(0, 9, 4) + 1, 0x02}};
        QCOMPARE(t.rom.changesSince(before), expected);
        QCOMPARE(child<ColourSwatch>(window, "PicturePal(4)")->colour(), QColor(248, 128, 0));
        const EditHistory history = EditHistory::read(t.rom.session());
        QCOMPARE(history.entries().size(), size_t(1));
        QCOMPARE(history.entries()[0].what, QStringLiteral("Sprite and palette: Ellory %1 sheet").arg(NameTables::instance().jobNames()[9]));
    }

    // With both viewers open, a colour chosen in the palette viewer draws the sprite at once.
    void spriteFollowsThePaletteViewer()
    {
        TestContext t;
        form_Sprite sprite(t.context);
        // Held by unique_ptr so the palette viewer can be destroyed partway through the test.
        auto palette = std::make_unique<form_Palette>(t.context);
        auto* graph = child<SpriteCanvas>(sprite, "Graph");
        const QColor stored = graph->background();
        // With the option off, the canvas background is stored colour 0, the same as the palette
        // viewer's swatch 0.
        QCOMPARE(stored, child<ColourSwatch>(*palette, "PicturePal(0)")->colour());
        t.dialogs.colourAnswers << QColor(255, 130, 7);
        QTest::mouseClick(child<ColourSwatch>(*palette, "PicturePal(0)"), Qt::LeftButton);
        // The pending colour reaches the sprite viewer at once, cut to 5 bits per channel: (248,
        // 128, 0).
        QCOMPARE(graph->background(), QColor(248, 128, 0));
        QCOMPARE(child<ColourSwatch>(sprite, "PicturePal(0)")->colour(), QColor(248, 128, 0));

        // Another palette, the choice discarded, gives it up; so does closing the viewer.
        t.dialogs.choiceAnswers << 1;
        child<QSlider>(*palette, "Slider")->setValue(2);
        QCOMPARE(graph->background(), stored);
        child<QSlider>(*palette, "Slider")->setValue(1);
        t.dialogs.colourAnswers << QColor(255, 130, 7);
        QTest::mouseClick(child<ColourSwatch>(*palette, "PicturePal(0)"), Qt::LeftButton);
        QCOMPARE(graph->background(), QColor(248, 128, 0));
        // Destroying the palette viewer with a colour pending also drops it from the sprite
        // viewer.
        palette.reset();
        QCOMPARE(graph->background(), stored);
    }

    void spriteExportNeverReplacesTheImageOrAFifo()
    {
        TestContext t;
        const QByteArray before = t.rom.bytes();
        const QString fifo = t.rom.tempPath(QStringLiteral("fifo.png"));
        // mkfifo creates a named pipe at the export path; the test expects the export to refuse it
        // by name.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        form_Sprite window(t.context);
        // First the image file itself, then the pipe; each answer triggers one export attempt.
        for (const QString& path : {t.rom.path(), fifo}) {
            t.dialogs.saveAnswers.enqueue(path);
            child<QAction>(window, "menu_Export_PNG")->trigger();
        }
        QCOMPARE(t.dialogs.errors.size(), 2);
        QVERIFY2(t.dialogs.errors[0].contains(t.rom.path()), qPrintable(t.dialogs.errors[0]));
        QVERIFY2(t.dialogs.errors[1].contains(fifo), qPrintable(t.dialogs.errors[1]));
        QCOMPARE(t.rom.bytes(), before);
        struct stat fifoStat;
        // The pipe still exists as a pipe, so the export neither replaced nor removed it.
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &fifoStat) == 0 && S_ISFIFO(fifoStat.st_mode));
    }

    void spriteShortImage()
    {
        {
            TestContext t;
            // Cut at tileArea, no tile can be read, so opening throws.
            truncate(t.rom, tileArea);
            QVERIFY_THROWS_EXCEPTION(EditorError, form_Sprite window(t.context));
        }
        // The palettes are cut off after the window opened: picking fails and nothing moves.
        TestContext t;
        form_Sprite window(t.context);
        // Pose 8 of job 3 is the state that has to survive the failed pick.
        child<QSlider>(window, "Slider")->setValue(8);
        pick(child<QComboBox>(window, "cbJob"), 3);
        const QImage picture = child<SpriteCanvas>(window, "Graph")->picture();
        const QByteArray whole = t.rom.bytes();
        // 0x148000 lies below paletteArea and inside character 4's tiles, which start at tileAt(4,
        // 0, 0) = 0x141000.
        truncate(t.rom, 0x148000);
        pick(child<QComboBox>(window, "cbCharacter"), 4);
        QCOMPARE(t.dialogs.errors.size(), 1);
        // Only the character combo box reverts; job, pose tooltip and picture keep their values.
        QCOMPARE(child<QComboBox>(window, "cbCharacter")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(window, "cbJob")->currentIndex(), 3);
        QCOMPARE(child<QSlider>(window, "Slider")->toolTip(), QStringLiteral("Victory"));
        QCOMPARE(child<SpriteCanvas>(window, "Graph")->picture(), picture);

        // With the full image back, toggling the option works and raises no new error.
        restore(t.rom, whole);
        child<QAction>(window, "menu_BG_Color")->trigger();  // the window still works
        QCOMPARE(t.dialogs.errors.size(), 1);
        QVERIFY(child<QAction>(window, "menu_BG_Color")->isChecked());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test; the
// moc include supplies the Q_OBJECT code.
QTEST_MAIN(TestGraphicsWindows)
#include "test_graphics_windows.moc"
