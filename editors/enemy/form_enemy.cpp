/*
 * Main window that shows one enemy at a time on two tabs and writes it back to the image.
 * pickEnemy reads the record first and only then moves currentEnemy_, the picture, the label and
 * Save to it; showRecord fills every control, and recordFromControls with saveEnemy reads them
 * back into a WriteBatch. An EditTracker holds the unsaved-edit state of area 0: picks ask it to
 * settle first, loads mark it clean, and writes from other sources reload through it. The flag
 * checkboxes are built and filled by walking enemyFlagGroups, so flagBoxes_[g] holds group g's
 * eight bits.
 */
#include "editors/enemy/form_enemy.h"

#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/conversions.h"
#include "core/editor_error.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/enemy/enemy_report.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"
#include "widgets/number_jump.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantor {

namespace {

// Both the picture label's minimum size and each shown pixmap are multiplied by this, so changing
// it keeps the two matched.
constexpr int pictureScale = 4;

// statsDigits and statsValue both look their field up here, so a box's width and its accepted
// range come from the same layout entry.
const LayoutField<EnemyRecord>& statsField(const char* key)
{
    return layoutField(enemyStatsLayout(), key);
}

// How many characters the box of a stats field takes.
int statsDigits(const char* key)
{
    return layoutDigits(statsField(key));
}

// The number a box holds, in the field's range; `name` is how messages call the field.
int statsValue(const QLineEdit* box, const char* key, const QString& name)
{
    // The limit passed is the layout field's maximum, the same entry statsDigits sizes the box
    // from; name is the caption used in any message.
    return fieldFromText(box->text(), int(statsField(key).maximum), name);
}

// Ties the caption to its box as buddy; the label has no parent until a layout places it.
QLabel* label(const QString& text, QWidget* buddy)
{
    auto* result = new QLabel(text);
    result->setBuddy(buddy);
    return result;
}

} // namespace

form_Enemy::form_Enemy(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Enemy"));
    setWindowTitle(QStringLiteral(" Enemy Information"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabEnemy"));
    tabs->addTab(buildEnemyTab(), QStringLiteral("Enemy"));
    tabs->addTab(buildStatusTab(), QStringLiteral("Status"));
    setCentralWidget(tabs);
    buildMenus();

    // The lists are filled after both tabs exist, since the boxes must be built, and before
    // pickEnemy(0), whose showRecord sets indices into them.
    fills::Enemy::addEnemyToComboBox(cbName_);
    for (QComboBox* box : {cbRareSteal_, cbCommonSteal_, cbRareDrop_, cbCommonDrop_})
        fills::Enemy::addItemToComboBox(box);
    for (QComboBox* box : cbControl_)
        fills::Enemy::addMagicAttackToComboBox(box);
    fills::Enemy::addMagicAttackToComboBox(cbRelease_);
    fills::Enemy::addGFXToComboBox(cbAttack_);
    fills::Enemy::addSpecialtyToComboBox(cbSpecialty_);
    // Kept so showSpecialty can count the named entries and swap the shared model back after
    // showing a private one.
    specialtyNames_ = cbSpecialty_->model();
    NumberJump::install(cbName_);

    // User picks only: loads set the selections themselves and must not run these twice.
    connect(cbName_, &QComboBox::activated, this, [this](int n) {
        // A pick goes ahead only when settlePick returns true for area 0; otherwise nothing here
        // loads and the shown enemy stays.
        if (edits_->settlePick(0, cbName_, currentEnemy_, n))
            runCommand(context_.dialogs, this, [&] { pickEnemy(n); });
    });
    // Only the number box follows a user's attack pick; showRecord sets both the selector and the
    // box when loading.
    connect(cbAttack_, &QComboBox::activated, this, [this](int index) {
        runCommand(context_.dialogs, this, [&] { txtGraph_->setText(QString::number(index)); });
    });

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source != this)
            runCommand(context_.dialogs, this, [&] { edits_->reloadKeepingEdits(0, [&] { loadEnemy(currentEnemy_); }); });
    });

    // Built after the connects but before pickEnemy(0), whose markClean needs it; the lambdas
    // above use edits_ only when they run.
    edits_ = new EditTracker(this, context_.dialogs);
    edits_->addArea(centralWidget(), {cbName_});
    // Area 0 is described by the enemy's number and list text, and its save goes through
    // saveEnemy.
    edits_->describeArea(
        0, [this] { return QStringLiteral("Enemy %1 %2").arg(currentEnemy_).arg(cbName_->itemText(currentEnemy_)); },
        [this] { return saveEnemy(); });

    // The window opens on enemy 0 as if it had been picked: picture, label and Save included.
    // An unreadable image throws; the children go with the half-built window.
    pickEnemy(0);
    // Runs last, once every box of both tabs exists.
    setReadingTabOrder(centralWidget());
}

