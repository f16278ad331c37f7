/*
 * Edits three kinds of encounter record in one window: an enemy formation, a group of four
 * formations, and the group a zone map cell uses. The constructor builds one frame per kind and
 * registers each as an EditTracker area whose save callback is writeFormation, writeGroup or
 * writeZone. It fills the shared selector models from the whole image, then shows record 0 of
 * each. Every read goes through context_.session.capturing(loaded_), and every save hands a
 * finished WriteBatch and loaded_ to saveShownRecord. A pick is settled with the tracker before
 * the new record is read, and the current number changes only once that read has succeeded. When
 * ImageEvents::written fires, the entry names are refreshed, and the views are reloaded unless
 * this window made the write.
 */
#include "editors/encounter/form_enemy_formation.h"

#include "catalogue/picture_lists.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/conversions.h"
#include "core/editor_error.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "tables/encounter/encounter_names.h"
#include "editors/encounter/open_list_selector.h"
#include "editors/encounter/view_scroll_area.h"
#include "editors/encounter/world_map_view.h"
#include "tables/encounter/zone_table.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"
#include "widgets/number_jump.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QStringListModel>
#include <QVBoxLayout>
#include <utility>

namespace vantor {

namespace {

// Tooltips for the eight visual FX boxes; the index is the bit number that buildFlagFrame gives
// each box.
const char* const visualFxToolTips[8] = {"?", "Rises from the ground", "?", "Not used?",
                                         "Barrier walls of the Cindermoor Tower", "Shaky Background?",
                                         "Swaying deck of the Drowned Hulk", "Credits FX"};
// Tooltips for the eight music flag boxes, indexed by bit number in the same way.
const char* const musicToolTips[8] = {"Not used?", "Not used?", "Not used?", "Unique Battle (Boss)",
                                      "Music Control?", "Music Control?", "Music Control?", "Music Control?"};
// The encounter lists: an entry cut short by a narrow list shows whole in its tooltip.
class EntryList : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    // A tooltip request is answered with the display text, so the tooltip is the entry's full
    // text; every other role is passed through unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        return QStringListModel::data(index, role == Qt::ToolTipRole ? int(Qt::DisplayRole) : role);
    }
};

// One-space tooltips, so that buildFlagFrame finds an entry for each of the battle boxes 0 to 7.
const char* const battleToolTips[8] = {" ", " ", " ", " ", " ", " ", " ", " "};

// Right-aligned number box that is wide enough for one digit more than `length`, plus 14 pixels of
// frame; with length 3 the width is that of "0000" plus 14.
QLineEdit* numberBox(const QString& objectName, int length, const QString& toolTip)
{
    auto* box = new LimitedLineEdit(length);
    box->setObjectName(objectName);
    box->setToolTip(toolTip);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(length + 1, QLatin1Char('0'))) + 14);
    return box;
}

// The tooltip is set only when it is non-null, so the default argument, or a null QString, leaves
// the box with no tooltip.
QCheckBox* flagBox(const QString& objectName, const QString& caption = {}, const QString& toolTip = {})
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(objectName);
    if (!toolTip.isNull())
        box->setToolTip(toolTip);
    return box;
}

// Box index is read as the bit number, the same order that unpack uses, so packing the boxes
// unpack filled gives back the byte that was shown, unless the user has changed a box.
quint8 packed(const std::array<QCheckBox*, 8>& boxes)
{
    std::array<bool, 8> bits{};
    for (int bit = 0; bit < 8; ++bit)
        bits[bit] = boxes[bit]->isChecked();
    return flagByte(bits);
}

// Box i is checked when bit i is set: the value 0x05 checks boxes 0 and 2 and clears the other
// six.
void unpack(const std::array<QCheckBox*, 8>& boxes, quint8 value)
{
    for (int bit = 0; bit < 8; ++bit)
        boxes[bit]->setChecked((value >> bit) & 1);
}

} // namespace

