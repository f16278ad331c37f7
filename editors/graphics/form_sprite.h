#pragma once

#include "core/editor_context.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite.h"

#include <QMainWindow>
#include <array>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QSlider;

namespace vantor {

class ColourSwatch;
class RomFile;
class SpriteCanvas;

// Draws one pose of one character's job sprite, magnified, beside the swatches of its
// palette (with the colours chosen in the palette viewer and not saved yet). Pictures go out
// and come back in as PNG.
class form_Sprite : public QMainWindow {
    Q_OBJECT

public:
    explicit form_Sprite(EditorContext& context, QWidget* parent = nullptr);

    // Stands in for the stored colour 0 while "Ignore BG color" is on.
    static QColor ignoredBackground() { return QColor(236, 233, 216); }

private:
    struct View {
        int character = 0;
        int job = 0;
        int pose = 1;
        int zoom = 10;
        bool ignoreBackground = false;
    };

    void buildMenus();
    void buildControls();
    void change(View next);
    void showControls(const View& view);
    void redraw(const View& view);
    PaletteColours loadPalette(RomFile& file, int job, int character) const;
    QByteArray loadBitplane(RomFile& file, int character, int job, int tile) const;
    TilePixels loadSprite(const QByteArray& bitplane) const;
    void paintSprite(JobSprite& sprite, const TilePixels& tile, int column, int row) const;
    void pickColour(int i);
    void exportPng(bool sheet);
    QString suggestedPngName(bool sheet) const;
    void importPng();

    EditorContext& context_;
    QComboBox* cbCharacter_ = nullptr;
    QComboBox* cbJob_ = nullptr;
    QSlider* slider_ = nullptr;
    SpriteCanvas* graph_ = nullptr;
    std::array<ColourSwatch*, 16> swatches_{};
    QAction* menuBackground_ = nullptr;
    QCheckBox* chkPngPalette_ = nullptr;
    std::map<int, QAction*> zoomEntries_;

    View shown_;
    PaletteColours palette_{};  // the colours of the sprite on screen
};

} // namespace vantor