QLineEdit* form_Enemy::numberBox(const QString& name, const QString& tooltip, int maxChars)
{
    auto* box = new LimitedLineEdit(maxChars);
    box->setObjectName(name);
    box->setToolTip(tooltip);
    // Width fits maxChars + 2 zeros in the box's own font plus 12 pixels, so a 3-character box is
    // measured on five zeros.
    const int width = box->fontMetrics().horizontalAdvance(QString(maxChars + 2, QLatin1Char('0')));
    box->setFixedWidth(width + 12);
    return box;
}

QComboBox* form_Enemy::selector(const QString& name, const QString& tooltip)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setToolTip(tooltip);
    // Sizing to the longest of hundreds of names costs time at every opening.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // 16 characters decide the width instead; cbName_ raises this to 22 and cbSpecialty_ to 14
    // after creation.
    box->setMinimumContentsLength(16);
    box->setMaxVisibleItems(20);
    return box;
}

QWidget* form_Enemy::buildEnemyTab()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox(page);  // the tab's one frame, without caption
    frame->setObjectName(QStringLiteral("frameEnemy"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);  // the whole page: the taller Status tab sets the height

    cbName_ = selector(QStringLiteral("cbName"), QStringLiteral("Enemy Name"));
    cbName_->setMinimumContentsLength(22);
    txtID_ = numberBox(QStringLiteral("txtID"), QStringLiteral("Enemy Index ID"), 3);
    // Disabled: the number follows the pick and showRecord fills it.
    txtID_->setEnabled(false);
    auto* lblName = label(QStringLiteral("Name:"), cbName_);
    lblName->setObjectName(QStringLiteral("lblName(0)"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblName);
    nameRow->addWidget(cbName_, 1);
    nameRow->addWidget(txtID_);

    auto* pictureFrame = new QFrame;
    pictureFrame->setObjectName(QStringLiteral("framePicture"));
    pictureFrame->setToolTip(QStringLiteral("Enemy Sprite"));
    pictureFrame->setFrameShape(QFrame::StyledPanel);
    pictureFrame->setFrameShadow(QFrame::Sunken);
    ImageEnemy_ = new QLabel(pictureFrame);
    ImageEnemy_->setObjectName(QStringLiteral("ImageEnemy"));
    ImageEnemy_->setToolTip(QStringLiteral("Enemy Sprite"));
    ImageEnemy_->setAlignment(Qt::AlignCenter);
    // The label's minimum is the enemy picture size times pictureScale, the same factor each shown
    // sprite is scaled by.
    const QSize picture = Pictures::instance().imageListEnemy().pictureSize() * pictureScale;
    ImageEnemy_->setMinimumSize(picture);
    // The picture frame takes the height the tab has to spare, the monster in its middle.
    pictureFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* pictureLayout = new QVBoxLayout(pictureFrame);
    pictureLayout->setContentsMargins(6, 6, 6, 6);
    pictureLayout->addWidget(ImageEnemy_);

    txtLevel_ = numberBox(QStringLiteral("txtLevel"), QStringLiteral("Level"), statsDigits("level"));
    txtHP_ = numberBox(QStringLiteral("txtHP"), QStringLiteral("Current HP"), statsDigits("hp"));
    txtMP_ = numberBox(QStringLiteral("txtMP"), QStringLiteral("Current MP"), statsDigits("mp"));
    txtExp_ = numberBox(QStringLiteral("txtExp"), QStringLiteral("Experience"), statsDigits("exp"));
    txtGil_ = numberBox(QStringLiteral("txtGil"), QStringLiteral("Gil"), statsDigits("gil"));
    txtAttack_ = numberBox(QStringLiteral("txtAttack"), QStringLiteral("Attack"), statsDigits("attack"));
    txtAttackMult_ = numberBox(QStringLiteral("txtAttackMult"), QStringLiteral("Attack Multiplier"),
                               statsDigits("attackMultiplier"));
    txtEvade_ = numberBox(QStringLiteral("txtEvade"), QStringLiteral("Evade"), statsDigits("evade"));
    txtDefense_ = numberBox(QStringLiteral("txtDefense"), QStringLiteral("Defense"), statsDigits("defense"));
    txtSpeed_ = numberBox(QStringLiteral("txtSpeed"), QStringLiteral("Speed"), statsDigits("speed"));
    txtMagicPower_ = numberBox(QStringLiteral("txtMagicPower"), QStringLiteral("Magic Power"),
                               statsDigits("magicPower"));
    // Derived by magicMultiplier from magic power and level, so it is disabled and
    // recordFromControls never reads it.
    txtMagicMult_ = numberBox(QStringLiteral("txtMagicMult"), QStringLiteral("Magic Multiplier (Is a formula)"), 3);
    txtMagicMult_->setEnabled(false);
    txtMagicEvade_ = numberBox(QStringLiteral("txtMagicEvade"), QStringLiteral("Magic Evade"),
                               statsDigits("magicEvade"));
    txtMagicDefense_ = numberBox(QStringLiteral("txtMagicDefense"), QStringLiteral("Magic Defense"),
                                 statsDigits("magicDefense"));

    auto* stats = new QGridLayout;
    stats->setHorizontalSpacing(8);
    // Each stat's caption goes in grid column 3 * column and its box in the next one; Magic Power
    // (column 2) takes grid columns 6 and 7.
    const struct {
        const char* caption;
        QLineEdit* box;
        int row, column;
    } statBoxes[] = {
        {"Level:", txtLevel_, 0, 0},          {"HP:", txtHP_, 1, 0},
        {"MP:", txtMP_, 2, 0},                {"Exp:", txtExp_, 3, 0},
        {"Gil:", txtGil_, 4, 0},              {"Attack:", txtAttack_, 0, 1},
        {"Attack Mult:", txtAttackMult_, 1, 1}, {"Evade:", txtEvade_, 2, 1},
        {"Defense:", txtDefense_, 3, 1},      {"Speed:", txtSpeed_, 4, 1},
        {"Magic Power:", txtMagicPower_, 0, 2}, {"Magic Mult:", txtMagicMult_, 1, 2},
        {"Magic Evade:", txtMagicEvade_, 2, 2}, {"Magic Defense:", txtMagicDefense_, 3, 2},
    };
    for (const auto& stat : statBoxes) {
        stats->addWidget(label(QLatin1String(stat.caption), stat.box), stat.row, 3 * stat.column, Qt::AlignRight);
        stats->addWidget(stat.box, stat.row, 3 * stat.column + 1, Qt::AlignLeft);
    }
    // Columns 2 and 5 are the empty gaps between trios, and column 8, after the last trio, takes
    // spare width so the boxes stay packed to the left.
    stats->setColumnMinimumWidth(2, 16);
    stats->setColumnMinimumWidth(5, 16);
    stats->setColumnStretch(8, 1);

    // Shows cbAttack_'s index as a number; disabled, it changes only through the selector or a
    // load.
    txtGraph_ = numberBox(QStringLiteral("txtGraph"), QStringLiteral("ID"), 3);
    txtGraph_->setEnabled(false);
    cbAttack_ = selector(QStringLiteral("cbAttack"), QStringLiteral("Attack Graphics + Sound"));
    auto* attackRow = new QHBoxLayout;
    attackRow->addWidget(label(QStringLiteral("Attack Index:"), cbAttack_));
    attackRow->addWidget(txtGraph_);
    attackRow->addWidget(cbAttack_, 1);

    auto* numbers = new QVBoxLayout;
    numbers->addLayout(stats);
    numbers->addLayout(attackRow);

    cbCommonDrop_ = selector(QStringLiteral("cbCommonDrop"), QStringLiteral("Drop (Always)"));
    cbRareDrop_ = selector(QStringLiteral("cbRareDrop"), QStringLiteral("Drop (Rare)"));
    cbCommonSteal_ = selector(QStringLiteral("cbCommonSteal"), QStringLiteral("Common Steal"));
    cbRareSteal_ = selector(QStringLiteral("cbRareSteal"), QStringLiteral("Rare Steal"));
    // Each box with a caption of its own: the two of a frame differ only by their tooltips.
    const auto framed = [](const QString& caption, const QString& name,
                           std::initializer_list<std::pair<const char*, QWidget*>> boxes) {
        auto* group = new QGroupBox(caption);
        group->setObjectName(name);
        auto* layout = new QFormLayout(group);
        for (const auto& [boxCaption, box] : boxes) {
            // A null caption puts the box alone across the row, as Release uses it.
            if (boxCaption)
                layout->addRow(label(QLatin1String(boxCaption), box), box);
            else
                layout->addRow(box);
        }
        return group;
    };
    auto* drop = framed(QStringLiteral(" Drop "), QStringLiteral("frameDrop"),
                        {{"Always:", cbCommonDrop_}, {"Rare:", cbRareDrop_}});
    auto* steal = framed(QStringLiteral(" Steal "), QStringLiteral("frameSteal"),
                         {{"Common:", cbCommonSteal_}, {"Rare:", cbRareSteal_}});

    auto* control = new QGroupBox(QStringLiteral(" Control / Charmed"));
    control->setObjectName(QStringLiteral("frameControl"));
    auto* controlLayout = new QFormLayout(control);
    for (int k = 0; k < 4; ++k) {
        // Tooltips and captions count from 1: slot k = 0 reads Control Option #1.
        cbControl_[k] = selector(controlArrayName(QStringLiteral("cbControl"), k), QStringLiteral("Control Option #%1").arg(k + 1));
        controlLayout->addRow(label(QStringLiteral("#%1:").arg(k + 1), cbControl_[k]), cbControl_[k]);
    }
    cbRelease_ = selector(QStringLiteral("cbRelease"), QString());
    auto* release = framed(QStringLiteral(" Release "), QStringLiteral("frameRelease"), {{nullptr, cbRelease_}});

    // The enemy and its numbers on the left, loot and commands on the right.
    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addWidget(pictureFrame, 1);
    left->addLayout(numbers);
    auto* right = new QVBoxLayout;
    right->addWidget(drop);
    right->addWidget(steal);
    right->addWidget(control);
    right->addWidget(release);
    right->addStretch();

    auto* frameLayout = new QHBoxLayout(frame);
    // Left and right columns share the width 3:2, with 6 pixels between them.
    frameLayout->addLayout(left, 3);
    frameLayout->addSpacing(6);
    frameLayout->addLayout(right, 2);
    return page;
}

QGroupBox* form_Enemy::flagFrame(const QString& caption, const QString& tooltip, const QString& suffix,
                                 const EnemyFlagCaptions& captions, std::array<QCheckBox*, 8>& boxes)
{
    // Fills boxes so bit b of the flag byte is the b-th box from the top; each box is named from
    // bit + 1 and the group's suffix, so group EI's first box is Check1EI.
    auto* group = new QGroupBox(caption);
    group->setObjectName(QStringLiteral("frame") + suffix);
    group->setToolTip(tooltip);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);
    for (int bit = 0; bit < 8; ++bit) {
        boxes[bit] = new QCheckBox(QLatin1String(captions[bit]));
        boxes[bit]->setObjectName(QStringLiteral("Check%1%2").arg(bit + 1).arg(suffix));
        layout->addWidget(boxes[bit]);
    }
    layout->addStretch();
    return group;
}

