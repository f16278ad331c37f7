/*
 * Edits one job at a time: cbJob picks it, pickJob loads it with loadJob using the ability starts
 * read at construction, and showJob spreads the JobRecord over stat boxes, seven ability slots,
 * command selectors and innate and equipment check boxes. recordFromControls reads those controls
 * back, and saveJob encodes the result and hands it to saveShownRecord with loaded_, the bytes the
 * last load captured. An EditTracker treats the central widget as one area, so a new pick, a dump
 * or a jump to a record settles unsaved edits first. Writes announced by other windows reload the
 * shown job, keeping edits.
 */
#include "editors/job/form_job.h"

#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/conversions.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "tables/job/job_report.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <cmath>

namespace vantor {

namespace {

// Object-name letters of the four equipment rows in byte order: row r's icons and boxes are named
// Image and Check followed by equipmentRows[r], and stand for byte r of equipmentFlags.
const char* const equipmentRows[4] = {"W", "H", "B", "R"};
// The stat boxes, top to bottom.
const char* const statKeys[4] = {"strength", "agility", "stamina", "magic"};

// Layout field of stat box k, found by key in jobStatsLayout; k must be 0..3. Its digit count
// limits the box, and its maximum and label bound and name the value that recordFromControls reads
// back.
const LayoutField<JobRecord>& statField(int k)
{
    return layoutField(jobStatsLayout(), statKeys[k]);
}

// Wide enough for `characters` digits, so the boxes stay small but never hide a value.
int boxWidth(const QWidget* box, int characters)
{
    // Measures that many zeros in the box's own font and adds 16 pixels: 5 gives the width of
    // "00000" plus 16.
    return box->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 16;
}

} // namespace

// Order matters here: spriteCharacter_ is drawn before buildMenus checks its entry, the controls
// exist before the tracker watches them, and starts_ is read before pickJob(0) uses it to locate
// job 0's abilities.
form_Job::form_Job(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Job"));
    setWindowTitle(QStringLiteral("Job Stats"));

    // Seeded from the current time in milliseconds, cut to 32 bits; generateDouble lies in [0, 1),
    // so the product lies in [0, 4) and rounds to 0..4, one of the five sprite entries.
    QRandomGenerator random{quint32(QDateTime::currentMSecsSinceEpoch())};
    // Rounding halves to even: the first and last character come up half as often.
    spriteCharacter_ = int(std::nearbyint(random.generateDouble() * 4));

    buildControls();
    buildMenus();
    // One area, the job shown; picking another job in cbJob is no edit. Made while every
    // slot is still enabled, so slots that a later job enables are watched too.
    tracker_ = new EditTracker(this, context_.dialogs);
    jobArea_ = tracker_->addArea(centralWidget(), {cbJob_});
    // The label reads "Job ", the number and cbJob's text for that number; the second callback is
    // how the tracker saves the area, passing on saveJob's result.
    tracker_->describeArea(
        jobArea_, [this] { return QStringLiteral("Job %1 %2").arg(currentJob_).arg(cbJob_->itemText(currentJob_)); },
        [this] { return saveJob(); });

    // Starts are read once because encodeJob never writes the count table they come from; only a
    // write made elsewhere reloads them.
    starts_ = loadAbilityStarts(context_.session);
    // Job 0 is shown first; the restriction icons depend on no job, so they are drawn once.
    pickJob(0);
    showEquipmentIcons();

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source == this)
            return;
        runCommand(context_.dialogs, this, [&] {
            tracker_->reloadKeepingEdits(jobArea_, [&] {
                // Starts are reloaded before the job because the other write may have changed the
                // counts that place each job's ability entries.
                starts_ = loadAbilityStarts(context_.session);
                pickJob(currentJob_);
            });
        });
    });
    // Set after every control exists, so all of them take part in the reading order.
    setReadingTabOrder(centralWidget());
}

