/*
 * Shows every party member at once, one tab each, built by the same helpers into members_[m]. The
 * constructor reads the whole party before making any widget, then builds the tabs, fills the
 * selectors, connects each selector to the picture it drives and shows the records. An EditTracker
 * watches the tab widget as a single area, and Save converts all members with recordFromControls
 * into one WriteBatch passed to saveShownRecord with loaded_, the bytes the last read captured.
 * Dump reports the controls' text as shown, and writes announced by other windows reload the party
 * while keeping edits.
 */
#include "editors/party/form_character.h"

#include "catalogue/item_icon_category.h"
#include "catalogue/picture_lists.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/conversions.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/party/party_record.h"
#include "tables/party/party_report.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"
#include "widgets/tab_order.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace vantor {

namespace {

// Like every control made here, the group box's object name carries the member index m, so
// controls of different tabs get names that differ by m.
QGroupBox* frame(const char* name, int m, const char* caption)
{
    auto* box = new QGroupBox(QString::fromLatin1(caption));
    box->setObjectName(controlArrayName(name, m));
    return box;
}

// The box shows about shownCharacters characters, 18 unless a caller asks for fewer, and its
// drop-down lists at most 20 rows at a time.
QComboBox* selector(const char* name, int m, const QString& tip, int shownCharacters = 18)
{
    auto* box = new QComboBox;
    box->setObjectName(controlArrayName(name, m));
    box->setToolTip(tip);
    // Sizing by a fixed width spares measuring hundreds of names for every box.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(shownCharacters);
    box->setMaxVisibleItems(20);
    return box;
}

// How many characters the box of a record field takes.
int digitsOf(const char* key)
{
    // Looks the key up in partyLayout and turns that field into the number of characters its box
    // accepts.
    return layoutDigits(layoutField(partyLayout(), key));
}

QLineEdit* textBox(const char* name, int m, const QString& tip, int maxCharacters)
{
    auto* box = new LimitedLineEdit(maxCharacters);
    box->setObjectName(controlArrayName(name, m));
    box->setToolTip(tip);
    // The width fits one character more than the box accepts and never fewer than four: a
    // 3-character field is sized for "0000", a 5-character one for "000000", plus 14 pixels.
    const int digits = std::max(maxCharacters + 1, 4);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 14);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* label(const char* name, int m, const char* caption)
{
    auto* text = new QLabel(QString::fromLatin1(caption));
    text->setObjectName(controlArrayName(name, m));
    return text;
}

QLabel* picture(const char* name, int m, const QString& tip, QSize size)
{
    auto* image = new QLabel;
    image->setObjectName(controlArrayName(name, m));
    image->setToolTip(tip);
    // Fixed to the picture list's size, so the label keeps its size whether it holds a picture or
    // has been cleared.
    image->setFixedSize(size);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// Shows picture `number` of a list; the number stays on the label for anyone asking
// which picture is shown.
void showPicture(QLabel* image, const PictureList& list, int number)
{
    image->setPixmap(QPixmap::fromImage(list.picture(number)));
    // The property holds the number last drawn; clearPicture sets it back to 0 for an empty label.
    image->setProperty("pictureNumber", number);
}

void clearPicture(QLabel* image)
{
    image->clear();
    image->setProperty("pictureNumber", 0);
}

QString field(int m, const QString& name)
{
    // Messages name a field after its member: partyMemberName(m) followed by ", Level", for
    // instance.
    return partyMemberName(m) + QStringLiteral(", ") + name;
}

} // namespace

form_Character::form_Character(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    // Read and check first: a party that cannot be shown opens no window at all.
    const auto party = [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return readParty(reading);
    }();

    setObjectName(QStringLiteral("form_Character"));
    setWindowTitle(QStringLiteral("Characters"));
    buildMenus();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabCharacters"));
    for (int m = 0; m < partyMemberCount; ++m)
        tabs_->addTab(buildTab(m), partyMemberName(m));
    setCentralWidget(tabs_);

    // Selectors are filled before their signals are connected: filling an empty QComboBox moves it
    // to index 0 and emits currentIndexChanged, which would otherwise draw pictures for every box
    // during setup; showRecord then draws them all itself.
    for (int m = 0; m < partyMemberCount; ++m) {
        fillSelectors(m);
        connectPictures(m);
    }
    for (int m = 0; m < partyMemberCount; ++m)
        showRecord(m, party[m]);
    // The four members are saved together: one area.
    tracker_ = new EditTracker(this, context_.dialogs);
    // No control is excluded from the area, so any selector, box or check box on any tab counts as
    // an edit of the party.
    party_ = tracker_->addArea(tabs_);
    tracker_->describeArea(party_, [] { return QStringLiteral("the party"); }, [this] { return saveParty(); });

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source != this)
            runCommand(context_.dialogs, this, [&] { tracker_->reloadKeepingEdits(party_, [&] { reload(); }); });
    });
    setReadingTabOrder(centralWidget());
}

