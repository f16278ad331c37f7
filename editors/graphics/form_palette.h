#pragma once

#include "core/editor_context.h"
#include "tables/graphics/character_palettes.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace vantor {

class ColourSwatch;
class PaletteDrafts;

class EditTracker;

// Shows one job palette of one character as 16 swatches with their SNES and screen values.
// A colour chosen for a swatch is an edit; File > Save writes the palette.
class form_Palette : public QMainWindow {
    Q_OBJECT

public:
    explicit form_Palette(EditorContext& context, QWidget* parent = nullptr);
    ~form_Palette() override;

private:
    enum Component { Red, Green, Blue };

    void buildMenus();
    void buildControls();
    void pick();
    void showPalette(int character, int palette);
    void showPaletteNumber(int palette);
    void pickColour(int i);
    void showColour(int i, const QColor& screen, int snesRed, int snesGreen, int snesBlue);
    bool save();

    EditorContext& context_;
    QComboBox* cbCharacter_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* sliderValue_ = nullptr;
    QLabel* lblJob_ = nullptr;  // the name of the job whose palette is shown
    QLabel* labelAddress_ = nullptr;
    std::array<ColourSwatch*, 16> swatches_{};
    std::array<std::array<QLineEdit*, 16>, 3> textSnes_{};
    std::array<std::array<QLineEdit*, 16>, 3> text256_{};

    EditTracker* tracker_ = nullptr;
    // Gone with the image's news of writes, which may end before this window does.
    QPointer<PaletteDrafts> drafts_;
    int paletteArea_ = 0;

    // What the controls show, so a failed load can put the selectors back.
    int character_ = 0;
    int palette_ = 0;
    QByteArray stored_;       // the palette's bytes as loaded
    PaletteColours edited_{};  // what Save writes: the stored colours with the choices made since
};

} // namespace vantor
