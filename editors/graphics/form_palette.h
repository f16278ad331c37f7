#pragma once

#include "core/editor_context.h"

#include <QMainWindow>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace vantor {

class ColourSwatch;

// Shows one job palette of one character as 16 swatches with their SNES and screen values.
// A viewer: a colour tried in the dialog is shown only, never written.
class form_Palette : public QMainWindow {
    Q_OBJECT

public:
    explicit form_Palette(EditorContext& context, QWidget* parent = nullptr);

private:
    enum Component { Red, Green, Blue };

    void buildControls();
    void pick();
    void showPalette(int character, int palette);
    void showPaletteNumber(int palette);
    void pickColour(int i);
    void showColour(int i, const QColor& screen, int snesRed, int snesGreen, int snesBlue);

    EditorContext& context_;
    QComboBox* cbCharacter_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* sliderValue_ = nullptr;
    QLabel* lblJob_ = nullptr;  // the name of the job whose palette is shown
    QLabel* labelAddress_ = nullptr;
    std::array<ColourSwatch*, 16> swatches_{};
    std::array<std::array<QLineEdit*, 16>, 3> textSnes_{};
    std::array<std::array<QLineEdit*, 16>, 3> text256_{};

    // What the controls show, so a failed load can put the selectors back.
    int character_ = 0;
    int palette_ = 0;
};

} // namespace vantor