// The whole party is read before anything is shown, so a read that fails leaves every tab as it
// was; capturing into loaded_ makes the next save compare against these bytes.
void form_Character::reload()
{
    const RomSession reading = context_.session.capturing(loaded_);
    const auto party = readParty(reading);
    for (int m = 0; m < partyMemberCount; ++m)
        showRecord(m, party[m]);
    tracker_->markClean(party_);
}

// Same object names and shortcuts as the job window's File menu: menu_Save on Ctrl+S, and
// menu_Print on Ctrl+P for Dump.
void form_Character::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("menu_Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &form_Character::save);
    QAction* dump = file->addAction(QStringLiteral("Dum&p"));
    dump->setObjectName(QStringLiteral("menu_Print"));
    dump->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(dump, &QAction::triggered, this, &form_Character::dump);
}

// The left column holds character and stats, the right one equipment, commands and the caught
// monster; each stretch keeps the frames at the top.
QWidget* form_Character::buildTab(int m)
{
    auto* page = new QWidget;
    page->setObjectName(controlArrayName("TabPage", m));
    auto* left = new QVBoxLayout;
    left->addWidget(buildCharacterFrame(m));
    left->addWidget(buildStatsFrame(m));
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildEquipmentFrame(m));
    right->addWidget(buildCommandFrame(m));
    right->addWidget(buildMonsterFrame(m));
    right->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addLayout(right);
    return page;
}

QWidget* form_Character::buildCharacterFrame(int m)
{
    // c is a reference, so the pointers made below land in members_[m] for the later fill,
    // connect, show and read steps.
    Member& c = members_[m];
    QGroupBox* box = frame("FrameChar", m, " Character ");
    c.cbCharacter = selector("cbCharacter", m, QStringLiteral("Sprite and Row"), 12);
    c.cbJob = selector("cbJob", m, QStringLiteral("Job"), 12);
    auto check = [m](const char* name, const char* caption) {
        auto* checkBox = new QCheckBox(QString::fromLatin1(caption));
        checkBox->setObjectName(controlArrayName(name, m));
        return checkBox;
    };
    c.CheckRow = check("CheckRow", "Back Row");
    c.Check1 = check("Check1", "Gender");
    c.Check1->setToolTip(QStringLiteral("Check for women / Uncheck for man"));
    // Check2 and Check3 carry the record's unknown4 and unknown5 bits, hence the "?" captions.
    c.Check2 = check("Check2", "?");
    c.Check3 = check("Check3", "?");
    c.CheckNot = check("CheckNot", "Not in the team");

    QGroupBox* imageFrame = frame("FrameImage", m, "");
    c.ImageJob = picture("ImageJob", m, QStringLiteral("Character Image"), Pictures::instance().imageListJob().pictureSize());
    auto* imageLayout = new QVBoxLayout(imageFrame);
    imageLayout->setContentsMargins(4, 4, 4, 4);
    imageLayout->addWidget(c.ImageJob);

    auto* grid = new QGridLayout(box);
    QLabel* lblSprite = label("lblSprite", m, "Char:");
    lblSprite->setBuddy(c.cbCharacter);
    QLabel* lblJob = label("lblJob", m, "Job:");
    lblJob->setBuddy(c.cbJob);
    grid->addWidget(lblSprite, 0, 0);
    grid->addWidget(c.cbCharacter, 0, 1, 1, 2);
    grid->addWidget(lblJob, 1, 0);
    grid->addWidget(c.cbJob, 1, 1, 1, 2);
    grid->addWidget(c.CheckRow, 2, 1);
    grid->addWidget(c.CheckNot, 2, 2);
    grid->addWidget(c.Check1, 3, 1);
    auto* unknown = new QHBoxLayout;
    unknown->addWidget(c.Check2);
    unknown->addWidget(c.Check3);
    unknown->addStretch();
    grid->addLayout(unknown, 3, 2);
    grid->setRowStretch(4, 1);
    // The portrait frame spans rows 0 to 4 in column 3, beside all the selectors and check boxes.
    grid->addWidget(imageFrame, 0, 3, 5, 1, Qt::AlignTop);
    return box;
}