// The sprite entries form an exclusive group with one entry per spriteEntries_ slot, captioned
// with the first character names; only the entry for spriteCharacter_ starts checked.
void form_Job::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* saveEntry = file->addAction(QStringLiteral("&Save"));
    saveEntry->setObjectName(QStringLiteral("menu_Save"));
    saveEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveEntry, &QAction::triggered, this, &form_Job::save);
    QAction* printEntry = file->addAction(QStringLiteral("Dum&p"));
    printEntry->setObjectName(QStringLiteral("menu_Print"));
    printEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printEntry, &QAction::triggered, this, &form_Job::dump);

    QMenu* sprite = menuBar()->addMenu(QStringLiteral("&Change Sprite"));
    sprite->setObjectName(QStringLiteral("menu_Sprite"));
    auto* group = new QActionGroup(this);
    const NameTable& characters = NameTables::instance().characterNames();
    for (int k = 0; k < int(spriteEntries_.size()); ++k) {
        QAction* entry = sprite->addAction(QStringLiteral("&") + characters[k]);
        entry->setObjectName(controlArrayName(QStringLiteral("menu_Sprite_Character"), k));
        entry->setCheckable(true);
        entry->setChecked(k == spriteCharacter_);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, k] { changeSprite(k); });
        spriteEntries_[k] = entry;
    }
}

// Three columns: job selector, picture and stats; abilities and commands; innate abilities and
// equipment restrictions.
void form_Job::buildControls()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    auto* left = new QVBoxLayout;
    cbJob_ = new QComboBox(central);
    cbJob_->setObjectName(QStringLiteral("cbJob"));
    fills::Job::addJobToCombobox(cbJob_);
    // activated fires on user picks only, so showJob's own setCurrentIndex does not come back
    // here; the pick goes ahead only if settlePick, given the job shown and the one picked,
    // returns true.
    connect(cbJob_, &QComboBox::activated, this, [this](int index) {
        if (tracker_->settlePick(jobArea_, cbJob_, currentJob_, index))
            runCommand(context_.dialogs, this, [&] { pickJob(index); });
    });
    left->addWidget(cbJob_);
    imageJob_ = new QLabel(central);
    imageJob_->setObjectName(QStringLiteral("ImageJob"));
    imageJob_->setFixedSize(Pictures::instance().imageListJob().pictureSize());
    left->addWidget(imageJob_, 0, Qt::AlignHCenter);
    left->addWidget(buildStatsFrame());
    left->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(buildAbilitiesFrame());
    middle->addWidget(buildCommandsFrame());
    middle->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(buildInnateFrame());
    right->addWidget(buildEquipmentFrame());
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);

    // Never shown: they carry the equipment bytes between the boxes and the save.
    for (int k = 0; k < 4; ++k) {
        // Three characters hold any byte from 0 to 255.
        text1_[k] = new LimitedLineEdit(3, central);
        text1_[k]->setObjectName(controlArrayName(QStringLiteral("Text1"), k));
        text1_[k]->hide();
    }
    setCentralWidget(central);
}

QWidget* form_Job::buildStatsFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Stats "));
    auto* form = new QGridLayout(frame);
    const char* names[4] = {"txtStrength", "txtAgility", "txtStamina", "txtMagic"};
    const QString labels[4] = {QStringLiteral("Strength:"), QStringLiteral("Agility:"), QStringLiteral("Stamina"),
                               QStringLiteral("Magic:")};
    const QString tips[4] = {QStringLiteral("Base Strength"), QStringLiteral("Base Agility"),
                             QStringLiteral("Base Stamina"), QStringLiteral("Base Magic")};
    for (int k = 0; k < 4; ++k) {
        // The character limit comes from the stat's layout field; the width shows five digits
        // whatever that limit is.
        auto* box = new LimitedLineEdit(layoutDigits(statField(k)), frame);
        box->setObjectName(QLatin1String(names[k]));
        box->setToolTip(tips[k]);
        box->setFixedWidth(boxWidth(box, 5));
        auto* label = new QLabel(labels[k], frame);
        label->setBuddy(box);
        form->addWidget(label, k, 0, Qt::AlignRight);
        form->addWidget(box, k, 1);
        statBoxes_[k] = box;
    }
    form->setColumnStretch(2, 1);
    return frame;
}