form_Enemy_Formation::form_Enemy_Formation(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Enemy_Formation"));
    setWindowTitle(QStringLiteral("Group & Enemy Formation"));

    // The formation on the left, the group above the zone map on the right, in splitters; the
    // two large views scroll when the window is smaller than they are, so it fits a laptop screen.
    QWidget* formationFrame = buildFormationFrame();
    QWidget* groupFrame = buildGroupFrame();
    QWidget* zoneFrame = buildZoneFrame();
    auto* right = new QSplitter(Qt::Vertical);
    right->setObjectName(QStringLiteral("splitterGroupZone"));
    right->setChildrenCollapsible(false);
    right->addWidget(groupFrame);  // its lists scroll by themselves
    right->addWidget(new ViewScrollArea(zoneFrame));
    right->setStretchFactor(0, 1);
    auto* views = new QSplitter(Qt::Horizontal);
    views->setObjectName(QStringLiteral("splitterViews"));
    views->setChildrenCollapsible(false);
    views->addWidget(new ViewScrollArea(formationFrame));
    views->addWidget(right);
    views->setStretchFactor(0, 1);
    setCentralWidget(views);
    buildMenus();

    formationEntries_ = new EntryList(this);
    groupEntries_ = new EntryList(this);
    refreshEntryNames();  // an unreadable image throws here; the children go with the window
    // All five formation selectors share one model, so a name that changes in refreshEntryNames
    // shows in each of them at once.
    for (QComboBox* box : {static_cast<QComboBox*>(cbNumber_), cbFormation_[0], cbFormation_[1], cbFormation_[2], cbFormation_[3]})
        box->setModel(formationEntries_);
    // The group model is shared by the group list and by the zone's group selector in the same
    // way.
    cbEncounter_->setModel(groupEntries_);
    cbGroup_->setModel(groupEntries_);
    for (QComboBox* box : cbName_)
        fills::Formation::addEnemyToComboBox(box);
    cbNumber_->showEntries();
    cbEncounter_->showEntries();
    NumberJump::install(cbNumber_);
    for (QComboBox* box : cbFormation_)
        NumberJump::install(box);
    for (QComboBox* box : cbName_)
        NumberJump::install(box);

    // Each area is listed with its selectors, and each area's description gives the label the
    // tracker shows for it and the call that saves it.
    edits_ = new EditTracker(this, context_.dialogs);
    edits_->addArea(formationFrame, {cbNumber_});
    edits_->addArea(groupFrame, {cbEncounter_});
    edits_->addArea(zoneFrame, {cbWorld_, cbZone_});
    edits_->describeArea(
        formationArea, [this] { return QStringLiteral("Formation %1").arg(currentFormation_); },
        [this] { return writeFormation(); });
    edits_->describeArea(
        groupArea, [this] { return QStringLiteral("Group %1").arg(currentGroup_); }, [this] { return writeGroup(); });
    edits_->describeArea(
        zoneArea, [this] { return zoneLabel(currentWorld_, currentGround_, currentCell_.x, currentCell_.y); },
        [this] { return writeZone(); });

    // Unreadable image: the exception leaves the constructor and the children go with it.
    const RomSession reading = context_.session.capturing(loaded_);
    // Formation, group and zone group 0 are all read before the group is shown, so an unreadable
    // image fails before any view shows anything.
    showFormation(loadFormation(reading, 0));
    const EncounterGroup group = loadGroup(reading, 0);
    const int zoneGroup = loadZoneGroup(reading, 0, 0, 0, 0);
    // A group that cannot be shown is reported, and the rest of the window stays usable.
    runCommand(context_.dialogs, this, [&] { showGroup(group); });
    showZoneGroup(zoneGroup);
    // The map and its selectors show the world and ground the zone view starts on.
    cbWorld_->setCurrentIndex(0);
    cbZone_->setCurrentIndex(0);
    pictureWorld_->setPicture(Pictures::instance().imageListMap().picture(1));
    // Whatever the loads and selector settings above have put into the fields is the starting
    // state, not a change made by the user.
    edits_->markAllClean();

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        runCommand(context_.dialogs, this, [&] { refreshEntryNames(); });
        // A write made by this window is already shown here; only the entry names, which may now
        // read differently, are refreshed.
        if (source != this)
            reloadShown();
    });
    setReadingTabOrder(centralWidget());
}

void form_Enemy_Formation::reloadShown()
{
    runCommand(context_.dialogs, this, [&] {
        // A write made elsewhere is shown in every view; edits on fields it left alone stay.
        const RomSession reading = context_.session.capturing(loaded_);
        // The three areas are reloaded in the order formation, zone, group, each through the
        // tracker, which decides which fields keep the user's unsaved text.
        edits_->reloadKeepingEdits(formationArea,
                                   [&] { showFormation(loadFormation(reading, currentFormation_)); });
        edits_->reloadKeepingEdits(zoneArea, [&] {
            showZoneGroup(loadZoneGroup(reading, currentWorld_, currentGround_, currentCell_.x, currentCell_.y));
        });
        edits_->reloadKeepingEdits(groupArea, [&] { showGroup(loadGroup(reading, currentGroup_)); });
    });
}

// Reads every formation once and uses that list to name both the formation entries and the group
// entries.
void form_Enemy_Formation::refreshEntryNames()
{
    const std::vector<FormationRecord> formations = readAllFormations(context_.session);
    const QStringList formationTexts = formationEntries(formations);
    const QStringList groupTexts = groupEntries(readAllGroups(context_.session), formations);
    for (auto [model, texts] : {std::pair{formationEntries_, &formationTexts}, std::pair{groupEntries_, &groupTexts}}) {
        // When the row count differs, the whole list is replaced; otherwise only the rows whose
        // text changed are set, and the model is not reset.
        if (model->rowCount() != texts->size()) {
            model->setStringList(*texts);
            continue;
        }
        for (int row = 0; row < texts->size(); ++row) {
            const QModelIndex index = model->index(row);
            if (index.data().toString() != texts->at(row))
                model->setData(index, texts->at(row));
        }
    }
}