QWidget* form_Character::buildStatsFrame(int m)
{
    Member& c = members_[m];
    QGroupBox* box = frame("FrameStats", m, " Stats ");
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);

    // Two columns of rows: label, box, and for paired values "/" and a second box.
    auto addRow = [&](int column, int row, const char* labelName, const char* caption, QLineEdit* first,
                      const char* slashName = nullptr, QLineEdit* second = nullptr) {
        // Each side takes five grid columns, label, first box, "/", second box and spacer; the
        // right side starts at column 5, so its second box lands in 8 and column 9 takes the spare
        // width, while column 4 is the 16-pixel gap between the sides.
        const int at = column * 5;
        QLabel* text = label(labelName, m, caption);
        text->setBuddy(first);
        grid->addWidget(text, row, at);
        grid->addWidget(first, row, at + 1);
        if (second) {
            grid->addWidget(label(slashName, m, "/"), row, at + 2);
            grid->addWidget(second, row, at + 3);
        }
    };

    c.txtLevel = textBox("txtLevel", m, QStringLiteral("Level"), digitsOf("level"));
    c.txtExp = textBox("txtExp", m, QStringLiteral("Experience"), digitsOf("experience"));
    c.txtCurHP = textBox("txtCurHP", m, QStringLiteral("Current HP"), digitsOf("currentHp"));
    c.txtMaxHP = textBox("txtMaxHP", m, QStringLiteral("Max HP"), digitsOf("maxHp"));
    c.txtCurMP = textBox("txtCurMP", m, QStringLiteral("Current MP"), digitsOf("currentMp"));
    c.txtMaxMP = textBox("txtMaxMP", m, QStringLiteral("Max MP"), digitsOf("maxMp"));
    c.txtWeight = textBox("txtWeight", m, QStringLiteral("Equipment Weight"), digitsOf("weight"));
    c.txtCurStrength = textBox("txtCurStrength", m, QStringLiteral("Base Strength"), digitsOf("baseStrength"));
    c.txtMaxStrength = textBox("txtMaxStrength", m, QStringLiteral("Strength after Equipment"), digitsOf("strength"));
    c.txtCurAgility = textBox("txtCurAgility", m, QStringLiteral("Base Agility"), digitsOf("baseAgility"));
    c.txtMaxAgility = textBox("txtMaxAgility", m, QStringLiteral("Agility after Equipment"), digitsOf("agility"));
    c.txtCurStamina = textBox("txtCurStamina", m, QStringLiteral("Base Stamina"), digitsOf("baseStamina"));
    c.txtMaxStamina = textBox("txtMaxStamina", m, QStringLiteral("Stamina after Equipment"), digitsOf("stamina"));
    c.txtCurMagic = textBox("txtCurMagic", m, QStringLiteral("Base Magic"), digitsOf("baseMagic"));
    c.txtMaxMagic = textBox("txtMaxMagic", m, QStringLiteral("Magic after Equipment"), digitsOf("magic"));
    c.txtAttack = textBox("txtAttack", m, QStringLiteral("Attack"), digitsOf("attack"));
    c.txtDefense = textBox("txtDefense", m, QStringLiteral("Defense"), digitsOf("defense"));
    c.txtEvade = textBox("txtEvade", m, QStringLiteral("Evade%"), digitsOf("evade"));
    c.txtMagicEvade = textBox("txtMagicEvade", m, QStringLiteral("Magic Evade"), digitsOf("magicEvade"));
    c.txtMagicDefense = textBox("txtMagicDefense", m, QStringLiteral("Magic Defense"), digitsOf("magicDefense"));
    // Overrides the width textBox chose with room for nine digits; the character limit textBox set
    // stays.
    c.txtExp->setFixedWidth(c.txtExp->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 14);

    addRow(0, 0, "lblLevel", "Level:", c.txtLevel);
    addRow(0, 1, "lblExp", "Exp:", c.txtExp);
    grid->addWidget(c.txtExp, 1, 1, 1, 3);  // the only long number takes the whole pair's width
    addRow(0, 2, "lblHP", "HP:", c.txtCurHP, "lblSlash1", c.txtMaxHP);
    addRow(0, 3, "lblMP", "MP:", c.txtCurMP, "lblSlash2", c.txtMaxMP);
    addRow(0, 4, "lblWeight", "Weight:", c.txtWeight);
    addRow(0, 5, "lblAttack", "Attack:", c.txtAttack);
    addRow(0, 6, "lblDefense", "Defense:", c.txtDefense);
    addRow(1, 0, "lblStrength", "Strength:", c.txtCurStrength, "lblSlash3", c.txtMaxStrength);
    addRow(1, 1, "lblAgility", "Agility:", c.txtCurAgility, "lblSlash4", c.txtMaxAgility);
    addRow(1, 2, "lblStamina", "Stamina", c.txtCurStamina, "lblSlash5", c.txtMaxStamina);
    addRow(1, 3, "lblMagic", "Magic:", c.txtCurMagic, "lblSlash6", c.txtMaxMagic);
    addRow(1, 4, "lblEvade", "Evade%:", c.txtEvade);
    addRow(1, 5, "lblMagicEvade", "Mg Evade:", c.txtMagicEvade);
    addRow(1, 6, "lblMagicDefense", "Mg Defense:", c.txtMagicDefense);
    grid->setColumnMinimumWidth(4, 16);
    grid->setColumnStretch(9, 1);
    return box;
}