QWidget* form_Job::buildAbilitiesFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Abilities "));
    auto* grid = new QGridLayout(frame);
    auto* countRow = new QHBoxLayout;
    txtNoAbility_ = new LimitedLineEdit(1, frame);
    txtNoAbility_->setObjectName(QStringLiteral("txtNoAbility"));
    // Read-only because the counts place every job's ability entries and encodeJob never writes
    // the count table; recordFromControls still reads it to know how many slots to save.
    txtNoAbility_->setEnabled(false);
    txtNoAbility_->setFixedWidth(boxWidth(txtNoAbility_, 2));
    countRow->addWidget(new QLabel(QStringLiteral("# Abilities:"), frame));
    countRow->addWidget(txtNoAbility_);
    countRow->addStretch(1);
    grid->addLayout(countRow, 0, 0, 1, 2);
    for (int i = 0; i < jobTables::abilitySlots; ++i) {
        cbAbility_[i] = new QComboBox(frame);
        cbAbility_[i]->setObjectName(controlArrayName(QStringLiteral("cbAbility"), i));
        fills::Job::addAbilityToComboBox(cbAbility_[i]);
        // Five characters hold any 16-bit ABP cost, up to 65535.
        txtAbility_[i] = new LimitedLineEdit(5, frame);
        txtAbility_[i]->setObjectName(controlArrayName(QStringLiteral("txtAbility"), i));
        txtAbility_[i]->setFixedWidth(boxWidth(txtAbility_[i], 6));
        grid->addWidget(cbAbility_[i], i + 1, 0);
        grid->addWidget(txtAbility_[i], i + 1, 1);
    }
    grid->setColumnStretch(0, 1);
    return frame;
}

QWidget* form_Job::buildCommandsFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Commands "));
    auto* column = new QVBoxLayout(frame);
    for (int k = 0; k < 4; ++k) {
        cbCommand_[k] = new QComboBox(frame);
        cbCommand_[k]->setObjectName(controlArrayName(QStringLiteral("cbCommand"), k));
        fills::Job::addAbilityToComboBox(cbCommand_[k]);
        column->addWidget(cbCommand_[k]);
    }
    return frame;
}

QWidget* form_Job::buildInnateFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Innate Abilities "));
    auto* grid = new QGridLayout(frame);
    const auto& captions = innateFlagCaptions();
    for (int flag = 0; flag < 16; ++flag) {
        checkIA_[flag] = new QCheckBox(captions[flag], frame);
        checkIA_[flag]->setObjectName(controlArrayName(QStringLiteral("CheckIA"), flag));
        // Byte 0 in the first column, byte 1 in the second.
        grid->addWidget(checkIA_[flag], flag % 8, flag / 8);
    }
    return frame;
}

QWidget* form_Job::buildEquipmentFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" Equipment Restriction "));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    const auto& names = equipmentBitNames();
    const QSize iconSize = Pictures::instance().restrictionIcons().pictureSize();
    // Names and icons run through the 32 restriction bits in byte order, bit b of row r being
    // entry 8 * r + b: row 1, bit 3 takes name 11.
    for (int row = 0; row < 4; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            const QString tip = names[8 * row + bit];
            auto* icon = new QLabel(frame);
            icon->setObjectName(controlArrayName(QStringLiteral("Image") + QLatin1String(equipmentRows[row]), bit));
            icon->setFixedSize(iconSize);
            icon->setToolTip(tip);
            auto* box = new QCheckBox(tip, frame);
            box->setObjectName(controlArrayName(QStringLiteral("Check") + QLatin1String(equipmentRows[row]), bit));
            box->setToolTip(tip);
            grid->addWidget(icon, bit, 3 * row);
            grid->addWidget(box, bit, 3 * row + 1);
            imageEquipment_[row][bit] = icon;
            checkEquipment_[row][bit] = box;
        }
        // Each row takes three grid columns, icon, box and a 12-pixel gap; row 2 uses columns 6
        // and 7 with its gap in 8, and the last row needs no gap.
        if (row < 3)
            grid->setColumnMinimumWidth(3 * row + 2, 12);
    }
    return frame;
}

