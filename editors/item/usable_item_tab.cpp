/*
 * Lays out the Usable Items tab and moves one ItemRecord between it and its boxes. showRecord
 * fills the check box frames, the selectors and the decimal/hexadecimal pairs from a record.
 * record() reads them back in byte order, converting the text and throwing ConversionError at the
 * first box that fails. The damage formula box holds the whole of byte 4, so showRecord folds the
 * Can't avoid bit into it, and damageFormulaBits splits it out again after checking that the two
 * agree.
 */
#include "editors/item/usable_item_tab.h"

#include "catalogue/name_table.h"
#include "editors/selector_fill.h"
#include "core/conversions.h"
#include "editors/item/item_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vantor {

namespace {

// txtDamageFormulaI shows the whole byte (formula and "Can't avoid" together), not the
// formula's own seven bits: it is not one field of the record, so its rules are the tab's.
constexpr int damageByteDigits = 3;

// A number below 128 is the formula alone and takes bit 7 from the box; a larger one carries
// bit 7 itself, so it must agree with the box rather than lose or gain 128 without a word.
int damageFormulaBits(const QString& text, bool cantAvoid)
{
    const QString field = QStringLiteral("Damage Formula");
    // Accepts 0..255. For example, "5" gives 5 whatever the box; "133" with Can't avoid ticked
    // gives 133 & 0x7F = 5; and "133" with it unticked throws, suggesting 5.
    const int number = fieldFromText(text, 255, field);
    if (number >= 128 && !cantAvoid) {
        throw ConversionError(QStringLiteral("%1: %2 includes 128 for \"Can't avoid\", which is not ticked; "
                                             "type %3 or tick \"Can't avoid\"")
                                  .arg(field).arg(number).arg(number - 128));
    }
    // Only the formula bits are returned; a save takes bit 7 from cantAvoid, which the check above
    // has made agree with any typed 128.
    return number & 0x7F;
}

} // namespace

UsableItemTab::UsableItemTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabUsableItems"));
    cbItem_ = selector(QStringLiteral("cbItem"), this);
    ImageItem_ = pictureBox(QStringLiteral("ImageItem(2)"), this);

    QGroupBox* target = checkFrame(QStringLiteral("Target"), numberedNames(QStringLiteral("CheckT"), 1, 8),
                                   itemTargetCaptions(), CheckT_);
    QGroupBox* attackType = checkFrame(QStringLiteral("Attack Type?"), numberedNames(QStringLiteral("CheckNU"), 1, 8),
                                       itemAttackTypeCaptions(), CheckNU_);
    QGroupBox* restrictions = checkFrame(QStringLiteral("Restrictions"), numberedNames(QStringLiteral("CheckA"), 1, 8),
                                         itemRestrictionCaptions(), CheckA_);

    auto* properties = new QGroupBox(QStringLiteral("Properties + Description"));
    cbMSI_ = selector(QStringLiteral("cbMSI"), properties);
    Check7_ = checkBox(QStringLiteral("Check7"), QStringLiteral("Not used?"), properties);
    Check8_ = checkBox(QStringLiteral("Check8"), QStringLiteral("Can't be reflected?!"), properties);
    auto* propertiesGrid = new QGridLayout(properties);
    propertiesGrid->addWidget(cbMSI_, 0, 0, 1, 2);
    propertiesGrid->addWidget(Check7_, 1, 0);
    propertiesGrid->addWidget(Check8_, 1, 1);

    auto* values = new QGroupBox;
    // Each parameter box's digit limit comes from the item layout's field of that key, the same
    // field that record() takes its maximum from.
    const auto digits = [](const char* key) { return layoutDigits(layoutField(itemLayout(), key)); };
    // The damage box takes no digits from the layout because it holds the whole byte with bit 7,
    // and three digits cover 255.
    txtDamageFormulaI_ = numberBox(QStringLiteral("txtDamageFormulaI"), values, damageByteDigits);
    txtDamageFormulaI_->setToolTip(QStringLiteral("The whole byte: 0..127 is the formula alone, 128 and up includes \"Can't avoid\""));
    txtDamageFormulaIHEX_ = displayBox(QStringLiteral("txtDamageFormulaIHEX"), values);
    CheckAvoid_ = checkBox(QStringLiteral("CheckAvoid"), QStringLiteral("Can't avoid"), values);
    txtParameter1I_ = numberBox(QStringLiteral("txtParameter1I"), values, digits("parameter1"));
    txtParameter1IHEX_ = displayBox(QStringLiteral("txtParameter1IHEX"), values);
    txtParameter2I_ = numberBox(QStringLiteral("txtParameter2I"), values, digits("parameter2"));
    txtParameter2IHEX_ = displayBox(QStringLiteral("txtParameter2IHEX"), values);
    txtParameter3I_ = numberBox(QStringLiteral("txtParameter3I"), values, digits("parameter3"));
    txtParameter3IHEX_ = displayBox(QStringLiteral("txtParameter3IHEX"), values);
    auto* valuesGrid = new QGridLayout(values);
    addNumberRow(valuesGrid, 0, QStringLiteral("Damage Formula"), txtDamageFormulaI_, txtDamageFormulaIHEX_);
    valuesGrid->addWidget(CheckAvoid_, 1, 1, 1, 2);
    addNumberRow(valuesGrid, 2, QStringLiteral("Parameter 1?"), txtParameter1I_, txtParameter1IHEX_);
    addNumberRow(valuesGrid, 3, QStringLiteral("Parameter 2?"), txtParameter2I_, txtParameter2IHEX_);
    addNumberRow(valuesGrid, 4, QStringLiteral("Parameter 3?"), txtParameter3I_, txtParameter3IHEX_);
    valuesGrid->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(cbItem_);
    top->addWidget(ImageItem_);
    top->addStretch();

    // Two rows of frames, as on the other tabs, so the tab has no empty half.
    auto* frames = new QGridLayout;
    frames->addWidget(target, 0, 0);
    frames->addWidget(attackType, 0, 1);
    frames->addWidget(properties, 0, 2, Qt::AlignTop);
    frames->addWidget(restrictions, 1, 0);
    frames->addWidget(values, 1, 1, 1, 2, Qt::AlignTop);
    frames->setColumnStretch(2, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(frames);
    page->addStretch();

    // showRecord and record() use the description selector's index directly as the value of byte 3
    // bits 0..5.
    fills::Item::addItemToComboBox(cbItem_);
    fills::Item::addItemDescriptionToComboBox(cbMSI_);
}