QWidget* form_Character::buildEquipmentFrame(int m)
{
    Member& c = members_[m];
    QGroupBox* box = frame("FrameEquipment", m, " Equipment ");
    auto* grid = new QGridLayout(box);
    const QSize iconSize = Pictures::instance().imageListIcons().pictureSize();
    // Row keeps references to the member's pointer fields, so assigning r.selector and r.picture
    // in the loop fills members_[m] directly; rows run right hand, left hand, head, body, relic,
    // top to bottom.
    struct Row {
        QComboBox*& selector;
        QLabel*& picture;
        const char* selectorName;
        const char* pictureName;
        const char* tip;
        const char* labelName;
        const char* caption;
    };
    const Row rows[] = {
        {c.cbRHand, c.ImageRHand, "cbRHand", "ImageRHand", "Right Hand", "lblRHand", "R. Hand:"},
        {c.cbLHand, c.ImageLHand, "cbLHand", "ImageLHand", "Left Hand", "lblLHand", "L. Hand:"},
        {c.cbHead, c.ImageHead, "cbHead", "ImageHead", "Head", "lblHead", "Head:"},
        {c.cbBody, c.ImageBody, "cbBody", "ImageBody", "Body", "lblBody", "Body:"},
        {c.cbRelic, c.ImageRelic, "cbRelic", "ImageRelic", "Relic", "lblRelic", "Relic:"},
    };
    int row = 0;
    for (const Row& r : rows) {
        r.selector = selector(r.selectorName, m, QString::fromLatin1(r.tip));
        // Every equipment picture takes the size of imageListIcons, the list showItemIcon draws
        // from.
        r.picture = picture(r.pictureName, m, QString(), iconSize);
        QLabel* caption = label(r.labelName, m, r.caption);
        caption->setBuddy(r.selector);
        grid->addWidget(caption, row, 0);
        grid->addWidget(r.picture, row, 1);
        grid->addWidget(r.selector, row, 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* form_Character::buildCommandFrame(int m)
{
    Member& c = members_[m];
    QGroupBox* box = frame("FrameCommand", m, " Commands ");
    auto* grid = new QGridLayout(box);
    // Four selectors in a 2 by 2 grid: k = 0..3 land at (0,0), (0,1), (1,0) and (1,1); their names
    // carry k + 1, cbCommand1 to cbCommand4, plus the member index.
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = "cbCommand" + QByteArray::number(k + 1);
        c.cbCommand[k] = selector(name.constData(), m, QStringLiteral("Command #%1").arg(k + 1), 12);
        grid->addWidget(c.cbCommand[k], k / 2, k % 2);
    }
    return box;
}

QWidget* form_Character::buildMonsterFrame(int m)
{
    Member& c = members_[m];
    QGroupBox* box = frame("FrameMonster", m, " Monster Caught ");
    c.cbMonster = selector("cbMonster", m, QStringLiteral("Monster Caught, needs !Release Command"));
    c.ImageEnemy = picture("ImageEnemy", m, QStringLiteral("Enemy Sprite"),
                           Pictures::instance().imageListEnemy().pictureSize());
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(c.cbMonster, 1, Qt::AlignVCenter);
    layout->addWidget(c.ImageEnemy);
    return box;
}

void form_Character::fillSelectors(int m)
{
    Member& c = members_[m];
    // Each selector's index is the byte it stands for: showRecord sets indexes straight from the
    // record, and recordFromControls turns them back into bytes with selectorByte.
    fills::Character::addSpriteToCombobox(c.cbCharacter);
    fills::Character::addJobToCombobox(c.cbJob);
    for (QComboBox* box : {c.cbRHand, c.cbLHand, c.cbHead, c.cbBody, c.cbRelic})
        fills::Character::addItemToComboBox(box);
    for (QComboBox* box : c.cbCommand)
        fills::Character::addCommandToCombobox(box);
    fills::Character::addMonsterToCombobox(c.cbMonster);
}

void form_Character::connectPictures(int m)
{
    Member& c = members_[m];
    // Pictures follow the selectors whether a person or a load moves them.
    auto follow = [this](QComboBox* box, const std::function<void()>& update) {
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, update] { runCommand(context_.dialogs, this, update); });
    };
    // The portrait depends on both character and job, so either selector redraws it.
    follow(c.cbCharacter, [this, m] { showPortrait(m); });
    follow(c.cbJob, [this, m] { showPortrait(m); });
    const std::pair<QComboBox*, QLabel*> hands[] = {
        {c.cbRHand, c.ImageRHand}, {c.cbLHand, c.ImageLHand}, {c.cbHead, c.ImageHead},
        {c.cbBody, c.ImageBody},   {c.cbRelic, c.ImageRelic},
    };
    for (const auto& hand : hands) {
        QComboBox* box = hand.first;  // not a structured binding: clang 14 cannot capture those
        QLabel* image = hand.second;
        // box and image are captured by value; the icon follows the newly chosen index, and an
        // index of -1 clears it.
        follow(box, [this, box, image] { showItemIcon(image, box->currentIndex()); });
    }
    follow(c.cbMonster, [this, m] { showMonster(m); });
}

