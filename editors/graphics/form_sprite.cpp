/*
 * Draws one pose of a character's job sprite and the sixteen palette swatches beside it, and
 * exports or imports the picture as PNG. The view on screen is kept in shown_, which holds the
 * character, job, pose, zoom and background flag. Each control copies shown_, changes one field
 * and passes the copy to change(). change() runs redraw(), and if that fails, showControls() puts
 * the controls back to shown_. redraw() reads the palette and every tile before it touches any
 * widget, and it takes a draft palette from PaletteDrafts ahead of the stored one. Draft changes
 * and image writes redraw the current view.
 */
#include "editors/graphics/form_sprite.h"

#include "catalogue/name_table.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/editor_error.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "editors/graphics/colour_swatch.h"
#include "editors/graphics/palette_drafts.h"
#include "tables/graphics/pose_tiles.h"
#include "editors/graphics/sprite_canvas.h"
#include "tables/graphics/sprite_png.h"
#include "widgets/tab_order.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace vantor {

namespace {

// Each factor becomes one checkable Zoom entry, keyed by its factor in zoomEntries_. View's
// default zoom of 10 must be in this list, because showControls() looks the entry up with at(),
// which throws std::out_of_range for a missing key.
constexpr int zoomFactors[] = {1, 2, 3, 4, 8, 10};

// Names become file-name words: letters, digits and dashes only.
QString fileWord(const QString& text)
{
    // A run of disallowed characters becomes one underscore, and dashes are kept. For example,
    // "Lv.5 (x2)" becomes "Lv_5_x2_".
    QString word = text.trimmed();
    word.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
    return word;
}

} // namespace

// The order matters. The menus and controls must exist before the combos are filled, and
// showControls() touches both the background entry and the zoom map. redraw() is called here
// directly, not through runCommand().
form_Sprite::form_Sprite(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Sprite"));
    setWindowTitle(QStringLiteral("Job Sprite Viewer"));
    buildMenus();
    buildControls();
    fills::Sprite::addCharacterToCombobox(cbCharacter_);
    fills::Sprite::addJobToCombobox(cbJob_);
    showControls(shown_);
    redraw(shown_);
    setReadingTabOrder(centralWidget());

    // The palette viewer's choices, and writes made anywhere, show at once.
    connect(&PaletteDrafts::of(context_), &PaletteDrafts::changed, this, [this](int character, int palette) {
        // Drafts are keyed by character and job palette, so only a change to the pair on screen
        // triggers a redraw.
        if (character == shown_.character && palette == shown_.job)
            change(shown_);
    });
    // Any write to the image rereads the current view, so the tiles and stored palette on screen
    // follow it.
    connect(context_.events.get(), &ImageEvents::written, this, [this] { change(shown_); });
}