// boundedTo takes the smaller value on each axis: a natural hint of 1500 x 900 becomes 1340 x 700,
// while 1200 x 650 is kept as it is.
QSize form_Enemy_Formation::sizeHint() const
{
    // All of every view where that fits a laptop screen (1366 x 768 less the title bar and the
    // panel); the views scroll inside anything smaller.
    return QMainWindow::sizeHint().boundedTo(QSize(1340, 700));
}

bool form_Enemy_Formation::gridShown() const
{
    return pictureWorld_->gridShown();
}

QWidget* form_Enemy_Formation::buildFormationFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Enemy Formation "));
    frame->setObjectName(QStringLiteral("frameFormation"));

    cbNumber_ = new OpenListSelector;
    cbNumber_->setObjectName(QStringLiteral("cbNumber"));
    cbNumber_->setToolTip(QStringLiteral("Enemy Formation #"));
    cbNumber_->setWidthInCharacters(22);
    // activated fires only when the user picks an entry, not on setCurrentIndex, which is why
    // goToRecord calls pickFormation itself.
    connect(cbNumber_, &QComboBox::activated, this, &form_Enemy_Formation::pickFormation);

    // The ABP box's length comes from the digit count of the "abp" field in the formation layout,
    // so the box holds just as many digits as that field.
    txtABP_ = numberBox(QStringLiteral("txtABP"), layoutDigits(layoutField(formationFrontLayout(), "abp")),
                        QStringLiteral("ABP won after battle"));
    // Three digits, enough for the 100 that the tooltip allows.
    txtEscape_ = numberBox(QStringLiteral("txtEscape"), 3, QStringLiteral("Escape% (From 0 to 100)"));
    auto* values = new QHBoxLayout;
    auto* abpLabel = new QLabel(QStringLiteral("ABP:"));
    abpLabel->setBuddy(txtABP_);
    auto* escapeLabel = new QLabel(QStringLiteral("Escape%:"));
    escapeLabel->setBuddy(txtEscape_);
    values->addWidget(abpLabel);
    values->addWidget(txtABP_);
    values->addSpacing(16);
    values->addWidget(escapeLabel);
    values->addWidget(txtEscape_);
    values->addStretch();

    auto* flags = new QHBoxLayout;
    // Each flag frame holds eight boxes named prefix1 to prefix8, and box i stands for bit i of
    // its byte.
    flags->addWidget(buildFlagFrame(QStringLiteral(" Battle Parameters "), QStringLiteral("CheckS"), checkS_,
                                    formationBattleCaptions(), battleToolTips));
    flags->addWidget(buildFlagFrame(QStringLiteral("Music Control"), QStringLiteral("CheckU"), checkU_,
                                    formationMusicCaptions(), musicToolTips));
    flags->addWidget(buildFlagFrame(QStringLiteral(" Visual FX?! "), QStringLiteral("CheckN"), checkN_,
                                    formationVisualFxCaptions(), visualFxToolTips));

    auto* right = new QVBoxLayout;
    right->addWidget(buildSlotGrid());
    right->addLayout(values);
    right->addLayout(flags);
    right->addStretch();

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(cbNumber_);
    layout->addLayout(right);
    return frame;
}

