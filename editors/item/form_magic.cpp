/*
 * Edits one spell record at a time in a single window whose edit tracker has one area, numbered 0.
 * A pick in cbMagic_ goes through settlePick to chooseSpell, which loads the spell through
 * readForPick. loadSpell captures the bytes it reads into loaded_, fills the boxes and marks the
 * area clean. saveSpell converts the boxes back in byte order, keeps from the image one bit that
 * no control shows, and writes through saveShownRecord against loaded_. The dump walks every spell
 * the same way and reads the boxes back for the report.
 */
#include "editors/item/form_magic.h"

#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/conversions.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/item_widgets.h"
#include "tables/item/magic_report.h"
#include "widgets/edit_tracker.h"
#include "widgets/number_jump.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vantor {

form_Magic::form_Magic(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Magic"));
    setWindowTitle(QStringLiteral("Magic Editor"));
    buildControls();
    buildMenu();

    fills::Magic::addMagicToComboBox(cbMagic_);
    NumberJump::install(cbMagic_);
    fills::Magic::addAttackFormulaToComboBox(cbAF_);
    // edits_ is still null at this point and is read only when the signal fires, after it is set
    // below.
    connect(cbMagic_, &QComboBox::activated, this, [this](int spell) {
        if (edits_->settlePick(0, cbMagic_, spell_, spell))
            runCommand(context_.dialogs, this, [&] { chooseSpell(spell); });
    });
    // A pick shows the formula number alone; bit 7 for Can't Avoid appears in txtMg only when a
    // spell is loaded.
    connect(cbAF_, &QComboBox::activated, this, [this](int formula) { txtMg_->setText(upperHex(formula)); });

    edits_ = new EditTracker(this, context_.dialogs);
    // cbMagic_ is listed so that picks in it, which load a spell, are not counted as edits.
    edits_->addArea(centralWidget(), {cbMagic_});
    edits_->describeArea(
        0, [this] { return QStringLiteral("Spell %1 %2").arg(spell_).arg(cbMagic_->itemText(spell_)); },
        [this] { return saveSpell(); });
    // This load runs outside runCommand, so a failed read of spell 0 leaves the constructor by
    // exception.
    loadSpell(0);

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source != this)
            runCommand(context_.dialogs, this, [&] { edits_->reloadKeepingEdits(0, [&] { loadSpell(spell_); }); });
    });
    setReadingTabOrder(centralWidget());
}