void form_Sprite::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menu_File"));

    menuBackground_ = file->addAction(QStringLiteral("Ignore BG color"));
    menuBackground_->setObjectName(QStringLiteral("menu_BG_Color"));
    menuBackground_->setCheckable(true);
    // The new flag goes through change(), like every other control, so a failed redraw clears the
    // check again.
    connect(menuBackground_, &QAction::triggered, this, [this](bool on) {
        View next = shown_;
        next.ignoreBackground = on;
        change(next);
    });

    QMenu* zoom = file->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("menu_zoom"));
    // Exclusive: choosing the checked entry again keeps it checked.
    auto* group = new QActionGroup(this);
    // The zoom entries are exclusive, so exactly one of them stays checked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int factor : zoomFactors) {
        QAction* entry = zoom->addAction(QStringLiteral("%1x").arg(factor));
        entry->setObjectName(controlArrayName(QStringLiteral("menu_zoom_option"), factor));
        entry->setCheckable(true);
        group->addAction(entry);
        // The map lets showControls() check the entry for any view's zoom.
        zoomEntries_[factor] = entry;
        connect(entry, &QAction::triggered, this, [this, factor] {
            View next = shown_;
            next.zoom = factor;
            change(next);
        });
    }

    file->addSeparator();
    QAction* exportEntry = file->addAction(QStringLiteral("Export PNG..."));
    // Export, sheet export and import each run inside runCommand(). change() treats a false result
    // from that same wrapper as a failed redraw.
    exportEntry->setObjectName(QStringLiteral("menu_Export_PNG"));
    connect(exportEntry, &QAction::triggered, this,
            [this] { runCommand(context_.dialogs, this, [&] { exportPng(false); }); });
    QAction* exportSheet = file->addAction(QStringLiteral("Export Sheet PNG..."));
    exportSheet->setObjectName(QStringLiteral("menu_Export_Sheet_PNG"));
    connect(exportSheet, &QAction::triggered, this,
            [this] { runCommand(context_.dialogs, this, [&] { exportPng(true); }); });
    QAction* importEntry = file->addAction(QStringLiteral("Import PNG..."));
    importEntry->setObjectName(QStringLiteral("menu_Import_PNG"));
    connect(importEntry, &QAction::triggered, this, [this] { runCommand(context_.dialogs, this, [&] { importPng(); }); });
}

void form_Sprite::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    cbCharacter_ = new QComboBox(central);
    cbCharacter_->setObjectName(QStringLiteral("cbCharacter"));
    cbCharacter_->setToolTip(QStringLiteral("Character"));
    cbCharacter_->setMinimumContentsLength(10);
    cbJob_ = new QComboBox(central);
    cbJob_->setObjectName(QStringLiteral("cbJob"));
    cbJob_->setToolTip(QStringLiteral("Job"));
    cbJob_->setMinimumContentsLength(12);
    chkPngPalette_ = new QCheckBox(QStringLiteral("Import the palette with the PNG"), central);
    chkPngPalette_->setObjectName(QStringLiteral("chkPngPalette"));
    chkPngPalette_->setToolTip(QStringLiteral("File > Import PNG... takes the colours from the picture (at most 16) "
                                              "and writes them as this job's palette"));
    top->addWidget(cbCharacter_);
    top->addWidget(cbJob_);
    top->addStretch();
    top->addWidget(chkPngPalette_);
    outer->addLayout(top);

    slider_ = new QSlider(Qt::Horizontal, central);
    slider_->setObjectName(QStringLiteral("Slider"));
    // Poses are numbered from 1 to poseCount, and View starts at pose 1. exportPng() reserves 0
    // for the whole sheet.
    slider_->setRange(1, PoseTiles::poseCount);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    outer->addWidget(slider_);

    auto* body = new QHBoxLayout;
    graph_ = new SpriteCanvas;
    graph_->setObjectName(QStringLiteral("Graph"));
    auto* scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("GraphArea"));
    scroll->setWidgetResizable(true);  // the surface fills the area and grows past it with the zoom
    scroll->setWidget(graph_);
    // The frame is counted on both sides, so at 10x the whole sprite fits without scrolling. With
    // a frame width of 1, that adds 2 pixels each way.
    const int frame = 2 * scroll->frameWidth();
    scroll->setMinimumSize(JobSprite::width * 10 + frame, JobSprite::height * 10 + frame);
    body->addWidget(scroll, 1);

    auto* swatchGrid = new QGridLayout;
    swatchGrid->setSpacing(4);
    for (int i = 0; i < 16; ++i) {
        auto* swatch = new ColourSwatch(central);
        swatch->setObjectName(controlArrayName(QStringLiteral("PicturePal"), i));
        swatches_[i] = swatch;
        // Swatches fill two columns of eight rows; for example, swatch 5 goes to row 2, column 1.
        // The stretch on row 8 keeps the swatches at the top.
        swatchGrid->addWidget(swatch, i / 2, i % 2);
        connect(swatch, &ColourSwatch::clicked, this,
                [this, i] { runCommand(context_.dialogs, this, [&] { pickColour(i); }); });
    }
    swatchGrid->setRowStretch(8, 1);
    body->addLayout(swatchGrid);
    outer->addLayout(body, 1);

    // activated fires only on a user's choice, so setting an index in code does not loop back
    // here. The slider's valueChanged does fire on setValue, which is why showControls() blocks
    // signals.
    connect(cbCharacter_, &QComboBox::activated, this, [this](int index) {
        View next = shown_;
        next.character = index;
        change(next);
    });
    connect(cbJob_, &QComboBox::activated, this, [this](int index) {
        View next = shown_;
        next.job = index;
        change(next);
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        View next = shown_;
        next.pose = value;
        change(next);
    });
}