// The slot rows line up across the coordinate, "Visible" and palette frames, so the frames
// are drawn behind one grid instead of each holding a layout of its own.
QWidget* form_Enemy_Formation::buildSlotGrid()
{
    // Pad and End columns are the edges of the frames drawn behind the grid, and columns 3, 8 and
    // 12 are the gaps between those frames: CoordPad 4 to CoordEnd 7, VisiblePad 9 to VisibleEnd
    // 11, PalettePad 13 to PaletteEnd 16.
    enum Column { SlotColumn, NameColumn, IdColumn, CoordPad = 4, XColumn, YColumn, CoordEnd,
                  VisiblePad = 9, VisibleColumn, VisibleEnd, PalettePad = 13, PaletteLeft, PaletteRight,
                  PaletteEnd };
    // Slots 0 to 3 sit on rows 2 to 5 and slots 4 to 7 on rows 8 to 11; row 6 closes the first
    // palette frame and row 7 holds the second one's title.
    enum Row { TitleRow, HeaderRow, FirstSlotRow, Palette1End = 6, Palette2Title, SecondSlotRow, LastRow = 12 };
    // Slot 5, for example, goes to row 8 + 5 - 4 = 9.
    const auto slotRow = [](int slot) { return slot < 4 ? FirstSlotRow + slot : SecondSlotRow + slot - 4; };

    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(3);

    // Frames first, so the boxes created afterwards are drawn on top of them.
    const auto frame = [&](const QString& caption, const QString& name, int row, int column, int rows, int columns) {
        auto* box = new QGroupBox(caption);
        box->setObjectName(name);
        layout->addWidget(box, row, column, rows, columns);
        return box;
    };
    // The coordinate and visible frames span all 13 rows, while the two palette frames split them:
    // rows 0 to 6, then 7 to 12, which is 12 - 7 + 1 = 6 rows.
    frame(QStringLiteral("Coordinates "), QStringLiteral("frameCoordinates"), TitleRow, CoordPad, LastRow + 1, 4);
    frame(QStringLiteral("Visible"), QStringLiteral("frameVisible"), TitleRow, VisiblePad, LastRow + 1, 3);
    frame(QStringLiteral("Palette 1?"), QStringLiteral("framePalette1"), TitleRow, PalettePad, Palette1End + 1, 4);
    frame(QStringLiteral("Palette 2?"), QStringLiteral("framePalette2"), Palette2Title, PalettePad,
          LastRow - Palette2Title + 1, 4);

    // Title rows leave room for a frame caption, since no widget of their own holds them open.
    const int titleHeight = fontMetrics().height() + 4;
    layout->setRowMinimumHeight(TitleRow, titleHeight);
    layout->setRowMinimumHeight(Palette1End, 4);
    layout->setRowMinimumHeight(Palette2Title, titleHeight);
    layout->setRowMinimumHeight(LastRow, 4);
    for (int column : {CoordPad, CoordEnd, VisiblePad, VisibleEnd, PalettePad, PaletteEnd})
        layout->setColumnMinimumWidth(column, 6);
    // These are the gaps between the frames, and they need a width because nothing is placed in
    // them.
    for (int gap : {3, 8, 12})
        layout->setColumnMinimumWidth(gap, 4);

    const auto header = [&](const QString& text, int column) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, HeaderRow, column);
    };
    header(QStringLiteral("Monster"), NameColumn);
    header(QStringLiteral("ID"), IdColumn);
    header(QStringLiteral("X"), XColumn);
    header(QStringLiteral("Y"), YColumn);

    for (int slot = 0; slot < formationSlotCount; ++slot) {
        const int row = slotRow(slot);
        auto* number = new QLabel(QString::number(slot + 1));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(number, row, SlotColumn);

        auto* name = new QComboBox;
        name->setObjectName(controlArrayName(QStringLiteral("cbName"), slot));
        name->setToolTip(QStringLiteral("Monster Name"));
        // Sized by a fixed length: measuring 368 names in each of eight boxes costs time.
        name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        name->setMinimumContentsLength(22);
        name->setMaxVisibleItems(20);
        cbName_[slot] = name;
        layout->addWidget(name, row, NameColumn);

        auto* id = numberBox(controlArrayName(QStringLiteral("txtName"), slot), 3, QStringLiteral("Monster Name ID"));
        id->setEnabled(false);
        txtName_[slot] = id;
        layout->addWidget(id, row, IdColumn);
        // The ID box follows the selector's row number, and formationInput reads the monsters from
        // these ID boxes, so this connection is what carries a name pick into a save.
        connect(name, &QComboBox::currentIndexChanged, id,
                [id](int index) { id->setText(index < 0 ? QString() : QString::number(index)); });

        // Only the first slot's tooltip names the axis; the other slots show just the range.
        const QString range = QStringLiteral("From 0 to 15");
        txtCoordX_[slot] = numberBox(controlArrayName(QStringLiteral("txtCoordX"), slot), 2,
                                     slot == 0 ? QStringLiteral("X - ") + range : range);
        txtCoordY_[slot] = numberBox(controlArrayName(QStringLiteral("txtCoordY"), slot), 2,
                                     slot == 0 ? QStringLiteral("Y - ") + range : range);
        layout->addWidget(txtCoordX_[slot], row, XColumn);
        layout->addWidget(txtCoordY_[slot], row, YColumn);

        // Slot i owns bit 7 - i of the visible flags, and bits 7 - 2i and 6 - 2i (within
        // its half) of the palette flags, the higher bit on the left.
        const int visibleBit = 7 - slot;
        // Named by bit, not by slot: slot 0 owns bit 7 and gets the box CheckM8.
        checkM_[visibleBit] = flagBox(QStringLiteral("CheckM%1").arg(visibleBit + 1));
        layout->addWidget(checkM_[visibleBit], row, VisibleColumn, Qt::AlignCenter);

        const bool firstHalf = slot < 4;
        auto& palette = firstHalf ? checkPalette1_ : checkPalette2_;
        const QString prefix = firstHalf ? QStringLiteral("Check") : QStringLiteral("CheckH");
        // Slot 5, for example, gets high = 7 - 2 * 1 = 5, so bits 5 and 4 of the second palette
        // byte, in boxes CheckH6 and CheckH5.
        const int high = 7 - 2 * (slot % 4);
        for (int side = 0; side < 2; ++side) {
            const int bit = high - side;
            const QString toolTip = slot == 7 ? QStringLiteral("Not used?") : QString();
            palette[bit] = flagBox(prefix + QString::number(bit + 1), {}, toolTip);
            layout->addWidget(palette[bit], row, side == 0 ? PaletteLeft : PaletteRight, Qt::AlignCenter);
        }
    }
    return grid;
}

