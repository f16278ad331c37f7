/*
 * Edits the item table on three tabs, for weapons, armour and usable items, each with its own
 * selector, picture and save. A pick in a selector goes through the edit tracker's settlePick and
 * then choose, which reads the record through readForPick, shows the item's icon and only then
 * moves the tab's shown entry. Every load captures what it read into loaded_, so a save can
 * compare with the file. Weapons are numbered from 0, armour from ArmourRecord::firstItem and
 * usable items from ItemRecord::firstItem, so a selector index plus its tab's first item gives the
 * item number used for pictures, save labels and goToRecord.
 */
#include "editors/item/form_item.h"

#include "catalogue/item_icon_category.h"
#include "catalogue/picture_lists.h"
#include "core/command.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/item/armour_tab.h"
#include "tables/item/item_report.h"
#include "editors/item/item_widgets.h"
#include "editors/item/usable_item_tab.h"
#include "editors/item/weapon_tab.h"
#include "widgets/edit_tracker.h"
#include "widgets/number_jump.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>

namespace vantor {

namespace {

// The picture is chosen by the item's icon category, not by the item itself, so items of one
// category share an icon.
QIcon itemIcon(int itemNumber)
{
    return QIcon(QPixmap::fromImage(Pictures::instance().imageListIcons().picture(itemIconCategory(itemNumber))));
}

void showItemPicture(QLabel* box, int itemNumber)
{
    showPicture(box, Pictures::instance().imageListIcons().picture(itemIconCategory(itemNumber)));
}

} // namespace

form_Item::form_Item(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Item"));
    setWindowTitle(QStringLiteral("Item Properties"));

    TabItem_ = new QTabWidget(this);
    TabItem_->setObjectName(QStringLiteral("TabItem"));
    TabItem_->setIconSize(QSize(16, 16));
    weapons_ = new WeaponTab;
    armour_ = new ArmourTab;
    items_ = new UsableItemTab;
    // Each tab wears the icon of a typical item of its kind: a sword, a helm, a tonic.
    TabItem_->addTab(weapons_, itemIcon(13), QStringLiteral("Weapons"));
    TabItem_->addTab(armour_, itemIcon(138), QStringLiteral("Armor"));
    TabItem_->addTab(items_, itemIcon(240), QStringLiteral("Usable Items"));
    setCentralWidget(TabItem_);
    buildMenu();

    // edits_ is read only when the signal fires, after the constructor has created it below; the
    // pick is loaded only when settlePick returns true, and the load runs inside runCommand.
    connect(weapons_->weaponSelector(), &QComboBox::activated, this, [this](int weapon) {
        if (edits_->settlePick(weaponsArea, weapons_->weaponSelector(), shownWeapon_, weapon))
            runCommand(context_.dialogs, this, [&] { chooseWeapon(weapon); });
    });
    connect(armour_->armourSelector(), &QComboBox::activated, this, [this](int armour) {
        if (edits_->settlePick(armourArea, armour_->armourSelector(), shownArmour_, armour))
            runCommand(context_.dialogs, this, [&] { chooseArmour(armour); });
    });
    connect(items_->itemSelector(), &QComboBox::activated, this, [this](int item) {
        if (edits_->settlePick(itemsArea, items_->itemSelector(), shownItem_, item))
            runCommand(context_.dialogs, this, [&] { chooseItem(item); });
    });

    // Weapons begin at item 0 and need no base; armour and usable items get the item number of
    // their first entry, the same base that saveShown and the pictures add to a selector index.
    NumberJump::install(weapons_->weaponSelector());
    NumberJump::install(armour_->armourSelector(), ArmourRecord::firstItem);
    NumberJump::install(items_->itemSelector(), ItemRecord::firstItem);

    // One area per tab, each saved on its own; a pick in a tab's selector loads, it is no edit.
    edits_ = new EditTracker(this, context_.dialogs);
    edits_->addArea(weapons_, {weapons_->weaponSelector()});
    edits_->addArea(armour_, {armour_->armourSelector()});
    edits_->addArea(items_, {items_->itemSelector()});
    // Each description reads its shown entry by reference when it is called, not when it is built.
    // After armour entry 3 is read, it gives "Armour 3" and the selector text of entry 3; the
    // number is the entry, without firstItem.
    const auto shownName = [](const QString& record, QComboBox* selector, const int& shown) {
        return [record, selector, &shown] { return record.arg(shown) + QLatin1Char(' ') + selector->itemText(shown); };
    };
    edits_->describeArea(weaponsArea, shownName(QStringLiteral("Weapon %1"), weapons_->weaponSelector(), shownWeapon_),
                         [this] { return saveWeapon(); });
    edits_->describeArea(armourArea, shownName(QStringLiteral("Armour %1"), armour_->armourSelector(), shownArmour_),
                         [this] { return saveArmour(); });
    edits_->describeArea(itemsArea, shownName(QStringLiteral("Item %1"), items_->itemSelector(), shownItem_),
                         [this] { return saveItem(); });

    // Each tab opens on its first record as if it had been chosen, picture included.
    loadWeapon(0);
    // These loads run outside runCommand, so a failed read here leaves the constructor by
    // exception.
    loadArmour(0);
    loadItem(0);
    // Loads leave the pictures alone and only choose sets them, so the first entries' icons are
    // set here by item number.
    showItemPicture(weapons_->picture(), 0);
    showItemPicture(armour_->picture(), ArmourRecord::firstItem);
    showItemPicture(items_->picture(), ItemRecord::firstItem);

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // Writes reported with this window as their source are not reloaded.
        if (source == this)
            return;
        // A write made elsewhere is shown on every tab; edits on fields it left alone stay.
        runCommand(context_.dialogs, this, [&] {
            // Each tab reloads the entry it last read, held in shownWeapon_ and the like, not the
            // selector's current index.
            edits_->reloadKeepingEdits(weaponsArea, [&] { loadWeapon(shownWeapon_); });
            edits_->reloadKeepingEdits(armourArea, [&] { loadArmour(shownArmour_); });
            edits_->reloadKeepingEdits(itemsArea, [&] { loadItem(shownItem_); });
        });
    });
    setReadingTabOrder(centralWidget());
}