JobRecord form_Job::pickJob(int job)
{
    // The read captures into loaded_, so the next save compares the file against what this load
    // read.
    const JobRecord record = readForPick(cbJob_, currentJob_, [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return loadJob(reading, job, starts_);
    });
    // currentJob_ changes only after a successful read and before showJobPicture, which computes
    // the picture number from it.
    currentJob_ = job;
    showJobPicture();
    showJob(job, record);
    // Showing sets every field, so the area is marked clean only after showJob.
    tracker_->markClean(jobArea_);
    return record;
}

void form_Job::showJob(int job, const JobRecord& record)
{
    txtNoAbility_->setText(QString::number(record.abilityCount));
    const quint8 stats[4] = {record.strength, record.agility, record.stamina, record.magic};
    for (int k = 0; k < 4; ++k)
        statBoxes_[k]->setText(QString::number(stats[k]));

    for (int i = 0; i < jobTables::abilitySlots; ++i) {
        // Only the first abilityCount slots are live: with a count of 3, slots 0..2 show the
        // record's entries and slots 3..6 show cost 0 and the first ability, disabled.
        const bool learnt = i < record.abilityCount;
        txtAbility_[i]->setText(learnt ? QString::number(record.abilities[i].abpCost) : QStringLiteral("0"));
        cbAbility_[i]->setCurrentIndex(learnt ? record.abilities[i].abilityNumber : 0);
        txtAbility_[i]->setEnabled(learnt);
        cbAbility_[i]->setEnabled(learnt);
    }

    for (int flag = 0; flag < 16; ++flag)
        checkIA_[flag]->setChecked(record.innateFlags & (1u << flag));

    for (int row = 0; row < 4; ++row) {
        // Each byte of the 32-bit flags goes to its hidden box, and the check boxes are set from
        // that text: with flags 0x00030100, row 1 holds 1 and row 2 holds 3, checking its boxes 0
        // and 1.
        text1_[row]->setText(QString::number((record.equipmentFlags >> (8 * row)) & 0xFF));
        const int value = text1_[row]->text().toInt();
        for (int bit = 0; bit < 8; ++bit)
            checkEquipment_[row][bit]->setChecked(value & (1 << bit));
    }

    for (int k = 0; k < 4; ++k)
        cbCommand_[k]->setCurrentIndex(record.commands[k]);
    // Keeps cbJob in step when the pick did not come from the box itself, as in dump and
    // goToRecord.
    cbJob_->setCurrentIndex(job);
}

void form_Job::showJobPicture()
{
    // Each character has jobCount pictures in a row and the numbers start at 1: character 2, job 5
    // gives 2 * 22 + 5 + 1 = 50.
    const int number = spriteCharacter_ * jobTables::jobCount + currentJob_ + 1;
    imageJob_->setPixmap(QPixmap::fromImage(Pictures::instance().imageListJob().picture(number)));
    jobPicture_ = number;
}

void form_Job::showEquipmentIcons()
{
    // Each bit has an icon of its own, so no two boxes look alike.
    const PictureList& icons = Pictures::instance().restrictionIcons();
    // Icon numbers run 1..32 as 8 * row + bit + 1, so row 3, bit 7 draws icon 32.
    for (int row = 0; row < 4; ++row) {
        for (int bit = 0; bit < 8; ++bit)
            imageEquipment_[row][bit]->setPixmap(QPixmap::fromImage(icons.picture(8 * row + bit + 1)));
    }
}