QWidget* form_Enemy::buildStatusTab()
{
    auto* page = new QWidget;
    lblMonster_ = new QLabel(QStringLiteral("Monster Editing: "));
    lblMonster_->setObjectName(QStringLiteral("lblName(1)"));
    QFont bold = lblMonster_->font();
    bold.setBold(true);
    lblMonster_->setFont(bold);

    // frameOf stores each frame's boxes in flagBoxes_[g], the same index showRecord and
    // recordFromControls use, so g must match the enemyFlagGroups entry.
    const auto& groups = enemyFlagGroups();
    const auto frameOf = [&](int g, const QString& caption, const QString& tooltip) {
        return flagFrame(caption, tooltip, QLatin1String(groups[g].suffix), *groups[g].captions, flagBoxes_[g]);
    };
    const auto holder = [](const QString& caption, const QString& tooltip, const QString& name,
                           std::initializer_list<QGroupBox*> sections) {
        auto* group = new QGroupBox(caption);
        group->setObjectName(name);
        group->setToolTip(tooltip);
        auto* layout = new QHBoxLayout(group);
        for (QGroupBox* section : sections)
            layout->addWidget(section);
        return group;
    };
    // Group index = stats byte - 17.
    auto* elemental = holder(QStringLiteral(" Elemental "), QStringLiteral("Elemental Properties"),
                             QStringLiteral("frameElemental"),
                             {frameOf(0, QStringLiteral(" Immunity "), QStringLiteral("Elemental Immunity")),
                              frameOf(4, QStringLiteral(" Absorb "), QStringLiteral("Elemental Absorb")),
                              frameOf(6, QStringLiteral(" Weakness "), QStringLiteral("Elemental Weakness"))});
    auto* statusImmunity = holder(QStringLiteral(" Status Immunity "), QStringLiteral("Status Immunity"),
                                  QStringLiteral("frameStatusImmunity"),
                                  {frameOf(1, QStringLiteral(" Section 1 "), QStringLiteral("Status Immunity / Block 1")),
                                   frameOf(2, QStringLiteral(" Section 2 "), QStringLiteral("Status Immunity / Block 2")),
                                   frameOf(3, QStringLiteral(" Section 3 "), QStringLiteral("Status Immunity / Block 3"))});
    auto* initialStatus = holder(QStringLiteral(" Initial Status "), QStringLiteral("Initial Status"),
                                 QStringLiteral("frameInitialStatus"),
                                 {frameOf(9, QStringLiteral(" Section 1 "), QStringLiteral("Initial Status / Block 1")),
                                  frameOf(10, QStringLiteral(" Section 2 "), QStringLiteral("Initial Status / Block 2")),
                                  frameOf(11, QStringLiteral(" Section 3 "), QStringLiteral("Initial Status / Block 3")),
                                  frameOf(12, QStringLiteral(" Section 4 "), QStringLiteral("Initial Status / Block 4"))});
    auto* cantEvade = frameOf(5, QStringLiteral(" Can't Evade "), QStringLiteral("Can't Evade"));
    auto* creatureType = frameOf(7, QStringLiteral(" Creature Type "), QStringLiteral("Creature Type"));
    // No tooltip on the frame; three of its boxes get their own below.
    auto* commandImmunity = frameOf(8, QStringLiteral(" Command Immunity "), QString());
    // Boxes 3, 4 and 7 are the ones captioned Catch, Control and Hp Scan.
    flagBoxes_[8][3]->setToolTip(QStringLiteral("Can't Catch"));
    flagBoxes_[8][4]->setToolTip(QStringLiteral("Can't Control"));
    flagBoxes_[8][7]->setToolTip(QStringLiteral("Can't Scan HP"));

    auto* specialty = new QGroupBox(QStringLiteral(" Specialty Properties "));
    specialty->setObjectName(QStringLiteral("frameSpecialty"));
    // Filled later in the constructor by addSpecialtyToComboBox.
    cbSpecialty_ = selector(QStringLiteral("cbSpecialty"), QString());
    cbSpecialty_->setMinimumContentsLength(14);
    auto* specialtyLayout = new QVBoxLayout(specialty);
    specialtyLayout->setSpacing(2);
    specialtyLayout->addWidget(cbSpecialty_);
    specialtyLayout->addSpacing(4);
    const EnemyFlagCaptions& specialtyCaptions = specialtyFlagCaptions();
    for (int bit = 0; bit < 8; ++bit) {
        // Bit b of specialtyFlags goes with CheckS_[b], as showRecord and recordFromControls read
        // them.
        CheckS_[bit] = new QCheckBox(QLatin1String(specialtyCaptions[bit]));
        CheckS_[bit]->setObjectName(controlArrayName(QStringLiteral("CheckS"), bit));
        specialtyLayout->addWidget(CheckS_[bit]);
    }
    specialtyLayout->addStretch();

    // Specialty spans both rows in column 4; the status immunity and initial status holders each
    // span two columns.
    auto* grid = new QGridLayout;
    grid->addWidget(elemental, 0, 0);
    grid->addWidget(statusImmunity, 0, 1, 1, 2);
    grid->addWidget(creatureType, 0, 3);
    grid->addWidget(initialStatus, 1, 0, 1, 2);
    grid->addWidget(cantEvade, 1, 2);
    grid->addWidget(commandImmunity, 1, 3);
    grid->addWidget(specialty, 0, 4, 2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblMonster_);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void form_Enemy::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    menuSave_ = file->addAction(QStringLiteral("Save"));
    menuSave_->setObjectName(QStringLiteral("menu_Save"));
    menuSave_->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // Enabled by pickEnemy once a record has loaded, so Save is off until an enemy is shown.
    menuSave_->setEnabled(false);  // until an enemy is shown as picked
    connect(menuSave_, &QAction::triggered, this, &form_Enemy::save);
    // Dump writes a report of all enemies and then leaves the window on the last one.
    QAction* print = file->addAction(QStringLiteral("Dum&p"));
    print->setObjectName(QStringLiteral("menu_Print"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(print, &QAction::triggered, this, &form_Enemy::dump);
}

void form_Enemy::pickEnemy(int n)
{
    // Throws for a number outside 0..enemyCount - 1 before anything is read.
    checkEnemyNumber(n);
    // Read before anything changes: a pick that cannot load leaves the window on the enemy
    // it shows, so a later Save cannot write that enemy's values into the one picked.
    const EnemyRecord record = readForPick(cbName_, currentEnemy_, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return readEnemy(reading, n);
    });
    currentEnemy_ = n;
    menuSave_->setEnabled(true);
    lblMonster_->setText(QStringLiteral("Monster Editing: ") + cbName_->itemText(n));
    // Pictures are numbered from 1, so enemy n's sprite is picture n + 1.
    const QImage picture = Pictures::instance().imageListEnemy().picture(n + 1);
    ImageEnemy_->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * pictureScale)));
    showRecord(record, n);
    // Marked clean after showRecord has set every control, so the load itself does not count as an
    // edit.
    edits_->markClean(0);
}