void form_Character::showRecord(int m, const PartyRecord& r)
{
    Member& c = members_[m];
    // Each setCurrentIndex that moves a selector already redraws its picture through the
    // connections made in connectPictures.
    c.cbCharacter->setCurrentIndex(r.character);
    c.Check1->setChecked(r.gender);
    c.Check2->setChecked(r.unknown4);
    c.Check3->setChecked(r.unknown5);
    c.CheckNot->setChecked(r.notInTeam);
    c.CheckRow->setChecked(r.backRow);
    c.cbJob->setCurrentIndex(r.job);
    const auto number = [](QLineEdit* box, int value) { box->setText(QString::number(value)); };
    number(c.txtLevel, r.level);
    number(c.txtExp, r.experience);
    number(c.txtCurHP, r.currentHp);
    number(c.txtMaxHP, r.maxHp);
    number(c.txtCurMP, r.currentMp);
    number(c.txtMaxMP, r.maxMp);
    c.cbHead->setCurrentIndex(r.head);
    c.cbBody->setCurrentIndex(r.body);
    c.cbRelic->setCurrentIndex(r.relic);
    c.cbRHand->setCurrentIndex(r.rightHand);
    c.cbLHand->setCurrentIndex(r.leftHand);
    c.cbMonster->setCurrentIndex(r.monster);
    for (int k = 0; k < 4; ++k)
        c.cbCommand[k]->setCurrentIndex(r.commands[k]);
    number(c.txtWeight, r.weight);
    number(c.txtCurStrength, r.baseStrength);
    number(c.txtCurAgility, r.baseAgility);
    number(c.txtCurStamina, r.baseStamina);
    number(c.txtCurMagic, r.baseMagic);
    number(c.txtMaxStrength, r.strength);
    number(c.txtMaxAgility, r.agility);
    number(c.txtMaxStamina, r.stamina);
    number(c.txtMaxMagic, r.magic);
    number(c.txtEvade, r.evade);
    number(c.txtDefense, r.defense);
    number(c.txtMagicEvade, r.magicEvade);
    number(c.txtMagicDefense, r.magicDefense);
    number(c.txtAttack, r.attack);

    // A selector left at the position it already had emits nothing: draw every picture here.
    showPortrait(m);
    showItemIcon(c.ImageRHand, r.rightHand);
    showItemIcon(c.ImageLHand, r.leftHand);
    showItemIcon(c.ImageHead, r.head);
    showItemIcon(c.ImageBody, r.body);
    showItemIcon(c.ImageRelic, r.relic);
    showMonster(m);
}

