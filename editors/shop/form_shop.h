#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"
#include "widgets/record_navigation.h"

#include <QMainWindow>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vantor {

class EditTracker;

// One shop at a time: its type, discount and the eight goods, each by name or number.
class form_Shop : public QMainWindow, public RecordNavigation {
    Q_OBJECT

public:
    explicit form_Shop(EditorContext& context, QWidget* parent = nullptr);

    // A shop, picked as in cbNumber.
    void goToRecord(const RecordRef& record) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void buildMenus();
    QWidget* buildTypeFrame();
    QWidget* buildItemFrame();

    void loadShop(int shop);
    void applyType(int type);
    void typeButtonReached(int type);
    void chooseType(int type);
    void showGoods(int slot, int number);
    void checkTypeButton(int type);

    bool saveShop();  // false when the user chose not to overwrite another program's change
    void save();

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    QComboBox* cbNumber_ = nullptr;
    QButtonGroup* types_ = nullptr;
    std::array<QRadioButton*, 8> OptionType_{};
    QCheckBox* CheckType_ = nullptr;
    std::array<QLineEdit*, 8> txtShop_{};
    std::array<QComboBox*, 8> cbShop_{};
    EditTracker* tracker_ = nullptr;
    int shopArea_ = 0;

    int currentShop_ = 0;
    // What Save writes as the type: the stored one until a type is chosen, so a type
    // without a button survives a save.
    int currentType_ = 0;
    int checkedType_ = -1;  // the button showing, -1 for none
};

} // namespace vantor