// Unlike pickEnemy, only refills the controls: currentEnemy_, the picture, the label and Save stay
// as they are. Used to refresh the shown enemy after a write from elsewhere.
void form_Enemy::loadEnemy(int n)
{
    const RomSession reading = context_.session.capturing(loaded_);
    showRecord(readEnemy(reading, n), n);
    edits_->markClean(0);
}

void form_Enemy::showRecord(const EnemyRecord& r, int n)
{
    const auto show = [](QLineEdit* box, int value) { box->setText(QString::number(value)); };
    show(txtSpeed_, r.speed);
    show(txtAttack_, r.attack);
    show(txtAttackMult_, r.attackMultiplier);
    show(txtEvade_, r.evade);
    show(txtDefense_, r.defense);
    show(txtMagicPower_, r.magicPower);
    show(txtMagicDefense_, r.magicDefense);
    show(txtMagicEvade_, r.magicEvade);
    show(txtHP_, r.hp);
    show(txtMP_, r.mp);
    show(txtExp_, r.exp);
    show(txtGil_, r.gil);
    // Setting the index in code does not emit activated, so txtGraph_ is filled separately on the
    // next line.
    cbAttack_->setCurrentIndex(r.attackGfx);
    show(txtGraph_, r.attackGfx);
    const auto& groups = enemyFlagGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        for (int bit = 0; bit < 8; ++bit)
            flagBoxes_[g][bit]->setChecked((r.*(groups[g].field) >> bit) & 1);
    }
    // setCurrentIndex does not emit activated, so this does not start a pick.
    cbName_->setCurrentIndex(n);
    show(txtID_, n);
    show(txtLevel_, r.level);
    // Recomputed from the record: power 10 at level 30 shows 5.
    show(txtMagicMult_, magicMultiplier(r.magicPower, r.level));
    cbRareSteal_->setCurrentIndex(r.rareSteal);
    cbCommonSteal_->setCurrentIndex(r.commonSteal);
    cbRareDrop_->setCurrentIndex(r.rareDrop);
    cbCommonDrop_->setCurrentIndex(r.alwaysDrop);
    for (int k = 0; k < 4; ++k)
        cbControl_[k]->setCurrentIndex(r.controlCommands[k]);
    cbRelease_->setCurrentIndex(r.releaseSpell);
    for (int bit = 0; bit < 8; ++bit)
        CheckS_[bit]->setChecked((r.specialtyFlags >> bit) & 1);
    showSpecialty(r.specialtyName);
}