void form_Magic::buildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);

    cbMagic_ = selector(QStringLiteral("cbMagic"), central);

    // Target and attack type each hold eight boxes, one per bit, read back by checkedOf<8>; the
    // misc frame holds four boxes, read back by checkedOf<4>.
    QGroupBox* target = checkFrame(QStringLiteral("Target"), indexedNames(QStringLiteral("CheckT"), 0, 8),
                                   spellTargetCaptions(), CheckT_);
    QGroupBox* attackType = checkFrame(QStringLiteral("Attack Type"), indexedNames(QStringLiteral("CheckAT"), 0, 8),
                                       spellAttackTypeCaptions(), CheckAT_);
    QGroupBox* misc = checkFrame(QStringLiteral("Misc."), indexedNames(QStringLiteral("CheckM"), 4, 4),
                                 spellMiscCaptions(), CheckM_);
    CheckCR_ = checkBox(QStringLiteral("CheckCR"), QStringLiteral("Can't Reflect"), central);
    CheckU_ = checkBox(QStringLiteral("CheckU"), QStringLiteral("Can't Avoid"), central);
    auto* miscColumn = new QVBoxLayout;
    miscColumn->addWidget(misc);
    miscColumn->addWidget(CheckCR_);
    miscColumn->addWidget(CheckU_);
    miscColumn->addStretch();

    auto* values = new QGroupBox(central);
    // Each box's width comes from layoutDigits of its field in spellLayout.
    const auto digits = [](const char* key) { return layoutDigits(layoutField(spellLayout(), key)); };
    // Three characters like the other boxes rather than the one digit of 1..8: a typed 10
    // reaches the save and is refused there instead of being cut to 1.
    txtHits_ = numberBox(QStringLiteral("txtHits"), values);
    txtMP_ = numberBox(QStringLiteral("txtMP"), values, digits("mp"));
    cbAF_ = selector(QStringLiteral("cbAF"), values);
    txtMg_ = displayBox(QStringLiteral("txtMg"), values);
    txtMg_->setToolTip(QStringLiteral("The formula byte in hexadecimal, \"Can't Avoid\" included"));
    txtParameter1_ = numberBox(QStringLiteral("txtParameter1"), values, digits("parameter1"));
    txtParameter1HEX_ = displayBox(QStringLiteral("txtParameter1HEX"), values);
    txtParameter2_ = numberBox(QStringLiteral("txtParameter2"), values, digits("parameter2"));
    txtParameter2HEX_ = displayBox(QStringLiteral("txtParameter2HEX"), values);
    txtParameter3_ = numberBox(QStringLiteral("txtParameter3"), values, digits("parameter3"));
    txtParameter3HEX_ = displayBox(QStringLiteral("txtParameter3HEX"), values);

    // Captions go in column 0 and the value boxes in column 1; cbAF spans columns 2 and 3, and
    // column 3 takes the spare width.
    auto* grid = new QGridLayout(values);
    const auto label = [&](const QString& text, QWidget* buddy, int row) {
        auto* caption = new QLabel(text, values);
        caption->setBuddy(buddy);
        grid->addWidget(caption, row, 0);
    };
    label(QStringLiteral("# of hits:"), txtHits_, 0);
    grid->addWidget(txtHits_, 0, 1);
    label(QStringLiteral("MP used:"), txtMP_, 1);
    grid->addWidget(txtMP_, 1, 1);
    label(QStringLiteral("Attack Formula"), cbAF_, 2);
    grid->addWidget(txtMg_, 2, 1);
    grid->addWidget(cbAF_, 2, 2, 1, 2);
    addNumberRow(grid, 3, QStringLiteral("HT% ?"), txtParameter1_, txtParameter1HEX_);
    addNumberRow(grid, 4, QStringLiteral("Parameter 2"), txtParameter2_, txtParameter2HEX_);
    addNumberRow(grid, 5, QStringLiteral("Parameter 3"), txtParameter3_, txtParameter3HEX_);
    grid->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(cbMagic_);
    top->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(target);
    frames->addWidget(attackType);
    frames->addLayout(miscColumn);
    auto* page = new QVBoxLayout(central);
    page->addLayout(top);
    page->addLayout(frames);
    page->addWidget(values);
    page->addStretch();
}

void form_Magic::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("menu_Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // The notice follows only a save that returned true; a conversion error or a declined
    // overwrite leaves it out.
    connect(save, &QAction::triggered, this, [this] {
        runCommand(context_.dialogs, this, [&] {
            if (saveSpell())
                showNotice(context_, this, QStringLiteral("The CURRENT Magic has been saved"));
        });
    });
    QAction* dump = file->addAction(QStringLiteral("Dum&p"));
    dump->setObjectName(QStringLiteral("menu_Dump"));
    dump->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The dump is connected directly, because dumpMagic runs its own runCommand.
    connect(dump, &QAction::triggered, this, &form_Magic::dumpMagic);
}

void form_Magic::chooseSpell(int spell)
{
    // spell_ still names the old spell while readForPick runs and moves only after it returns.
    readForPick(cbMagic_, spell_, [&] { loadSpell(spell); });
    spell_ = spell;
}

void form_Magic::loadSpell(int spell)
{
    // The capturing session lives only inside this lambda, so it has ended before the boxes are
    // filled.
    const SpellRecord record = [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return readSpell(reading, spell);
    }();
    showRecord(record);
    // Formula 0x05 with Can't Avoid set shows the value 0x85, the byte as stored.
    txtMg_->setText(upperHex(quint8(record.formula | (record.cantAvoid ? 0x80 : 0))));  // the whole byte
    edits_->markClean(0);
}

