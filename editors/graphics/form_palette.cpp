/*
 * Shows one character's 16-colour palette as swatches, with the SNES and 8-bit values of each
 * colour, and writes colours chosen through the colour dialog. The character box and the slider
 * select a palette. pick asks the EditTracker to settle unsaved choices before showPalette reads
 * and shows the new palette, or else puts the selectors back. pickColour changes edited_, marks
 * the area modified and records the draft in PaletteDrafts. save builds a write request from
 * stored_ and edited_, commits it and reloads. character_, palette_, stored_ and edited_ describe
 * the palette on screen and are replaced together, only by showPalette.
 */
#include "editors/graphics/form_palette.h"

#include "catalogue/name_table.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "editors/graphics/colour_swatch.h"
#include "editors/graphics/palette_drafts.h"
#include "widgets/edit_tracker.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace vantor {

namespace {

QLineEdit* valueBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignCenter);
    // Fits four digits; the largest value shown is 255.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
    // The values follow the colour chosen for the swatch; typing would change nothing, so
    // the boxes look like text on the window, can be copied from, and take no Tab stop.
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette flat = box->palette();
    flat.setColor(QPalette::Base, flat.color(QPalette::Window));
    box->setPalette(flat);
    return box;
}

// Indexed by component, Red through Blue, to name the rows and the value boxes.
const char* const componentLetters[3] = {"R", "G", "B"};

} // namespace

form_Palette::form_Palette(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Palette"));
    setWindowTitle(QStringLiteral("Palette Viewer"));
    buildMenus();
    buildControls();
    fills::Palette::addCharacterToCombobox(cbCharacter_);
    // Must be set before showPalette below, which clears the draft of the previous palette.
    drafts_ = &PaletteDrafts::of(context_);
    tracker_ = new EditTracker(this, context_.dialogs);
    paletteArea_ = tracker_->addArea(centralWidget(), {cbCharacter_, slider_});
    // The name and the save callback are what the tracker uses when it asks about unsaved colours.
    tracker_->describeArea(
        paletteArea_,
        [this] { return QStringLiteral("Palette: %1 %2").arg(cbCharacter_->itemText(character_), lblJob_->text()); },
        [this] { return save(); });
    // character_ and palette_ still hold their initial values here, so the drafts cleared are
    // those of palette 0 of character 0.
    showPalette(0, 0);
    setReadingTabOrder(centralWidget());

    // A write made elsewhere (undo, an import) shows at once, unless colours chosen here wait
    // to be saved: those stay on screen.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // Writes from this window are skipped: save already reloads the palette itself.
        if (source != this && !tracker_->isModified(paletteArea_))
            runCommand(context_.dialogs, this, [&] { showPalette(character_, palette_); });
    });
}

form_Palette::~form_Palette()
{
    // Unsaved choices for the palette on screen are dropped from the shared drafts when the window
    // goes.
    if (drafts_)
        drafts_->clear(character_, palette_);
}

void form_Palette::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("menu_Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, [this] { runCommand(context_.dialogs, this, [&] { this->save(); }); });
}