void form_Enemy::showSpecialty(int value)
{
    const int named = specialtyNames_->rowCount();
    // Values below the shared list's row count have a name: with 20 names, 19 selects the last
    // row, and 20 goes to the private model below.
    if (value < named) {
        // Swaps back only when a private model is in place, so repeated named values keep the
        // shared model without a reset.
        if (cbSpecialty_->model() != specialtyNames_)
            cbSpecialty_->setModel(specialtyNames_);  // drops the private model, a child of the box
        // -1 marks that no private entry is shown.
        unnamedSpecialty_ = -1;
        cbSpecialty_->setCurrentIndex(value);
        return;
    }
    // A number past the table: shown as one more entry on a model of this box alone, so the
    // shared table stays as it is, and saved back as it was read.
    QStringList rows = NameTables::instance().specialtyNames().rows();
    rows << specialtyEntryText(value);
    cbSpecialty_->setModel(new QStringListModel(rows, cbSpecialty_));
    unnamedSpecialty_ = value;
    // The extra row sits at index named, which is exactly what specialtyValue checks for.
    cbSpecialty_->setCurrentIndex(named);
}

quint8 form_Enemy::specialtyValue() const
{
    // The private entry counts only while it exists and is selected; any other row goes through
    // selectorByte like the other selectors.
    const int index = cbSpecialty_->currentIndex();
    if (unnamedSpecialty_ >= 0 && index == specialtyNames_->rowCount())
        return quint8(unnamedSpecialty_);
    return selectorByte(index, QStringLiteral("Specialty"));
}

