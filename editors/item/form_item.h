#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QTabWidget;

namespace vantor {

class ArmourTab;
class EditTracker;
class WriteBatch;
class UsableItemTab;
class WeaponTab;

// The item editor "Item Properties": weapons, armour and usable items on three tabs, each
// with its own selector, picture and Save entry.
class form_Item : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    // Throws EditorError when the first records cannot be read.
    explicit form_Item(EditorContext& context, QWidget* parent = nullptr);

    void loadWeapon(int weapon);
    void loadArmour(int armour);
    void loadItem(int item);
    // Each writes the record chosen in its own tab's selector, whatever tab is in front;
    // false when the file changed under the window and the user chose not to overwrite it.
    bool saveWeapon();
    bool saveArmour();
    bool saveItem();
    // The item report. Its menu entry is offered disabled, as it always was; the report
    // itself works.
    void printItems();
    // An item, on the tab of its range, picked as in that tab's selector.
    void goToRecord(const RecordRef& record) override;

private:
    void buildMenu();
    void chooseWeapon(int weapon);
    void chooseArmour(int armour);
    void chooseItem(int item);
    // A choice whose record cannot be read puts the tab's selector and picture back on the
    // record on show, so the tab's save never writes those boxes into another record.
    void choose(QComboBox* selector, QLabel* picture, int itemNumber, int entry, int& shown,
                void (form_Item::*load)(int));
    void save(bool (form_Item::*saveRecord)(), const QString& notice);
    bool saveShown(const WriteBatch& batch, const QString& record, QComboBox* selector, int area, int firstItem = 0);

    // The edit tracker's areas, in the order the tabs are added.
    enum { weaponsArea, armourArea, itemsArea };

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the saves to compare with the file
    QTabWidget* TabItem_;
    WeaponTab* weapons_;
    ArmourTab* armour_;
    UsableItemTab* items_;
    EditTracker* edits_;
    // The entry each tab shows: the last one whose record was read.
    int shownWeapon_ = 0;
    int shownArmour_ = 0;
    int shownItem_ = 0;
};

} // namespace vantor