void form_Palette::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    cbCharacter_ = new QComboBox(central);
    cbCharacter_->setObjectName(QStringLiteral("cbCharacter"));
    cbCharacter_->setMinimumContentsLength(12);
    slider_ = new QSlider(Qt::Horizontal, central);
    slider_->setObjectName(QStringLiteral("Slider"));
    // The slider counts from 1; palette p is slider value p + 1.
    slider_->setRange(1, CharacterPalettes::paletteCount);
    // A page step of 1 makes each click beside the handle move by one palette.
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    sliderValue_ = new QLabel(QStringLiteral("1"), central);
    sliderValue_->setMinimumWidth(sliderValue_->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    // Palette p belongs to job p: its name beside the number says whose colours these are.
    lblJob_ = new QLabel(central);
    lblJob_->setObjectName(QStringLiteral("lblJob"));
    lblJob_->setMinimumWidth(lblJob_->fontMetrics().horizontalAdvance(QStringLiteral("Motleycaster__")));
    top->addWidget(cbCharacter_);
    top->addSpacing(12);
    top->addWidget(slider_, 1);
    top->addWidget(sliderValue_);
    top->addWidget(lblJob_);
    outer->addLayout(top);

    // One column per colour; the SNES values above the screen values.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Swatch i sits in column 2 + i; columns 0 and 1 hold the block captions and the component
    // letters.
    for (int i = 0; i < 16; ++i) {
        auto* swatch = new ColourSwatch(central);
        swatch->setObjectName(controlArrayName(QStringLiteral("PicturePal"), i));
        swatches_[i] = swatch;
        grid->addWidget(swatch, 0, 2 + i, Qt::AlignHCenter);
        connect(swatch, &ColourSwatch::clicked, this,
                [this, i] { runCommand(context_.dialogs, this, [&] { pickColour(i); }); });
    }
    const QString blocks[2] = {QStringLiteral("Snes"), QStringLiteral("256")};
    for (int block = 0; block < 2; ++block) {
        // Block 0 starts at row 1 and block 1 at row 5, leaving row 4 as the gap sized below.
        const int firstRow = 1 + 4 * block;
        auto* blockLabel = new QLabel(blocks[block], central);
        blockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(blockLabel, firstRow, 0);
        for (int component = Red; component <= Blue; ++component) {
            const QString letter = QLatin1String(componentLetters[component]);
            grid->addWidget(new QLabel(letter + QLatin1Char(':'), central), firstRow + component, 1);
            for (int i = 0; i < 16; ++i) {
                const QString name = controlArrayName(
                    (block == 0 ? QStringLiteral("TextSnes") : QStringLiteral("Text256")) + letter, i);
                QLineEdit* box = valueBox(name, central);
                (block == 0 ? textSnes_ : text256_)[component][i] = box;
                grid->addWidget(box, firstRow + component, 2 + i);
            }
        }
    }
    grid->setRowMinimumHeight(4, 8);  // air between the two blocks
    grid->setColumnMinimumWidth(1, 18);
    outer->addLayout(grid);

    labelAddress_ = new QLabel(QStringLiteral("Address: 0"), central);
    labelAddress_->setObjectName(QStringLiteral("LabelAddress"));
    outer->addWidget(labelAddress_);

    connect(cbCharacter_, &QComboBox::activated, this, [this] { pick(); });
    // valueChanged also fires when the slider is moved from code, which is why pick blocks its
    // signals while it resets the slider.
    connect(slider_, &QSlider::valueChanged, this, [this] { pick(); });
}

void form_Palette::pick()
{
    const int character = cbCharacter_->currentIndex();
    // For example, slider value 3 selects palette 2.
    const int palette = slider_->value() - 1;
    // Returning to the palette on screen does nothing, so its unsaved colours stay.
    if (character == character_ && palette == palette_)
        return;
    // Colours chosen but not saved are asked about before another palette replaces them.
    if (tracker_->settle() && runCommand(context_.dialogs, this, [&] { showPalette(character, palette); }))
        return;
    // The selectors go back to the palette still on screen.
    const QSignalBlocker quietBox(cbCharacter_);
    const QSignalBlocker quietSlider(slider_);
    // With the signals blocked, resetting the slider cannot call pick again.
    cbCharacter_->setCurrentIndex(character_);
    slider_->setValue(palette_ + 1);
    // Puts the number and job name back to the palette still shown.
    showPaletteNumber(palette_);
}