// captions and toolTips are read at indices 0 to 7, so each must hold eight entries; box i is bit
// i and is named prefix plus i + 1.
QGroupBox* form_Enemy_Formation::buildFlagFrame(const QString& caption, const QString& prefix,
                                                std::array<QCheckBox*, 8>& boxes, const QStringList& captions,
                                                const char* const toolTips[8])
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(QStringLiteral("frame") + prefix);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(2);
    for (int bit = 0; bit < 8; ++bit) {
        boxes[bit] = flagBox(prefix + QString::number(bit + 1), captions[bit],
                             QString::fromLatin1(toolTips[bit]));
        layout->addWidget(boxes[bit]);
    }
    layout->addStretch();
    return frame;
}

QWidget* form_Enemy_Formation::buildGroupFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Group Formation "));
    frame->setObjectName(QStringLiteral("frameGroup"));

    cbEncounter_ = new OpenListSelector;
    cbEncounter_->setObjectName(QStringLiteral("cbEncounter"));
    cbEncounter_->setToolTip(QStringLiteral("Group #"));
    cbEncounter_->setWidthInCharacters(24);
    // As with the formation list, only a user pick reaches pickGroup through this connection.
    connect(cbEncounter_, &QComboBox::activated, this, &form_Enemy_Formation::pickGroup);

    auto* encounter = new QGroupBox(QStringLiteral(" Encounter "));
    encounter->setObjectName(QStringLiteral("frameEncounter"));
    auto* grid = new QGridLayout(encounter);
    // Label text only: the four fractions add up to 256 / 256.
    static const char* const chances[groupFormationCount] = {"90 / 256", "90 / 256", "60 / 256", "16 / 256"};
    for (int slot = 0; slot < groupFormationCount; ++slot) {
        auto* box = new QComboBox;
        box->setObjectName(controlArrayName(QStringLiteral("cbFormation"), slot));
        box->setToolTip(groupFormationCaption(slot));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
        box->setMaxVisibleItems(20);
        cbFormation_[slot] = box;
        auto* chance = new QLabel(QString::fromLatin1(chances[slot]));
        chance->setObjectName(controlArrayName(QStringLiteral("lblChance"), slot));
        grid->addWidget(box, slot, 0);
        grid->addWidget(chance, slot, 1);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(encounter);
    side->addStretch();
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(cbEncounter_);
    layout->addLayout(side);
    return frame;
}

QWidget* form_Enemy_Formation::buildZoneFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Zone Formation "));
    frame->setObjectName(QStringLiteral("frameZone"));

    pictureWorld_ = new WorldMapView;
    pictureWorld_->setObjectName(QStringLiteral("PictureWorld"));
    connect(pictureWorld_, &WorldMapView::pointerMoved, this, &form_Enemy_Formation::pointerMovedOverMap);
    connect(pictureWorld_, &WorldMapView::released, this, &form_Enemy_Formation::releasedOverMap);

    cbWorld_ = new QComboBox;
    cbWorld_->setObjectName(QStringLiteral("cbWorld"));
    // Rows are added in number order, so a selector's index is the world number, and likewise the
    // ground number for cbZone_.
    for (int world = 0; world < worldCount; ++world)
        cbWorld_->addItem(worldName(world));
    connect(cbWorld_, &QComboBox::activated, this, &form_Enemy_Formation::pickWorld);

    cbZone_ = new QComboBox;
    cbZone_->setObjectName(QStringLiteral("cbZone"));
    for (int ground = 0; ground < groundKindCount; ++ground)
        cbZone_->addItem(groundName(ground));
    connect(cbZone_, &QComboBox::activated, this, &form_Enemy_Formation::pickGround);

    // Its model, the list of group entries, is set by the constructor once the entries have been
    // read.
    cbGroup_ = new QComboBox;
    cbGroup_->setObjectName(QStringLiteral("cbGroup"));
    cbGroup_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbGroup_->setMinimumContentsLength(24);
    cbGroup_->setMaxVisibleItems(20);
    auto* groupLabel = new QLabel(QStringLiteral("Group Formation:"));
    groupLabel->setBuddy(cbGroup_);

    lblMapCoordinates_ = new QLabel(QStringLiteral("Map Coordinates: ( , )"));
    lblMapCoordinates_->setObjectName(QStringLiteral("lblMapCoordinates"));
    lblCurrentMapCoordinates_ = new QLabel(QStringLiteral("Data Coordinates: ( , )"));
    lblCurrentMapCoordinates_->setObjectName(QStringLiteral("lblCurrentMapCoordinates"));

    auto* choices = new QGridLayout;
    choices->addWidget(cbWorld_, 0, 0);
    choices->addWidget(cbZone_, 0, 1);
    choices->addWidget(groupLabel, 0, 2, Qt::AlignRight);
    choices->addWidget(cbGroup_, 0, 3);
    choices->addWidget(lblMapCoordinates_, 1, 0, 1, 2);
    choices->addWidget(lblCurrentMapCoordinates_, 1, 2, 1, 2);
    choices->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(pictureWorld_, 0, Qt::AlignHCenter);
    layout->addLayout(choices);
    layout->addStretch();
    return frame;
}