void form_Character::showPortrait(int m)
{
    const Member& c = members_[m];
    // An empty selector reports -1; clamping to 0 keeps portraitNumber from seeing a negative
    // index, so entry 0's portrait is drawn instead.
    const int number = portraitNumber(std::max(c.cbCharacter->currentIndex(), 0), std::max(c.cbJob->currentIndex(), 0));
    showPicture(c.ImageJob, Pictures::instance().imageListJob(), number);
}

void form_Character::showItemIcon(QLabel* image, int item)
{
    // The icon is chosen by itemIconCategory, so items of the same category share one picture; no
    // selection clears the label and resets its pictureNumber.
    if (item < 0)
        clearPicture(image);
    else
        showPicture(image, Pictures::instance().imageListIcons(), itemIconCategory(item));
}

void form_Character::showMonster(int m)
{
    const Member& c = members_[m];
    const int monster = c.cbMonster->currentIndex();
    if (monster < 0)
        clearPicture(c.ImageEnemy);
    else
        showPicture(c.ImageEnemy, Pictures::instance().imageListEnemy(), monster + 1);
}

PartyRecord form_Character::recordFromControls(int m) const
{
    const Member& c = members_[m];
    // A box's number in its field's range; `name` is how messages call the field.
    const auto number = [m](const QLineEdit* box, const char* key, const QString& name) {
        // Each bound is the field's maximum in partyLayout, and the message name carries the
        // member, e.g. partyMemberName(m) followed by ", Max HP".
        return fieldFromText(box->text(), int(layoutField(partyLayout(), key).maximum), field(m, name));
    };
    const auto selected = [m](const QComboBox* box, const QString& name) {
        // selectorByte turns the selector index into the stored byte, given the same
        // member-prefixed name for its messages.
        return int(selectorByte(box->currentIndex(), field(m, name)));
    };

    // Converted in the order the record is written, so the first bad field is the one named.
    PartyRecord r;
    r.character = selected(c.cbCharacter, "Char");
    r.gender = c.Check1->isChecked();
    r.unknown4 = c.Check2->isChecked();
    r.unknown5 = c.Check3->isChecked();
    r.notInTeam = c.CheckNot->isChecked();
    r.backRow = c.CheckRow->isChecked();
    r.job = selected(c.cbJob, "Job");
    r.level = number(c.txtLevel, "level", "Level");
    r.experience = number(c.txtExp, "experience", QStringLiteral("Experience"));
    r.currentHp = number(c.txtCurHP, "currentHp", "Current HP");
    r.maxHp = number(c.txtMaxHP, "maxHp", "Max HP");
    r.currentMp = number(c.txtCurMP, "currentMp", "Current MP");
    r.maxMp = number(c.txtMaxMP, "maxMp", "Max MP");
    r.head = selected(c.cbHead, "Head");
    r.body = selected(c.cbBody, "Body");
    r.relic = selected(c.cbRelic, "Relic");
    r.rightHand = selected(c.cbRHand, "Right Hand");
    r.leftHand = selected(c.cbLHand, "Left Hand");
    r.monster = selected(c.cbMonster, "Monster Caught");
    for (int k = 0; k < 4; ++k)
        r.commands[k] = selected(c.cbCommand[k], QStringLiteral("Command #%1").arg(k + 1));
    r.weight = number(c.txtWeight, "weight", "Equipment Weight");
    r.baseStrength = number(c.txtCurStrength, "baseStrength", "Base Strength");
    r.strength = number(c.txtMaxStrength, "strength", "Strength after Equipment");
    r.baseAgility = number(c.txtCurAgility, "baseAgility", "Base Agility");
    r.agility = number(c.txtMaxAgility, "agility", "Agility after Equipment");
    r.baseStamina = number(c.txtCurStamina, "baseStamina", "Base Stamina");
    r.stamina = number(c.txtMaxStamina, "stamina", "Stamina after Equipment");
    r.baseMagic = number(c.txtCurMagic, "baseMagic", "Base Magic");
    r.magic = number(c.txtMaxMagic, "magic", "Magic after Equipment");
    r.evade = number(c.txtEvade, "evade", "Evade%");
    r.defense = number(c.txtDefense, "defense", "Defense");
    r.magicEvade = number(c.txtMagicEvade, "magicEvade", "Magic Evade");
    r.magicDefense = number(c.txtMagicDefense, "magicDefense", "Magic Defense");
    r.attack = number(c.txtAttack, "attack", "Attack");
    return r;
}