void form_Palette::showPalette(int character, int palette)
{
    // Read first, so a failed read leaves the whole window as it was.
    RomFile file(context_.session);
    // The raw bytes are kept as stored_ for bit 15 in encode and for the change check in save.
    const QByteArray stored = CharacterPalettes::readBytes(file, character, palette);
    const PaletteColours colours = CharacterPalettes::decode(stored);

    for (int i = 0; i < 16; ++i) {
        const SnesColour& colour = colours[i];
        showColour(i, colour.screenColour(), colour.red, colour.green, colour.blue);
    }
    // The label shows the first byte past the palette, counted with the session's header offset.
    const qint64 pastPalette =
        CharacterPalettes::paletteStart(character, palette) + CharacterPalettes::paletteBytes + context_.session.headerOffset;
    labelAddress_->setText(QStringLiteral("Address: ") + upperHex(pastPalette));
    showPaletteNumber(palette);
    // Runs before character_ and palette_ change, so it is the old palette's draft that is
    // dropped.
    drafts_->clear(character_, palette_);  // choices not saved are given up
    character_ = character;
    palette_ = palette;
    stored_ = stored;
    edited_ = colours;
    tracker_->markClean(paletteArea_);
}

void form_Palette::showPaletteNumber(int palette)
{
    sliderValue_->setNum(palette + 1);
    const NameTable& jobs = NameTables::instance().jobNames();
    // Palettes past the end of the job table show no name.
    lblJob_->setText(palette < jobs.size() ? jobs[palette] : QString());
}

void form_Palette::pickColour(int i)
{
    const QColor chosen = context_.dialogs.chooseColour(this, swatches_[i]->colour());
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid() || chosen.rgb() == swatches_[i]->colour().rgb())
        return;  // cancelled, or the colour it has
    // Rebuilt from its red, green and blue only, so the alpha of the dialog's choice is dropped.
    const QColor screen(chosen.red(), chosen.green(), chosen.blue());
    // Each 8-bit component is cut to 5 bits for storage, while the swatch keeps the 8-bit choice
    // until save reloads the palette.
    const SnesColour colour{SnesColour::fiveBits(screen.red()), SnesColour::fiveBits(screen.green()),
                            SnesColour::fiveBits(screen.blue())};
    showColour(i, screen, colour.red, colour.green, colour.blue);
    edited_[i] = colour;
    tracker_->markModified(paletteArea_);
    // The whole edited palette is stored as the draft, not only the colour just chosen.
    drafts_->set(character_, palette_, edited_);
}

bool form_Palette::save()
{
    // Built from stored_, so the write keeps the loaded bit 15 and compares the file against the
    // bytes loaded.
    WriteRequest request = paletteWriteRequest(stored_, character_, palette_, edited_);
    try {
        commitWrite(context_, this, request);
    } catch (const ImageChangedError&) {
        const QString question = QStringLiteral("The palette of %1's %2 was changed in the file since it was loaded. "
                                                "Overwrite it with the colours shown?")
                                     .arg(cbCharacter_->itemText(character_), lblJob_->text());
        // Declining leaves the colours on screen and the area still modified.
        if (!context_.dialogs.question(this, question))
            return false;
        // With nothing remembered to compare against, the second commit overwrites without
        // checking.
        request.seen.reset();
        commitWrite(context_, this, request);
    }
    // The swatches and boxes show what the image now holds: the chosen colours in 5 bits.
    showPalette(character_, palette_);
    showNotice(context_, this, QStringLiteral("The changes have been saved"));
    return true;
}

void form_Palette::showColour(int i, const QColor& screen, int snesRed, int snesGreen, int snesBlue)
{
    textSnes_[Red][i]->setText(QString::number(snesRed));
    textSnes_[Green][i]->setText(QString::number(snesGreen));
    textSnes_[Blue][i]->setText(QString::number(snesBlue));
    text256_[Red][i]->setText(QString::number(screen.red()));
    text256_[Green][i]->setText(QString::number(screen.green()));
    text256_[Blue][i]->setText(QString::number(screen.blue()));
    swatches_[i]->setColour(screen);
    // The tooltip is built from the entry's index and its 8-bit colour.
    swatches_[i]->setToolTip(colourDescription(i, screen));
}

} // namespace vantor
