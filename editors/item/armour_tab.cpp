/*
 * Builds the armour page: one check box per flag bit, the equipment and description selectors, and
 * decimal boxes with hex displays for the number bytes. showRecord() puts an ArmourRecord into the
 * controls. record() reads the controls back in byte order, so a conversion error names the first
 * box that fails. The selectors are filled only after every control has been laid out.
 */
#include "editors/item/armour_tab.h"

#include "catalogue/name_table.h"
#include "editors/selector_fill.h"
#include "core/conversions.h"
#include "tables/item/flag_bits.h"
#include "editors/item/item_widgets.h"
#include "tables/item/weapon_record.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vantor {

namespace {

// The bits of the byte's own range keep the tooltip that says which bit they are.
void tipBits(const QList<QCheckBox*>& boxes, int count)
{
    // Only the first count boxes get a "Bit n" tip. These are the bits with a named or guessed
    // meaning.
    for (int bit = 0; bit < count; ++bit)
        boxes[bit]->setToolTip(QStringLiteral("Bit %1").arg(bit));
}

} // namespace

ArmourTab::ArmourTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabArmor"));
    cbItemEquipment_ = selector(QStringLiteral("cbItemEquipment"), this);
    ImageItem_ = pictureBox(QStringLiteral("ImageItem(1)"), this);

    QGroupBox* type = checkFrame(QStringLiteral("Type (Category)"), numberedNames(QStringLiteral("CheckType"), 1, 8),
                                 armourTypeCaptions(), CheckType_);
    QGroupBox* usedBy = checkFrame(QStringLiteral("Used by"), numberedNames(QStringLiteral("CheckU"), 1, 8),
                                   armourUsedByCaptions(), CheckU_);
    // The five tips match the five character captions.
    tipBits(CheckU_, 5);
    QGroupBox* elementStats = checkFrame(
        QStringLiteral("Element / Stats Up"), numberedNames(QStringLiteral("CheckES"), 1, 8),
        elementStatsCaptions(), CheckES_);
    txtEBonus_ = displayBox(QStringLiteral("txtEBonus"), elementStats);
    txtEBonus_->setToolTip(QStringLiteral("Stat bonus of bits 0..2, worked out when the armour is loaded"));
    auto* bonusRow = new QHBoxLayout;
    bonusRow->addWidget(new QLabel(QStringLiteral("Bonus"), elementStats));
    bonusRow->addWidget(txtEBonus_);
    bonusRow->addStretch();
    // This assumes checkFrame gave the frame a QGridLayout. The bonus row goes in at row 9, column
    // 0.
    static_cast<QGridLayout*>(elementStats->layout())->addLayout(bonusRow, 9, 0);
    QGroupBox* specialty = checkFrame(QStringLiteral("Equipment Specialty"),
                                      numberedNames(QStringLiteral("CheckEQ"), 1, 8), armourSpecialtyCaptions(), CheckEQ_);
    QGroupBox* elementDefense = checkFrame(QStringLiteral("Element Defense"),
                                           numberedNames(QStringLiteral("CheckE"), 1, 8), armourElementDefenseCaptions(),
                                           CheckE_);
    tipBits(CheckE_, 4);
    QGroupBox* statusDefense = checkFrame(QStringLiteral("Status Defense"),
                                          numberedNames(QStringLiteral("CheckSD"), 1, 8), armourStatusDefenseCaptions(),
                                          CheckSD_);
    tipBits(CheckSD_, 5);

    auto* properties = new QGroupBox(QStringLiteral("Properties + Description"));
    cbMSA_ = selector(QStringLiteral("cbMSA"), properties);
    // The two boxes stand for bits 6 and 7 of the description byte.
    CheckMS_ << checkBox(QStringLiteral("CheckMS7"), armourDescriptionFlagCaptions()[0], properties)
             << checkBox(QStringLiteral("CheckMS8"), armourDescriptionFlagCaptions()[1], properties);
    auto* propertiesGrid = new QGridLayout(properties);
    propertiesGrid->addWidget(cbMSA_, 0, 0, 1, 2);
    propertiesGrid->addWidget(CheckMS_[0], 1, 0);
    propertiesGrid->addWidget(CheckMS_[1], 1, 1);

    auto* values = new QGroupBox;
    // Each box's digit count comes from the layout field with the same key that record() uses for
    // its maximum.
    const auto digits = [](const char* key) { return layoutDigits(layoutField(armourLayout(), key)); };
    txtWeight_ = numberBox(QStringLiteral("txtWeight"), values, digits("weight"));
    txtWeightHEX_ = displayBox(QStringLiteral("txtWeightHEX"), values);
    txtEvade_ = numberBox(QStringLiteral("txtEvade"), values, digits("evade"));
    txtEvadeHEX_ = displayBox(QStringLiteral("txtEvadeHEX"), values);
    txtDefense_ = numberBox(QStringLiteral("txtDefense"), values, digits("defense"));
    txtDefenseHEX_ = displayBox(QStringLiteral("txtDefenseHEX"), values);
    txtMagicEvade_ = numberBox(QStringLiteral("txtMagicEvade"), values, digits("magicEvade"));
    txtMagicEvadeHEX_ = displayBox(QStringLiteral("txtMagicEvadeHEX"), values);
    txtMagicDefense_ = numberBox(QStringLiteral("txtMagicDefense"), values, digits("magicDefense"));
    txtMagicDefenseHEX_ = displayBox(QStringLiteral("txtMagicDefenseHEX"), values);
    auto* valuesGrid = new QGridLayout(values);
    addNumberRow(valuesGrid, 0, QStringLiteral("Weight"), txtWeight_, txtWeightHEX_);
    addNumberRow(valuesGrid, 1, QStringLiteral("Evade %"), txtEvade_, txtEvadeHEX_);
    addNumberRow(valuesGrid, 2, QStringLiteral("Defense"), txtDefense_, txtDefenseHEX_);
    addNumberRow(valuesGrid, 3, QStringLiteral("Magic Evade"), txtMagicEvade_, txtMagicEvadeHEX_);
    addNumberRow(valuesGrid, 4, QStringLiteral("Magic Defense"), txtMagicDefense_, txtMagicDefenseHEX_);
    // The stretch on column 3 keeps the rows packed to the left.
    valuesGrid->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(cbItemEquipment_);
    top->addWidget(ImageItem_);
    top->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(properties);
    side->addWidget(values);
    side->addStretch();

    auto* frames = new QGridLayout;
    frames->addWidget(type, 0, 0);
    frames->addWidget(usedBy, 0, 1);
    frames->addWidget(elementStats, 0, 2);
    frames->addWidget(specialty, 0, 3);
    frames->addWidget(elementDefense, 1, 0);
    frames->addWidget(statusDefense, 1, 1);
    // The properties and number boxes span the last two columns under the top row of frames.
    frames->addLayout(side, 1, 2, 1, 2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(frames);
    page->addStretch();

    fills::Item::addEquipmentToComboBox(cbItemEquipment_);
    fills::Item::addItemDescriptionToComboBox(cbMSA_);
}