PartyReportMember form_Character::reportMember(int m) const
{
    const Member& c = members_[m];
    PartyReportMember r;
    // The report takes text and selector captions as shown, with no conversion, so Dump reflects
    // unsaved edits and checks no ranges.
    r.character = c.cbCharacter->currentText();
    r.job = c.cbJob->currentText();
    r.level = c.txtLevel->text();
    r.experience = c.txtExp->text();
    r.currentHp = c.txtCurHP->text();
    r.maxHp = c.txtMaxHP->text();
    r.currentMp = c.txtCurMP->text();
    r.maxMp = c.txtMaxMP->text();
    r.currentStrength = c.txtCurStrength->text();
    r.maxStrength = c.txtMaxStrength->text();
    r.currentAgility = c.txtCurAgility->text();
    r.maxAgility = c.txtMaxAgility->text();
    r.currentStamina = c.txtCurStamina->text();
    r.maxStamina = c.txtMaxStamina->text();
    r.currentMagic = c.txtCurMagic->text();
    r.maxMagic = c.txtMaxMagic->text();
    r.attack = c.txtAttack->text();
    r.defense = c.txtDefense->text();
    r.evade = c.txtEvade->text();
    r.magicDefense = c.txtMagicDefense->text();
    r.magicEvade = c.txtMagicEvade->text();
    r.weight = c.txtWeight->text();
    r.monster = c.cbMonster->currentText();
    r.rightHand = c.cbRHand->currentText();
    r.leftHand = c.cbLHand->currentText();
    r.head = c.cbHead->currentText();
    r.body = c.cbBody->currentText();
    r.relic = c.cbRelic->currentText();
    for (int k = 0; k < 4; ++k)
        r.commands[k] = c.cbCommand[k]->currentText();
    return r;
}

bool form_Character::saveParty()
{
    // Every member is converted before the first byte is written.
    WriteBatch batch;
    for (int m = 0; m < partyMemberCount; ++m)
        encode(recordFromControls(m), m, batch);
    if (!saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Party")))
        return false;
    // Marked clean only after a save that went through; a declined overwrite leaves the edits
    // pending.
    tracker_->markClean(party_);
    return true;
}

void form_Character::save()
{
    runCommand(context_.dialogs, this, [&] {
        // The notice shows only when saveParty returns true.
        if (saveParty())
            showNotice(context_, this, QStringLiteral("The PARTY values have been saved"));
    });
}

void form_Character::dump()
{
    // No settle step comes first, unlike the job window's Dump: this report only reads the
    // controls and loads nothing into them.
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            QList<PartyReportMember> members;
            for (int m = 0; m < partyMemberCount; ++m)
                members << reportMember(m);
            return partyReportLines(members);
        });
    });
}

void form_Character::goToRecord(const RecordRef& record)
{
    for (int m = 0; m < partyMemberCount; ++m) {
        // A PartyMember reference selects tab record.index; a Character reference selects the
        // first member whose cbCharacter shows that character, and with no match the shown tab
        // stays.
        const bool found = record.kind == RecordKind::PartyMember
            ? m == record.index
            : record.kind == RecordKind::Character && members_[m].cbCharacter->currentIndex() == record.index;
        if (found) {
            tabs_->setCurrentIndex(m);
            return;
        }
    }
}

} // namespace vantor