// next is a copy; shown_ changes only when redraw() succeeds, inside it.
void form_Sprite::change(View next)
{
    if (!runCommand(context_.dialogs, this, [&] { redraw(next); }))
        showControls(shown_);  // the controls go back to the sprite still on screen
}

void form_Sprite::showControls(const View& view)
{
    // The blockers last until the function returns. They stop the slider from calling change()
    // again while the controls are set.
    const QSignalBlocker quietCharacter(cbCharacter_);
    const QSignalBlocker quietJob(cbJob_);
    const QSignalBlocker quietSlider(slider_);
    cbCharacter_->setCurrentIndex(view.character);
    cbJob_->setCurrentIndex(view.job);
    slider_->setValue(view.pose);
    slider_->setToolTip(PoseTiles::name(view.pose));
    menuBackground_->setChecked(view.ignoreBackground);
    zoomEntries_.at(view.zoom)->setChecked(true);
}

void form_Sprite::redraw(const View& view)
{
    // Everything is read before anything is shown, so a damaged image changes nothing.
    RomFile file(context_.session);
    // value_or's argument is evaluated before the call, so the stored palette is read, and must be
    // readable, even when a draft is used.
    const PaletteColours palette =
        PaletteDrafts::of(context_).draft(view.character, view.job).value_or(loadPalette(file, view.job, view.character));
    JobSprite sprite;
    // Parts are painted from the last to the first, so part 1 is painted last.
    for (int part = PoseTiles::partCount; part >= 1; --part) {
        const QByteArray bitplane = loadBitplane(file, view.character, view.job, PoseTiles::tile(view.pose, part));
        paintSprite(sprite, loadSprite(bitplane), JobSpriteTiles::partColumn(part), JobSpriteTiles::partRow(part));
    }

    ScreenColours colours;
    for (int i = 0; i < 16; ++i) {
        const QColor screen = palette[i].screenColour();
        colours[i] = screen.rgb();
        swatches_[i]->setColour(screen);
        swatches_[i]->setToolTip(colourDescription(i, screen));
    }
    if (view.ignoreBackground)
        colours[0] = ignoredBackground().rgb();  // for drawing only: swatch 0 keeps the stored colour
    graph_->showPicture(sprite.image(colours, view.zoom), QColor::fromRgb(colours[0]));
    // The palette and view are kept only after every read and draw has succeeded.
    palette_ = palette;
    shown_ = view;
    showControls(view);
}

// The arguments arrive as job, character, and the table read takes them as character, job.
PaletteColours form_Sprite::loadPalette(RomFile& file, int job, int character) const
{
    return CharacterPalettes::read(file, character, job);
}

QByteArray form_Sprite::loadBitplane(RomFile& file, int character, int job, int tile) const
{
    const qint64 offset = JobSpriteTiles::tileStart(character, job, tile);
    // The check covers the end of the whole tile table (last + 1) before tileBytes are read at the
    // tile's offset.
    requireTable(file, QStringLiteral("job sprite tile table"), JobSpriteTiles::last + 1);
    return file.readBytes(offset, JobSpriteTiles::tileBytes);
}

TilePixels form_Sprite::loadSprite(const QByteArray& bitplane) const
{
    return JobSpriteTiles::decodeTile(bitplane);
}