void UsableItemTab::showRecord(const ItemRecord& record)
{
    setChecked(CheckT_, record.target);
    setChecked(CheckNU_, record.attackType);
    setChecked(CheckA_, record.restrictions);
    cbMSI_->setCurrentIndex(record.description);
    Check7_->setChecked(record.notUsed);
    Check8_->setChecked(record.cantBeReflected);
    // The decimal box shows byte 4 whole: formula 5 with Can't avoid gives 5 | 0x80 = 133, and
    // hexadecimal 85 beside it.
    showNumber(txtDamageFormulaI_, txtDamageFormulaIHEX_, record.damageFormula | (record.cantAvoid ? 0x80 : 0));
    CheckAvoid_->setChecked(record.cantAvoid);
    showNumber(txtParameter1I_, txtParameter1IHEX_, record.parameter1);
    showNumber(txtParameter2I_, txtParameter2IHEX_, record.parameter2);
    showNumber(txtParameter3I_, txtParameter3IHEX_, record.parameter3);
}

ItemRecord UsableItemTab::record() const
{
    // The boxes convert in byte order, so the first box that does not convert is the one named.
    const auto number = [](const QLineEdit* box, const char* key, const QString& caption) {
        // Each parameter's maximum is its item layout field's maximum, so the range follows the
        // layout rather than a number written here.
        return fieldFromText(box->text(), int(layoutField(itemLayout(), key).maximum), caption);
    };
    ItemRecord record;
    record.target = checkedOf<8>(CheckT_);
    record.attackType = checkedOf<8>(CheckNU_);
    record.restrictions = checkedOf<8>(CheckA_);
    // The mask keeps the six bits of byte 3 that belong to the description; bits 6 and 7 belong to
    // Check7 and Check8.
    record.description = selectorByte(cbMSI_->currentIndex(), QStringLiteral("Description")) & 0x3F;
    record.notUsed = Check7_->isChecked();
    record.cantBeReflected = Check8_->isChecked();
    // Can't avoid is read before the damage formula because damageFormulaBits needs it to judge a
    // number of 128 and up.
    record.cantAvoid = CheckAvoid_->isChecked();
    record.damageFormula = damageFormulaBits(txtDamageFormulaI_->text(), record.cantAvoid);
    record.parameter1 = number(txtParameter1I_, "parameter1", QStringLiteral("Parameter 1"));
    record.parameter2 = number(txtParameter2I_, "parameter2", QStringLiteral("Parameter 2"));
    record.parameter3 = number(txtParameter3I_, "parameter3", QStringLiteral("Parameter 3"));
    return record;
}

} // namespace vantor