void ArmourTab::showRecord(const ArmourRecord& record)
{
    setChecked(CheckType_, record.type);
    showNumber(txtWeight_, txtWeightHEX_, record.weight);
    setChecked(CheckU_, record.usedBy);
    setChecked(CheckES_, record.elementStats);
    // The bonus text comes from the whole elementStats byte, recomputed only here when a record is
    // shown.
    txtEBonus_->setText(statBonusText(quint8(bitValue(record.elementStats))));
    // The description number is used directly as the selector's index.
    cbMSA_->setCurrentIndex(record.description);
    setChecked(CheckMS_, record.descriptionFlags);
    setChecked(CheckEQ_, record.specialty);
    showNumber(txtEvade_, txtEvadeHEX_, record.evade);
    showNumber(txtDefense_, txtDefenseHEX_, record.defense);
    showNumber(txtMagicEvade_, txtMagicEvadeHEX_, record.magicEvade);
    showNumber(txtMagicDefense_, txtMagicDefenseHEX_, record.magicDefense);
    setChecked(CheckE_, record.elementDefense);
    setChecked(CheckSD_, record.statusDefense);
}

ArmourRecord ArmourTab::record() const
{
    // The boxes convert in byte order, so the first box that does not convert is the one named.
    const auto number = [](const QLineEdit* box, const char* key, const QString& caption) {
        // Each box's upper bound comes from the layout field for the same key.
        return fieldFromText(box->text(), int(layoutField(armourLayout(), key).maximum), caption);
    };
    ArmourRecord record;
    record.type = checkedOf<8>(CheckType_);
    record.weight = number(txtWeight_, "weight", QStringLiteral("Weight"));
    record.usedBy = checkedOf<8>(CheckU_);
    record.elementStats = checkedOf<8>(CheckES_);
    // The mask keeps the index in bits 0 to 5, leaving bits 6 and 7 to CheckMS_.
    record.description = selectorByte(cbMSA_->currentIndex(), QStringLiteral("Description")) & 0x3F;
    record.descriptionFlags = checkedOf<2>(CheckMS_);
    record.specialty = checkedOf<8>(CheckEQ_);
    record.evade = number(txtEvade_, "evade", QStringLiteral("Evade %"));
    record.defense = number(txtDefense_, "defense", QStringLiteral("Defense"));
    record.magicEvade = number(txtMagicEvade_, "magicEvade", QStringLiteral("Magic Evade"));
    record.magicDefense = number(txtMagicDefense_, "magicDefense", QStringLiteral("Magic Defense"));
    record.elementDefense = checkedOf<8>(CheckE_);
    record.statusDefense = checkedOf<8>(CheckSD_);
    return record;
}

} // namespace vantor