void form_Item::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    // Builds one File action with its object name and shortcut; the three saves take F1 to F3 and
    // the dump takes Ctrl+P.
    const auto entry = [&](const QString& caption, const QString& name, const QKeySequence& shortcut) {
        QAction* action = file->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    connect(entry(QStringLiteral("Save &Weapon"), QStringLiteral("menu_Save_Weapon"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this,
            [this] { save(&form_Item::saveWeapon, QStringLiteral("The CURRENT Weapon values have been saved")); });
    connect(entry(QStringLiteral("Save &Equipment"), QStringLiteral("menu_Save_Equipment"), QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this,
            [this] { save(&form_Item::saveArmour, QStringLiteral("The CURRENT Equipment values have been saved")); });
    connect(entry(QStringLiteral("Save &Item"), QStringLiteral("menu_Save_Item"), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this,
            [this] { save(&form_Item::saveItem, QStringLiteral("The CURRENT Item values have been saved")); });
    QAction* dump = entry(QStringLiteral("Dum&p"), QStringLiteral("menu_Print"), QKeySequence(QStringLiteral("Ctrl+P")));
    dump->setEnabled(false);
    connect(dump, &QAction::triggered, this, &form_Item::printItems);
}

// The notice appears only when the save returns true; a false return, or a throw from the save
// such as a box that does not convert, leaves it unshown.
void form_Item::save(bool (form_Item::*saveRecord)(), const QString& notice)
{
    runCommand(context_.dialogs, this, [&] {
        if ((this->*saveRecord)())
            showNotice(context_, this, notice);
    });
}

bool form_Item::saveShown(const WriteBatch& batch, const QString& record, QComboBox* selector, int area, int firstItem)
{
    // Named by the item number the selectors and Find show, not by the place in its table.
    const bool saved = saveShownRecord(context_, this, this, batch, loaded_, record.arg(firstItem + selector->currentIndex()),
                                       selector->currentText());
    // The tab is marked clean only after a save that went through, so a declined overwrite keeps
    // its edits tracked.
    if (saved)
        edits_->markClean(area);
    return saved;
}

void form_Item::choose(QComboBox* selector, QLabel* picture, int itemNumber, int entry, int& shown,
                       void (form_Item::*load)(int))
{
    // shown still names the old entry while readForPick runs and moves to entry only after it
    // returns, so a read that throws leaves the tab's shown entry unchanged.
    readForPick(selector, shown, [&] { (this->*load)(entry); });
    // The picture takes the item number, which is the entry plus its tab's first item, while the
    // load takes the entry.
    showItemPicture(picture, itemNumber);
    shown = entry;
}

void form_Item::chooseWeapon(int weapon)
{
    choose(weapons_->weaponSelector(), weapons_->picture(), weapon, weapon, shownWeapon_, &form_Item::loadWeapon);
}

void form_Item::chooseArmour(int armour)
{
    choose(armour_->armourSelector(), armour_->picture(), ArmourRecord::firstItem + armour, armour, shownArmour_,
           &form_Item::loadArmour);
}

void form_Item::chooseItem(int item)
{
    choose(items_->itemSelector(), items_->picture(), ItemRecord::firstItem + item, item, shownItem_,
           &form_Item::loadItem);
}

void form_Item::loadWeapon(int weapon)
{
    // The session copies what it reads into loaded_, the baseline that saveShown hands to
    // saveShownRecord.
    const RomSession reading = context_.session.capturing(loaded_);
    weapons_->showRecord(readWeapon(reading, weapon));
    // The tab is marked clean after the boxes are filled, so the values just shown count as
    // unedited.
    edits_->markClean(weaponsArea);
}

void form_Item::loadArmour(int armour)
{
    const RomSession reading = context_.session.capturing(loaded_);
    armour_->showRecord(readArmour(reading, armour));
    edits_->markClean(armourArea);
}

void form_Item::loadItem(int item)
{
    const RomSession reading = context_.session.capturing(loaded_);
    items_->showRecord(readItem(reading, item));
    edits_->markClean(itemsArea);
}

bool form_Item::saveWeapon()
{
    // The record saved is the one at the selector's current index. record() converts the boxes
    // before anything reaches the batch, so a box that does not convert writes nothing.
    const int weapon = weapons_->weaponSelector()->currentIndex();
    WriteBatch batch;
    encode(weapons_->record(), weapon, batch);
    return saveShown(batch, QStringLiteral("Weapon %1"), weapons_->weaponSelector(), weaponsArea);
}

bool form_Item::saveArmour()
{
    const int armour = armour_->armourSelector()->currentIndex();
    WriteBatch batch;
    encode(armour_->record(), armour, batch);
    return saveShown(batch, QStringLiteral("Armour %1"), armour_->armourSelector(), armourArea, ArmourRecord::firstItem);
}

bool form_Item::saveItem()
{
    const int item = items_->itemSelector()->currentIndex();
    WriteBatch batch;
    encode(items_->record(), item, batch);
    return saveShown(batch, QStringLiteral("Item %1"), items_->itemSelector(), itemsArea, ItemRecord::firstItem);
}

void form_Item::printItems()
{
    if (!edits_->settle())  // the report picks every record of every tab
        return;
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            BusyCursor busy;
            // The report lists names only, but choosing every entry as a user would leaves
            // the tabs on the last records and stops on a record that cannot be read.
            QComboBox* selectors[] = {weapons_->weaponSelector(), armour_->armourSelector(), items_->itemSelector()};
            void (form_Item::*choose[])(int) = {&form_Item::chooseWeapon, &form_Item::chooseArmour,
                                                &form_Item::chooseItem};
            // The tabs are walked in the order weapons, armour, usable items, each selector from
            // entry 0 to its last; each entry is set in the selector before it is chosen, as a
            // user pick would be.
            for (int tab = 0; tab < 3; ++tab) {
                for (int entry = 0; entry < selectors[tab]->count(); ++entry) {
                    selectors[tab]->setCurrentIndex(entry);
                    (this->*choose[tab])(entry);
                }
            }
            return itemReportLines();
        });
    });
}