void form_Sprite::paintSprite(JobSprite& sprite, const TilePixels& tile, int column, int row) const
{
    sprite.paintTile(tile, column, row);
}

void form_Sprite::pickColour(int i)
{
    // An invalid colour means the dialog was dismissed, and then nothing changes.
    const QColor chosen = context_.dialogs.chooseColour(this, palette_[i].screenColour());
    if (!chosen.isValid())
        return;
    // The colour is rebuilt from its red, green and blue values alone, which drops any alpha. Only
    // the swatch and its tooltip change here.
    const QColor screen(chosen.red(), chosen.green(), chosen.blue());
    swatches_[i]->setColour(screen);
    swatches_[i]->setToolTip(colourDescription(i, screen));
}

QString form_Sprite::suggestedPngName(bool sheet) const
{
    const NameTables& names = NameTables::instance();
    // For example, character "Ana", job "White Mage" and pose "Walk 1" give
    // "Ana_White_Mage_Walk_1.png". The sheet gives "Ana_White_Mage_sheet.png".
    return QStringLiteral("%1_%2_%3.png")
        .arg(fileWord(names.characterNames()[shown_.character]), fileWord(names.jobNames()[shown_.job]),
             sheet ? QStringLiteral("sheet") : fileWord(PoseTiles::name(shown_.pose)));
}

// The pose (16 × 24) or the job's 48 tiles (64 × 48) as an indexed PNG with the job's stored
// palette: the picture Import PNG... takes back.
void form_Sprite::exportPng(bool sheet)
{
    const QString path = context_.dialogs.saveFileName(this, QStringLiteral("Export PNG"),
                                                       QStringLiteral("PNG Image (*.png)"), suggestedPngName(sheet),
                                                       QStringLiteral("png"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Pose 0 in SpriteArea asks for the whole sheet.
    exportSpritePng(context_.session, SpriteArea{shown_.character, shown_.job, sheet ? 0 : shown_.pose}, path);
}

// A 64 × 48 picture is the job's sheet; any other is taken for the pose shown (and refused
// when it is not 16 × 24).
void form_Sprite::importPng()
{
    const QString path = context_.dialogs.openFileName(this, QStringLiteral("Import PNG"), QStringLiteral("PNG Image (*.png)"));
    if (path.isEmpty())
        return;
    QFile in(path);
    // The EditorError ends in runCommand() from the menu's handler.
    if (!in.open(QIODevice::ReadOnly))
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(path, in.errorString()));
    // Only the first 64 bytes are read, to learn the picture's size from the PNG header. A match
    // with a default SpriteArea's size takes the file as the sheet, which uses pose 0, as in
    // exportPng().
    const bool sheet = pngHeaderSize(in.read(64)) == SpriteArea{}.size();
    in.close();
    const SpriteArea area{shown_.character, shown_.job, sheet ? 0 : shown_.pose};
    const SpriteImport plan = readSpriteImport(context_.session, area, path, chkPngPalette_->isChecked());
    // An empty batch means no byte would change.
    if (plan.request.batch.isEmpty()) {
        showNotice(context_, this, QStringLiteral("The picture matches the image; nothing was written."));
        return;
    }
    // Tiles shared with other poses would change those poses too. If the question is declined,
    // nothing is written.
    if (!plan.otherPoses.empty()) {
        QStringList poses;
        for (int pose : plan.otherPoses)
            poses << QStringLiteral("%1 (%2)").arg(pose).arg(PoseTiles::name(pose));
        const QString question = QStringLiteral("Other poses use tiles this picture changes: %1 will change too. "
                                                "Import the picture?")
                                     .arg(poses.join(QStringLiteral(", ")));
        if (!context_.dialogs.question(this, question))
            return;
    }
    // When the write raises the image's written news, the constructor's connection redraws the
    // view from the new bytes.
    commitWrite(context_, this, plan.request);
}

} // namespace vantor
