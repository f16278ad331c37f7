#pragma once

#include "tables/item/item_record.h"

#include <QCheckBox>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantor {

// The Usable Items tab of the item editor: shows one ItemRecord and reads it back.
class UsableItemTab : public QWidget {
    Q_OBJECT

public:
    explicit UsableItemTab(QWidget* parent = nullptr);

    QComboBox* itemSelector() const { return cbItem_; }
    QLabel* picture() const { return ImageItem_; }

    void showRecord(const ItemRecord& record);
    // What the boxes hold; throws ConversionError, naming the box, when one does not convert
    // or is outside its range.
    ItemRecord record() const;

private:
    QComboBox* cbItem_;
    QLabel* ImageItem_;
    QList<QCheckBox*> CheckT_, CheckNU_, CheckA_;
    QComboBox* cbMSI_;
    QCheckBox *Check7_, *Check8_, *CheckAvoid_;
    QLineEdit *txtDamageFormulaI_, *txtDamageFormulaIHEX_;
    QLineEdit *txtParameter1I_, *txtParameter1IHEX_;
    QLineEdit *txtParameter2I_, *txtParameter2IHEX_;
    QLineEdit *txtParameter3I_, *txtParameter3IHEX_;
};

} // namespace vantor