void form_Enemy_Formation::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    // Adds a File entry whose trigger calls the given save slot on this window.
    const auto entry = [&](const QString& caption, const QString& name, void (form_Enemy_Formation::*slot)()) {
        auto* action = file->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // One Ctrl+S only: the same shortcut on three entries would fire none of them.
    entry(QStringLiteral("Save &Enemy Formation"), QStringLiteral("menu_Save_Enemy"),
          &form_Enemy_Formation::saveEnemyFormation)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    entry(QStringLiteral("Save &Group Formation"), QStringLiteral("menu_Save_Group"),
          &form_Enemy_Formation::saveGroupFormation);
    entry(QStringLiteral("Save &Zone Formation"), QStringLiteral("menu_Save_Zone"),
          &form_Enemy_Formation::saveZoneFormation);

    // Sits on the menu bar itself rather than in a menu, so one click toggles the grid.
    QAction* grid = menuBar()->addAction(QStringLiteral("Toggle Grid"));
    grid->setObjectName(QStringLiteral("menu_Toggle_Grid"));
    connect(grid, &QAction::triggered, this, &form_Enemy_Formation::toggleGrid);
}

void form_Enemy_Formation::showFormation(const FormationRecord& formation)
{
    unpack(checkN_, formation.visualFx);
    txtEscape_->setText(QString::number(formation.escapeChance()));
    txtABP_->setText(QString::number(formation.abp));
    unpack(checkM_, formation.visibleFlags);
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        // The number rule already added 256 for a boss formation's low bytes.
        cbName_[slot]->setCurrentIndex(formation.monsterNumbers[slot]);
        // Taken from the selector rather than from the record, so the ID box states what the
        // selector actually shows.
        txtName_[slot]->setText(QString::number(cbName_[slot]->currentIndex()));
    }
    unpack(checkPalette1_, formation.paletteFlags1);
    unpack(checkPalette2_, formation.paletteFlags2);
    unpack(checkU_, formation.musicFlags);
    unpack(checkS_, formation.battleFlags);
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        txtCoordX_[slot]->setText(QString::number(formation.positions[slot].x));
        txtCoordY_[slot]->setText(QString::number(formation.positions[slot].y));
    }
    edits_->markClean(formationArea);
}

// The caller sets currentGroup_ first, because the messages built here name that group.
void form_Enemy_Formation::showGroup(const EncounterGroup& group)
{
    QStringList unshown;
    for (int slot = 0; slot < groupFormationCount; ++slot) {
        const int number = group.formations[slot];
        // A number without a row leaves its selector empty, so no save can write another
        // formation in its place before the user picks one.
        const bool shown = number < cbFormation_[slot]->count();
        cbFormation_[slot]->setCurrentIndex(shown ? number : -1);
        if (!shown)
            unshown << unshownFormationMessage(currentGroup_, slot, number);
    }
    // The area is marked clean before the throw, so the values that could be shown count as loaded
    // and the error reaches runCommand afterwards.
    edits_->markClean(groupArea);
    if (!unshown.isEmpty())
        throw EditorError(unshown.join(QLatin1Char('\n')));
}

void form_Enemy_Formation::showZoneGroup(int group)
{
    cbGroup_->setCurrentIndex(group);
    pictureWorld_->setMarkedCell(currentCell_);
    edits_->markClean(zoneArea);
    // The cell numbers are read again because the world or the ground may have changed along with
    // the group.
    if (pictureWorld_->gridShown())
        pictureWorld_->setCellNumbers(loadZoneGroups(context_.session, currentWorld_, currentGround_));
}