EnemyRecord form_Enemy::recordFromControls() const
{
    // In write order, so the first bad field named is the first one the save would reach.
    EnemyRecord r;
    r.speed = quint8(statsValue(txtSpeed_, "speed", QStringLiteral("Speed")));
    r.attack = quint8(statsValue(txtAttack_, "attack", QStringLiteral("Attack")));
    r.attackMultiplier = quint8(statsValue(txtAttackMult_, "attackMultiplier", QStringLiteral("Attack Mult")));
    r.evade = quint8(statsValue(txtEvade_, "evade", QStringLiteral("Evade")));
    r.defense = quint8(statsValue(txtDefense_, "defense", QStringLiteral("Defense")));
    r.magicPower = quint8(statsValue(txtMagicPower_, "magicPower", QStringLiteral("Magic Power")));
    r.magicDefense = quint8(statsValue(txtMagicDefense_, "magicDefense", QStringLiteral("Magic Defense")));
    r.magicEvade = quint8(statsValue(txtMagicEvade_, "magicEvade", QStringLiteral("Magic Evade")));
    r.hp = quint16(statsValue(txtHP_, "hp", QStringLiteral("HP")));
    r.mp = quint16(statsValue(txtMP_, "mp", QStringLiteral("MP")));
    r.exp = quint16(statsValue(txtExp_, "exp", QStringLiteral("Exp")));
    r.gil = quint16(statsValue(txtGil_, "gil", QStringLiteral("Gil")));
    // Taken from the selector, not txtGraph_; the two agree because a user pick and every load set
    // both.
    r.attackGfx = selectorByte(cbAttack_->currentIndex(), QStringLiteral("Attack Index"));
    const auto& groups = enemyFlagGroups();
    for (int g = 0; g < int(groups.size()); ++g) {
        // Collects group g's eight boxes, box b at index b, for flagByte to pack into the group's
        // byte.
        std::array<bool, 8> checked{};
        for (int bit = 0; bit < 8; ++bit)
            checked[bit] = flagBoxes_[g][bit]->isChecked();
        r.*(groups[g].field) = flagByte(checked);
    }
    r.level = quint8(statsValue(txtLevel_, "level", QStringLiteral("Level")));
    r.rareSteal = selectorByte(cbRareSteal_->currentIndex(), QStringLiteral("Rare Steal"));
    r.commonSteal = selectorByte(cbCommonSteal_->currentIndex(), QStringLiteral("Common Steal"));
    r.rareDrop = selectorByte(cbRareDrop_->currentIndex(), QStringLiteral("Drop (Rare)"));
    r.alwaysDrop = selectorByte(cbCommonDrop_->currentIndex(), QStringLiteral("Drop (Always)"));
    for (int k = 0; k < 4; ++k)
        r.controlCommands[k] = selectorByte(cbControl_[k]->currentIndex(), QStringLiteral("Control Option #%1").arg(k + 1));
    r.releaseSpell = selectorByte(cbRelease_->currentIndex(), QStringLiteral("Release"));
    std::array<bool, 8> specialtyChecked{};
    for (int bit = 0; bit < 8; ++bit)
        specialtyChecked[bit] = CheckS_[bit]->isChecked();
    r.specialtyFlags = flagByte(specialtyChecked);
    // Gives back the number read from the image when the private entry is selected, so an unnamed
    // value survives a save unchanged.
    r.specialtyName = specialtyValue();
    return r;
}

