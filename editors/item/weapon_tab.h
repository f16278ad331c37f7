#pragma once

#include "tables/item/weapon_record.h"

#include <QCheckBox>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantor {

// The Weapons tab of the item editor: shows one WeaponRecord and reads it back. The cast
// and weapon type selectors update their boxes here; loading and saving are the window's.
class WeaponTab : public QWidget {
    Q_OBJECT

public:
    explicit WeaponTab(QWidget* parent = nullptr);

    QComboBox* weaponSelector() const { return cbItemWeapon_; }
    QLabel* picture() const { return ImageItem_; }

    // Fills the boxes in byte order, works out the bonus text and rebuilds cbCast.
    void showRecord(const WeaponRecord& record);
    // What the boxes hold; throws ConversionError, naming the box, when one does not convert
    // or is outside its range.
    WeaponRecord record() const;

private:
    void rebuildCast(const WeaponRecord& record);

    QComboBox* cbItemWeapon_;
    QLabel* ImageItem_;
    QList<QCheckBox*> CheckC_, CheckAT_, CheckMW_, CheckESW_, CheckMSW_, CheckWS_;
    QLineEdit* txtWType_;
    QComboBox* cbWType_;
    QLineEdit* txtBonus_;
    QComboBox* cbMSW_;
    QCheckBox* CheckBreak_;
    QLineEdit *txtUsedItem_, *txtUsedItemHEX_;
    QLineEdit *txtAttackPower_, *txtAttackPowerHEX_;
    QLineEdit *txtDamageFormula_, *txtDamageFormulaHEX_;
    QLineEdit *txtParameter1_, *txtParameter1HEX_;
    QLineEdit *txtParameter2_, *txtParameter2HEX_;
    QLineEdit *txtParameter3_, *txtParameter3HEX_;
    QComboBox* cbCast_;
    std::optional<CastMode> castMode_;  // none while the box holds spells and abilities together
};

} // namespace vantor