JobRecord form_Job::recordFromControls()
{
    JobRecord record;
    for (int k = 0; k < 4; ++k) {
        const LayoutField<JobRecord>& field = statField(k);
        field.set(record, 0, fieldFromText(statBoxes_[k]->text(), int(field.maximum), QString::fromUtf8(field.label)));
    }

    // The count may not exceed seven, and the loop is also held to abilitySlots, so at most seven
    // entries are built.
    record.abilityCount = quint8(fieldFromText(txtNoAbility_->text(), jobTables::abilitySlots, QStringLiteral("# Abilities")));
    for (int i = 0; i < record.abilityCount && i < jobTables::abilitySlots; ++i) {
        const QString slot = QStringLiteral("Ability %1").arg(i + 1);
        AbilityEntry entry;
        entry.abpCost = wordFromText(txtAbility_[i]->text(), slot + QStringLiteral(" ABP"));
        entry.abilityNumber = selectorByte(cbAbility_[i]->currentIndex(), slot);
        record.abilities.push_back(entry);
    }

    std::array<bool, 8> low{}, high{};
    for (int b = 0; b < 8; ++b) {
        low[b] = checkIA_[b]->isChecked();
        high[b] = checkIA_[8 + b]->isChecked();
    }
    // Boxes 0..7 form the low byte and 8..15 the high byte, matching showJob's bit test: boxes 0
    // and 9 checked give 0x0201.
    record.innateFlags = quint16(flagByte(low) | (flagByte(high) << 8));

    for (int row = 0; row < 4; ++row) {
        std::array<bool, 8> boxes{};
        for (int b = 0; b < 8; ++b)
            boxes[b] = checkEquipment_[row][b]->isChecked();
        // The check boxes are first written into the hidden boxes and then parsed back with a
        // bound of 255, so the boxes' state, not the text an earlier load left there, decides each
        // byte.
        text1_[row]->setText(QString::number(flagByte(boxes)));
    }
    for (int row = 0; row < 4; ++row) {
        const quint8 value =
            quint8(fieldFromText(text1_[row]->text(), 255, QStringLiteral("Equipment restriction byte %1").arg(row)));
        // record starts with zero flags, so ORing each byte into its place builds the value: row 2
        // holding 5 adds 0x00050000.
        record.equipmentFlags |= quint32(value) << (8 * row);
    }

    for (int k = 0; k < 4; ++k)
        record.commands[k] = selectorByte(cbCommand_[k]->currentIndex(), QStringLiteral("Command %1").arg(k + 1));
    return record;
}

bool form_Job::saveJob()
{
    // Only the shown job's writes are encoded; saveShownRecord gets the job's number and cbJob
    // text to name it.
    const WriteBatch batch = encodeJob(currentJob_, starts_, recordFromControls());
    if (!saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Job %1").arg(currentJob_),
                         cbJob_->itemText(currentJob_)))
        return false;
    // Marked clean only after the write went through, so a declined overwrite keeps the edits
    // pending.
    tracker_->markClean(jobArea_);
    return true;
}

void form_Job::save()
{
    runCommand(context_.dialogs, this, [&] {
        if (saveJob())
            showNotice(context_, this, QStringLiteral("All the values for CURRENT JOB have been saved"));
    });
}

void form_Job::dump()
{
    if (!tracker_->settle())  // the report loads every job into the window
        return;
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            QStringList lines;
            // Every job passes through pickJob, so once the report is built the window shows the
            // last job in cbJob.
            for (int job = 0; job < cbJob_->count(); ++job)
                lines += jobReportBlock(cbJob_->itemText(job), pickJob(job));
            return lines;
        });
    });
}

void form_Job::changeSprite(int character)
{
    runCommand(context_.dialogs, this, [&] {
        spriteCharacter_ = character;
        // Checking the entry keeps the menu in step when the change did not come from a click;
        // only the picture changes, so nothing counts as an edit.
        spriteEntries_[character]->setChecked(true);
        showJobPicture();
    });
}

void form_Job::goToRecord(const RecordRef& record)
{
    // Only Job references are followed, and only once settlePick lets the move go ahead.
    if (record.kind != RecordKind::Job || !tracker_->settlePick(jobArea_, cbJob_, currentJob_, record.index))
        return;
    cbJob_->setCurrentIndex(record.index);
    pickJob(record.index);
}

} // namespace vantor