bool form_Enemy::saveEnemy()
{
    // The enemy saved is the one the name box shows, and currentEnemy_ follows it before the
    // write.
    const int n = cbName_->currentIndex();
    if (n < 0 || n >= enemyCount)
        throw EditorError(QStringLiteral("No enemy is selected, so there is nothing to save."));
    currentEnemy_ = n;
    WriteBatch batch;
    // A bad field throws while the batch is built, before saveShownRecord writes anything.
    encode(recordFromControls(), n, batch);
    BusyCursor busy;
    const bool saved =
        saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Enemy %1").arg(n), cbName_->itemText(n));
    // Area 0 is marked clean only when the save went through.
    if (saved)
        edits_->markClean(0);
    return saved;
}

void form_Enemy::save()
{
    runCommand(context_.dialogs, this, [&] {
        // The notice appears only after a save that returned true.
        if (saveEnemy())
            showNotice(context_, this, QStringLiteral("All the values for the CURRENT ENEMY have been saved"));
    });
}

void form_Enemy::dump()
{
    if (!edits_->settle())  // the report ends on the last enemy, shown as if picked
        return;
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            // The lines come from the image, as each pick would load them; the window then
            // shows the last enemy exactly as if it had been picked.
            QStringList lines = enemyReport(context_.session);
            // Runs after the report lines are built, so a report that throws leaves the window
            // where it was.
            pickEnemy(enemyCount - 1);
            return lines;
        });
    });
}

void form_Enemy::goToRecord(const RecordRef& record)
{
    // Only Monster references are followed, and only when settlePick lets the pick through;
    // pickEnemy checks the index.
    if (record.kind == RecordKind::Monster && edits_->settlePick(0, cbName_, currentEnemy_, record.index))
        pickEnemy(record.index);
}

} // namespace vantor