void form_Magic::showRecord(const SpellRecord& record)
{
    setChecked(CheckT_, record.target);
    setChecked(CheckAT_, record.attackType);
    txtHits_->setText(QString::number(record.hits));
    setChecked(CheckM_, record.misc);
    CheckCR_->setChecked(record.cantReflect);
    txtMP_->setText(QString::number(record.mp));
    CheckU_->setChecked(record.cantAvoid);
    // The seven-bit formula is used directly as the selector's index; txtMg_ is filled by
    // loadSpell, not here.
    cbAF_->setCurrentIndex(record.formula);
    showNumber(txtParameter1_, txtParameter1HEX_, record.parameter1);
    showNumber(txtParameter2_, txtParameter2HEX_, record.parameter2);
    showNumber(txtParameter3_, txtParameter3HEX_, record.parameter3);
}

namespace {

// Three bits hold the count less one: 1..8. A count below 1 is named as it was typed.
int hitsFromText(const QString& text)
{
    const QString field = QStringLiteral("# of hits");
    // The upper limit passed is the layout's maximum for hits; the lower bound is checked here.
    const int hits = fieldFromText(text, int(layoutField(spellLayout(), "hits").maximum), field);
    // Typing 0 gives "# of hits: 0 is below 1"; the text is trimmed but otherwise kept as typed.
    if (hits < 1)
        throw ConversionError(QStringLiteral("%1: %2 is below 1").arg(field, text.trimmed()));
    return hits;
}

} // namespace

SpellRecord form_Magic::record() const
{
    // The boxes convert in byte order, so the first box that does not convert is the one named.
    const auto number = [](const QLineEdit* box, const char* key, const QString& caption) {
        return fieldFromText(box->text(), int(layoutField(spellLayout(), key).maximum), caption);
    };
    SpellRecord record;
    record.target = checkedOf<8>(CheckT_);
    record.attackType = checkedOf<8>(CheckAT_);
    record.hits = hitsFromText(txtHits_->text());
    record.misc = checkedOf<4>(CheckM_);
    record.mp = number(txtMP_, "mp", QStringLiteral("MP used"));
    record.cantReflect = CheckCR_->isChecked();
    // Only the low seven bits of the selector index go to formula; bit 7 is set from Can't Avoid,
    // the same split that loadSpell undoes.
    record.formula = selectorByte(cbAF_->currentIndex(), QStringLiteral("Attack Formula")) & 0x7F;
    record.cantAvoid = CheckU_->isChecked();
    record.parameter1 = number(txtParameter1_, "parameter1", QStringLiteral("Parameter 1 (HT% ?)"));
    record.parameter2 = number(txtParameter2_, "parameter2", QStringLiteral("Parameter 2"));
    record.parameter3 = number(txtParameter3_, "parameter3", QStringLiteral("Parameter 3"));
    return record;
}

bool form_Magic::saveSpell()
{
    // record() runs first, so a box that does not convert stops the save before the image is read
    // or anything is written.
    SpellRecord shown = record();
    // No control shows bit 3 of byte 2: keep what the image holds now.
    const QByteArray stored = readRom(context_.session, SpellRecord::offset(spell_) + 2, 1);
    shown.unshownBit = quint8(stored.at(0)) & 0x08;
    WriteBatch batch;
    encode(shown, spell_, batch);
    // The save is labelled by spell_, the spell last read, and by that spell's selector text.
    const bool saved = saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Spell %1").arg(spell_),
                                       cbMagic_->itemText(spell_));
    if (saved)
        edits_->markClean(0);
    return saved;
}

void form_Magic::dumpMagic()
{
    if (!edits_->settle())  // the report loads every spell into the window
        return;
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            BusyCursor busy;
            QStringList lines;
            // Each spell is set in the selector and chosen as a user pick would be. record() then
            // reads the boxes back, so a spell whose boxes do not convert throws out of the loop
            // with that error.
            for (int spell = 0; spell < cbMagic_->count(); ++spell) {
                cbMagic_->setCurrentIndex(spell);
                chooseSpell(spell);
                lines += magicReportEntry(spell, cbMagic_->currentText(), cbAF_->currentText(), record());
            }
            return lines;
        });
    });
}

void form_Magic::goToRecord(const RecordRef& record)
{
    // Only spell references are taken, and settlePick must return true for record.index before the
    // selector moves.
    if (record.kind != RecordKind::Spell || !edits_->settlePick(0, cbMagic_, spell_, record.index))
        return;
    cbMagic_->setCurrentIndex(record.index);
    chooseSpell(record.index);
}

} // namespace vantor
