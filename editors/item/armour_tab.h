#pragma once

#include "tables/item/armour_record.h"

#include <QCheckBox>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantor {

// The Armor tab of the item editor: shows one ArmourRecord and reads it back.
class ArmourTab : public QWidget {
    Q_OBJECT

public:
    explicit ArmourTab(QWidget* parent = nullptr);

    QComboBox* armourSelector() const { return cbItemEquipment_; }
    QLabel* picture() const { return ImageItem_; }

    void showRecord(const ArmourRecord& record);
    // What the boxes hold; throws ConversionError, naming the box, when one does not convert
    // or is outside its range.
    ArmourRecord record() const;

private:
    QComboBox* cbItemEquipment_;
    QLabel* ImageItem_;
    QList<QCheckBox*> CheckType_, CheckU_, CheckES_, CheckMS_, CheckEQ_, CheckE_, CheckSD_;
    QLineEdit* txtEBonus_;
    QComboBox* cbMSA_;
    QLineEdit *txtWeight_, *txtWeightHEX_;
    QLineEdit *txtEvade_, *txtEvadeHEX_;
    QLineEdit *txtDefense_, *txtDefenseHEX_;
    QLineEdit *txtMagicEvade_, *txtMagicEvadeHEX_;
    QLineEdit *txtMagicDefense_, *txtMagicDefenseHEX_;
};

} // namespace vantor