void form_Item::goToRecord(const RecordRef& record)
{
    const int item = record.index;
    // Only item numbers from 0 up to ItemRecord::firstItem + ItemRecord::count - 1 are taken;
    // other kinds or numbers do nothing.
    if (record.kind != RecordKind::Item || item < 0 || item >= ItemRecord::firstItem + ItemRecord::count)
        return;
    // The tab is found by range: a number below ArmourRecord::firstItem is a weapon, one below
    // ItemRecord::firstItem is armour, and the rest are usable items. Only that tab's edits are
    // settled.
    const int area = item < ArmourRecord::firstItem ? weaponsArea : item < ItemRecord::firstItem ? armourArea : itemsArea;
    if (!edits_->settle({area}))
        return;
    if (item < ArmourRecord::firstItem) {
        TabItem_->setCurrentWidget(weapons_);
        weapons_->weaponSelector()->setCurrentIndex(item);
        chooseWeapon(item);
    } else if (item < ItemRecord::firstItem) {
        TabItem_->setCurrentWidget(armour_);
        // The entry is the item number less the tab's first item, so item ArmourRecord::firstItem
        // + 2 is armour entry 2.
        armour_->armourSelector()->setCurrentIndex(item - ArmourRecord::firstItem);
        chooseArmour(item - ArmourRecord::firstItem);
    } else {
        TabItem_->setCurrentWidget(items_);
        items_->itemSelector()->setCurrentIndex(item - ItemRecord::firstItem);
        chooseItem(item - ItemRecord::firstItem);
    }
}

} // namespace vantor