// Collects the raw texts and packed flag bytes; nothing is checked here, since formationFromInput
// does the conversion and can throw.
FormationInput form_Enemy_Formation::formationInput() const
{
    FormationInput input;
    input.visualFx = packed(checkN_);
    input.visibleFlags = packed(checkM_);
    input.paletteFlags1 = packed(checkPalette1_);
    input.paletteFlags2 = packed(checkPalette2_);
    input.musicFlags = packed(checkU_);
    input.battleFlags = packed(checkS_);
    input.escape = txtEscape_->text();
    input.abp = txtABP_->text();
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        input.monsters[slot] = txtName_[slot]->text();
        input.x[slot] = txtCoordX_[slot]->text();
        input.y[slot] = txtCoordY_[slot]->text();
    }
    return input;
}

// Throws for the first slot whose selector is empty, for example one that showGroup left at -1, so
// no save writes a group with a missing formation.
std::array<qint64, groupFormationCount> form_Enemy_Formation::selectedGroupFormations() const
{
    std::array<qint64, groupFormationCount> numbers{};
    for (int slot = 0; slot < groupFormationCount; ++slot) {
        numbers[slot] = cbFormation_[slot]->currentIndex();
        if (numbers[slot] < 0)
            throw ConversionError(groupFormationField(currentGroup_, slot) + QStringLiteral(": nothing is selected"));
    }
    return numbers;
}

void form_Enemy_Formation::pickFormation(int index)
{
    // The tracker settles the unsaved edits of the area being left; when it refuses, the pick is
    // dropped.
    if (!edits_->settlePick(formationArea, cbNumber_, currentFormation_, index))
        return;
    runCommand(context_.dialogs, this, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        const FormationRecord formation =
            readForPick(cbNumber_, currentFormation_, [&] { return loadFormation(reading, index); });
        // Updated only after the read has succeeded, so a failed read leaves currentFormation_
        // naming the record that is still shown.
        currentFormation_ = index;
        showFormation(formation);
    });
}

void form_Enemy_Formation::pickGroup(int index)
{
    if (!edits_->settlePick(groupArea, cbEncounter_, currentGroup_, index))
        return;
    runCommand(context_.dialogs, this, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        const EncounterGroup group =
            readForPick(cbEncounter_, currentGroup_, [&] { return loadGroup(reading, index); });
        currentGroup_ = index;
        showGroup(group);
    });
}

void form_Enemy_Formation::pickWorld(int index)
{
    if (!edits_->settlePick(zoneArea, cbWorld_, currentWorld_, index))
        return;
    runCommand(context_.dialogs, this, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        const auto [map, group] = readForPick(cbWorld_, currentWorld_, [&] {
            // World n uses map picture n + 1, the same rule that gives world 0 picture 1 in the
            // constructor.
            return std::pair(Pictures::instance().imageListMap().picture(index + 1),
                             loadZoneGroup(reading, index, currentGround_, currentCell_.x, currentCell_.y));
        });
        // The map and the group were both read before anything changes, so a failure leaves the
        // previous world shown in full.
        currentWorld_ = index;
        pictureWorld_->setPicture(map);
        showZoneGroup(group);
    });
}

void form_Enemy_Formation::pickGround(int index)
{
    if (!edits_->settlePick(zoneArea, cbZone_, currentGround_, index))
        return;
    runCommand(context_.dialogs, this, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        const int group = readForPick(cbZone_, currentGround_, [&] {
            return loadZoneGroup(reading, currentWorld_, index, currentCell_.x, currentCell_.y);
        });
        currentGround_ = index;
        showZoneGroup(group);
    });
}

void form_Enemy_Formation::pointerMovedOverMap(QPointF position)
{
    if (const std::optional<MapCell> cell = cellAt(position, pictureWorld_->size()))
        lblMapCoordinates_->setText(QStringLiteral("Map Coordinates: (%1, %2)").arg(cell->x + 1).arg(cell->y + 1));
}

void form_Enemy_Formation::releasedOverMap(QPointF position)
{
    // A press dragged off the map and released there picks nothing.
    const std::optional<MapCell> cell = cellAt(position, pictureWorld_->size());
    // Leaving the current cell settles the zone edits first; when that is refused, the marked cell
    // stays where it was.
    if (!cell || !edits_->settle({zoneArea}))
        return;
    runCommand(context_.dialogs, this, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        const int group = loadZoneGroup(reading, currentWorld_, currentGround_, cell->x, cell->y);
        // Changed only after the cell's group was read, so a failed read keeps the old cell and
        // its label.
        currentCell_ = *cell;
        lblCurrentMapCoordinates_->setText(
            QStringLiteral("Data Coordinates: (%1, %2)").arg(cell->x + 1).arg(cell->y + 1));
        showZoneGroup(group);
    });
}

bool form_Enemy_Formation::writeFormation()
{
    const BusyCursor busy;
    // Synced from the selector, because the number the user saved under must be the one written.
    currentFormation_ = cbNumber_->currentIndex();
    // The formation and the shown group go into one batch, and all conversions,
    // selectedGroupFormations included, throw before saveShownRecord is reached, so a bad field
    // writes nothing.
    WriteBatch batch = encodeFormation(currentFormation_, formationFromInput(formationInput()));
    batch.append(encodeGroup(currentGroup_, selectedGroupFormations()));
    // On false nothing is marked clean and the edits stay pending.
    if (!saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Formation %1").arg(currentFormation_)))
        return false;
    edits_->markClean(formationArea);
    edits_->markClean(groupArea);  // the group was written too
    return true;
}

bool form_Enemy_Formation::writeGroup()
{
    const BusyCursor busy;
    // Called only for its throw: it stops the save when any selector is empty.
    selectedGroupFormations();  // an empty selector has no text to save
    std::array<QString, groupFormationCount> texts;
    for (int slot = 0; slot < groupFormationCount; ++slot)
        texts[slot] = QString::number(cbFormation_[slot]->currentIndex());  // the box shows names too
    if (!saveShownRecord(context_, this, this, encodeGroup(currentGroup_, texts), loaded_,
                         QStringLiteral("Group %1").arg(currentGroup_)))
        return false;
    edits_->markClean(groupArea);
    return true;
}

bool form_Enemy_Formation::writeZone()
{
    const BusyCursor busy;
    const quint8 group = selectorByte(cbGroup_->currentIndex(), QStringLiteral("Group Formation"));
    if (!saveShownRecord(context_, this, this,
                         encodeZoneGroup(currentWorld_, currentGround_, currentCell_.x, currentCell_.y, group), loaded_,
                         zoneLabel(currentWorld_, currentGround_, currentCell_.x, currentCell_.y)))
        return false;
    edits_->markClean(zoneArea);
    // The grid's numbers are read again so that the saved cell shows its new group.
    if (pictureWorld_->gridShown())
        pictureWorld_->setCellNumbers(loadZoneGroups(context_.session, currentWorld_, currentGround_));
    return true;
}

void form_Enemy_Formation::saveWith(bool (form_Enemy_Formation::*write)(), const QString& notice)
{
    bool saved = false;
    // An exception is reported by runCommand and leaves `saved` false, so the notice appears only
    // after a write that returned true.
    runCommand(context_.dialogs, this, [&] { saved = (this->*write)(); });
    if (saved)
        showNotice(context_, this, notice);
}

void form_Enemy_Formation::saveEnemyFormation()
{
    saveWith(&form_Enemy_Formation::writeFormation,
             QStringLiteral("All the values for the CURRENT ENEMY Formation have been saved"));
}

void form_Enemy_Formation::saveGroupFormation()
{
    saveWith(&form_Enemy_Formation::writeGroup,
             QStringLiteral("All the values for the CURRENT GROUP Formation have been saved"));
}

void form_Enemy_Formation::saveZoneFormation()
{
    saveWith(&form_Enemy_Formation::writeZone,
             QStringLiteral("All the values for the CURRENT ZONE Formation have been saved"));
}

void form_Enemy_Formation::toggleGrid()
{
    runCommand(context_.dialogs, this, [&] {
        // The numbers are set before the grid is switched on, so the grid never shows without
        // them.
        const bool shown = !pictureWorld_->gridShown();
        // The numbers are read afresh each time: another view may have saved a zone meanwhile.
        pictureWorld_->setCellNumbers(shown ? std::optional(loadZoneGroups(context_.session, currentWorld_, currentGround_))
                                            : std::nullopt);
        pictureWorld_->setGridShown(shown);
    });
}

void form_Enemy_Formation::goToRecord(const RecordRef& record)
{
    switch (record.kind) {
    case RecordKind::Formation:
        // setCurrentIndex does not emit activated, so each pick is made explicitly after the
        // selector has been moved.
        cbNumber_->setCurrentIndex(record.index);
        pickFormation(record.index);
        break;
    case RecordKind::Group:
        cbEncounter_->setCurrentIndex(record.index);
        pickGroup(record.index);
        break;
    case RecordKind::Zone: {
        cbWorld_->setCurrentIndex(record.world);
        pickWorld(record.world);
        cbZone_->setCurrentIndex(record.ground);
        pickGround(record.ground);
        // Aims at the middle of the cell: were a cell 16 pixels wide, x = 3 would give 3 * 16 + 8
        // = 56, well inside that cell.
        const int cell = pictureWorld_->width() / mapGridSize;
        releasedOverMap(QPointF(cell * record.x + cell / 2, cell * record.y + cell / 2));
        break;
    }
    // Any other record kind leaves the window as it is.
    default:
        break;
    }
}

} // namespace vantor
