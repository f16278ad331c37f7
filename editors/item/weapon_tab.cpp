/*
 * Lays out the Weapons tab and moves one WeaponRecord between it and its boxes. showRecord fills
 * every frame, the weapon type pair, the stat bonus text and the number pairs, then rebuildCast
 * fills the cast selector for the mode that the special bits give. record() reads the boxes back
 * in the order encodeWeapon converts them. Picking a weapon type writes its number to txtWType,
 * and picking a cast entry writes its index into parameter 3, the value a save takes. castMode_
 * remembers which list cbCast holds, so rebuildCast refills it only when the mode changes.
 */
#include "editors/item/weapon_tab.h"

#include "catalogue/name_table.h"
#include "editors/selector_fill.h"
#include "core/conversions.h"
#include "core/report.h"
#include "tables/item/flag_bits.h"
#include "editors/item/item_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantor {

WeaponTab::WeaponTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabWeapons"));

    cbItemWeapon_ = selector(QStringLiteral("cbItemWeapon"), this);
    ImageItem_ = pictureBox(QStringLiteral("ImageItem(0)"), this);

    QGroupBox* target = checkFrame(QStringLiteral("Target (when used as item)"),
                                   numberedNames(QStringLiteral("CheckC"), 1, 8), weaponTargetCaptions(), CheckC_);
    QGroupBox* attackType = checkFrame(QStringLiteral("Attack Type"), numberedNames(QStringLiteral("CheckAT"), 1, 8),
                                       weaponAttackTypeCaptions(), CheckAT_);
    QGroupBox* elementStats = checkFrame(QStringLiteral("Element / Stats Up"),
                                         numberedNames(QStringLiteral("CheckESW"), 1, 8),
                                         elementStatsCaptions(), CheckESW_);
    txtBonus_ = displayBox(QStringLiteral("txtBonus"), elementStats);
    txtBonus_->setToolTip(QStringLiteral("Stat bonus of bits 0..2, worked out when the weapon is loaded"));
    auto* bonusRow = new QHBoxLayout;
    bonusRow->addWidget(new QLabel(QStringLiteral("Bonus"), elementStats));
    bonusRow->addWidget(txtBonus_);
    bonusRow->addStretch();
    // The bonus row goes to grid row 9: checkFrame put the eight boxes in rows 0..7 and its
    // stretch in row 8, so the row sits at the frame's bottom. The cast holds because checkFrame
    // gives every frame a QGridLayout.
    static_cast<QGridLayout*>(elementStats->layout())->addLayout(bonusRow, 9, 0);
    QGroupBox* special = checkFrame(QStringLiteral("Weapon Special"), numberedNames(QStringLiteral("CheckWS"), 1, 8),
                                    weaponSpecialCaptions(), CheckWS_);

    auto* misc = new QGroupBox(QStringLiteral("Misc. + Weapon Type"));
    // The weapon type is saved from cbWType; the number beside it only mirrors the entry.
    txtWType_ = displayBox(QStringLiteral("txtWType"), misc);
    cbWType_ = selector(QStringLiteral("cbWType"), misc);
    // The misc boxes are named CheckMW6..CheckMW8, bits 5..7 counted from 1, and take captions
    // 0..2 of weaponMiscCaptions.
    for (int bit = 5; bit <= 7; ++bit)
        CheckMW_ << checkBox(QStringLiteral("CheckMW%1").arg(bit + 1), weaponMiscCaptions()[bit - 5], misc);
    auto* miscGrid = new QGridLayout(misc);
    miscGrid->addWidget(txtWType_, 0, 0);
    miscGrid->addWidget(cbWType_, 0, 1, 1, 2);
    for (int k = 0; k < 3; ++k)
        miscGrid->addWidget(CheckMW_[k], 1, k);

    auto* properties = new QGroupBox(QStringLiteral("Properties + Description"));
    cbMSW_ = selector(QStringLiteral("cbMSW"), properties);
    // CheckMSW7 and CheckMSW8 hold bits 6 and 7 of byte 4, the bits above the description.
    CheckMSW_ << checkBox(QStringLiteral("CheckMSW7"), QStringLiteral("Double Grip Ok"), properties)
              << checkBox(QStringLiteral("CheckMSW8"), QStringLiteral("Double Grip Only"), properties);
    auto* propertiesGrid = new QGridLayout(properties);
    propertiesGrid->addWidget(cbMSW_, 0, 0, 1, 2);
    propertiesGrid->addWidget(CheckMSW_[0], 1, 0);
    propertiesGrid->addWidget(CheckMSW_[1], 1, 1);

    auto* values = new QGroupBox;
    // Each number box's digit limit comes from the weapon layout's field of that key, the same
    // field that record() takes its maximum from.
    const auto digits = [](const char* key) { return layoutDigits(layoutField(weaponLayout(), key)); };
    txtUsedItem_ = numberBox(QStringLiteral("txtUsedItem"), values, digits("usedAsItem"));
    txtUsedItemHEX_ = displayBox(QStringLiteral("txtUsedItemHEX"), values);
    CheckBreak_ = checkBox(QStringLiteral("CheckBreak"), QStringLiteral("Breaks after use"), values);
    txtAttackPower_ = numberBox(QStringLiteral("txtAttackPower"), values, digits("attackPower"));
    txtAttackPowerHEX_ = displayBox(QStringLiteral("txtAttackPowerHEX"), values);
    txtDamageFormula_ = numberBox(QStringLiteral("txtDamageFormula"), values, digits("damageFormula"));
    txtDamageFormulaHEX_ = displayBox(QStringLiteral("txtDamageFormulaHEX"), values);
    txtParameter1_ = numberBox(QStringLiteral("txtParameter1"), values, digits("parameter1"));
    txtParameter1HEX_ = displayBox(QStringLiteral("txtParameter1HEX"), values);
    txtParameter2_ = numberBox(QStringLiteral("txtParameter2"), values, digits("parameter2"));
    txtParameter2HEX_ = displayBox(QStringLiteral("txtParameter2HEX"), values);
    txtParameter3_ = numberBox(QStringLiteral("txtParameter3"), values, digits("parameter3"));
    txtParameter3HEX_ = displayBox(QStringLiteral("txtParameter3HEX"), values);
    cbCast_ = selector(QStringLiteral("cbCast"), values);
    cbCast_->setToolTip(QStringLiteral("The spell or ability of parameter 3, for the weapon special modes that cast"));

    auto* left = new QGridLayout;
    addNumberRow(left, 0, QStringLiteral("Used as Item"), txtUsedItem_, txtUsedItemHEX_);
    left->addWidget(CheckBreak_, 1, 1, 1, 2);
    addNumberRow(left, 2, QStringLiteral("Attack Power"), txtAttackPower_, txtAttackPowerHEX_);
    addNumberRow(left, 3, QStringLiteral("Damage Formula"), txtDamageFormula_, txtDamageFormulaHEX_);
    auto* right = new QGridLayout;
    addNumberRow(right, 0, QStringLiteral("Parameter 1"), txtParameter1_, txtParameter1HEX_);
    addNumberRow(right, 1, QStringLiteral("Parameter 2"), txtParameter2_, txtParameter2HEX_);
    addNumberRow(right, 2, QStringLiteral("Parameter 3"), txtParameter3_, txtParameter3HEX_);
    // cbCast sits under the parameter 3 row because picking an entry writes that row's boxes.
    right->addWidget(cbCast_, 3, 1, 1, 3);
    right->setColumnStretch(3, 1);
    auto* valuesRow = new QHBoxLayout(values);
    valuesRow->addLayout(left);
    valuesRow->addSpacing(24);
    valuesRow->addLayout(right, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(cbItemWeapon_);
    top->addWidget(ImageItem_);
    top->addStretch();

    auto* frames = new QGridLayout;
    frames->addWidget(target, 0, 0);
    frames->addWidget(attackType, 0, 1);
    frames->addWidget(elementStats, 0, 2);
    frames->addWidget(special, 0, 3);
    frames->addWidget(misc, 1, 0, 1, 2);
    frames->addWidget(properties, 1, 2, 1, 2);
    frames->addWidget(values, 2, 0, 1, 4);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(frames);
    page->addStretch();

    fills::Item::addWeaponToComboBox(cbItemWeapon_);
    fills::Item::addItemDescriptionToComboBox(cbMSW_);
    // Until the first load decides the mode, the box offers spells and abilities together.
    fills::Item::addMagicToComboBox(cbCast_);
    fills::Item::addAbilityToComboBox(cbCast_);
    fills::Item::addWeaponTypeToComboBox(cbWType_);

    // activated fires only when the user picks an entry, not on setCurrentIndex, so showRecord
    // sets txtWType itself.
    connect(cbWType_, &QComboBox::activated, this, [this](int type) { txtWType_->setText(QString::number(type)); });
    // The entry's index becomes parameter 3, the reverse of rebuildCast, which selects the entry
    // at parameter 3.
    connect(cbCast_, &QComboBox::activated, this, [this](int entry) {
        txtParameter3_->setText(QString::number(entry));
        txtParameter3HEX_->setText(upperHex(entry));
    });
}

void WeaponTab::showRecord(const WeaponRecord& record)
{
    setChecked(CheckC_, record.target);
    setChecked(CheckAT_, record.attackType);
    // Both the mirror box and the selector take the weapon type, but only the selector is read
    // back.
    txtWType_->setText(QString::number(record.weaponType));
    cbWType_->setCurrentIndex(record.weaponType);
    setChecked(CheckMW_, record.misc);
    setChecked(CheckESW_, record.elementStats);
    // The bonus is worked out only here, from bits 0..2, so it does not follow later ticks until
    // the next load.
    txtBonus_->setText(statBonusText(quint8(bitValue(record.elementStats))));
    cbMSW_->setCurrentIndex(record.description);
    CheckMSW_[0]->setChecked(record.doubleGripOk);
    CheckMSW_[1]->setChecked(record.doubleGripOnly);
    setChecked(CheckWS_, record.special);
    CheckBreak_->setChecked(record.breaksAfterUse);
    showNumber(txtUsedItem_, txtUsedItemHEX_, record.usedAsItem);
    showNumber(txtAttackPower_, txtAttackPowerHEX_, record.attackPower);
    showNumber(txtDamageFormula_, txtDamageFormulaHEX_, record.damageFormula);
    showNumber(txtParameter1_, txtParameter1HEX_, record.parameter1);
    showNumber(txtParameter2_, txtParameter2HEX_, record.parameter2);
    showNumber(txtParameter3_, txtParameter3HEX_, record.parameter3);
    // rebuildCast works from the record, not the boxes, so it sees the loaded special byte and
    // parameter 3.
    rebuildCast(record);
}

void WeaponTab::rebuildCast(const WeaponRecord& record)
{
    // For example, special bits 1 and 3 make 0x0A, which castModeFor maps to Nothing, so the box
    // ends up with only the Nothing list.
    const CastMode mode = castModeFor(quint8(bitValue(record.special)));
    // Refilling with the list the box already holds would change nothing but cost a
    // model swap on every pick.
    if (mode != castMode_) {
        clearSelector(cbCast_);  // the fills append to what a box holds
        switch (mode) {
        case CastMode::Spells:
            fills::Item::addMagicToComboBox(cbCast_);
            break;
        case CastMode::Abilities:
            fills::Item::addAbilityToComboBox(cbCast_);
            break;
        case CastMode::Nothing:
            fills::Item::addNothingToComboBox(cbCast_);
            break;
        }
        // castMode_ changes only after the refill, so it always names the list the box holds.
        castMode_ = mode;
    }
    if (mode == CastMode::Nothing) {
        // The blocker keeps anything listening to the box's signals from reacting to this
        // programmatic change.
        const QSignalBlocker quiet(cbCast_);
        cbCast_->setCurrentIndex(0);  // "Nothing"; parameter 3 keeps the value loaded from the record
        return;
    }
    // A parameter with no entry (abilities stop at 160) leaves the selector blank; the
    // number in txtParameter3 is what a save writes.
    const int entry = record.parameter3;
    const QSignalBlocker quiet(cbCast_);
    // For example, a parameter 3 of 200 with a list of fewer than 201 entries selects -1, a blank
    // box, while txtParameter3 keeps 200.
    cbCast_->setCurrentIndex(entry < cbCast_->count() ? entry : -1);
}

WeaponRecord WeaponTab::record() const
{
    // The boxes convert in the order the bytes always have, so the first box that does not
    // convert is the one named; the ranges are the layout's.
    const auto number = [](const QLineEdit* box, const char* key, const QString& caption) {
        return fieldFromText(box->text(), int(layoutField(weaponLayout(), key).maximum), caption);
    };
    WeaponRecord record;
    // Used as Item is converted first to match encodeWeapon, which converts it before building the
    // other bytes.
    record.usedAsItem = number(txtUsedItem_, "usedAsItem", QStringLiteral("Used as Item"));
    record.target = checkedOf<8>(CheckC_);
    record.attackType = checkedOf<8>(CheckAT_);
    record.weaponType = selectorByte(cbWType_->currentIndex(), QStringLiteral("Weapon Type"));
    record.misc = checkedOf<3>(CheckMW_);
    record.elementStats = checkedOf<8>(CheckESW_);
    // The mask keeps the description to the six bits below the two Double Grip flags of byte 4.
    record.description = selectorByte(cbMSW_->currentIndex(), QStringLiteral("Description")) & 0x3F;
    record.doubleGripOk = CheckMSW_[0]->isChecked();
    record.doubleGripOnly = CheckMSW_[1]->isChecked();
    record.special = checkedOf<8>(CheckWS_);
    record.breaksAfterUse = CheckBreak_->isChecked();
    record.attackPower = number(txtAttackPower_, "attackPower", QStringLiteral("Attack Power"));
    record.damageFormula = number(txtDamageFormula_, "damageFormula", QStringLiteral("Damage Formula"));
    record.parameter1 = number(txtParameter1_, "parameter1", QStringLiteral("Parameter 1"));
    record.parameter2 = number(txtParameter2_, "parameter2", QStringLiteral("Parameter 2"));
    // Parameter 3 is saved as typed even when cbCast has no entry for it, since the selector only
    // offers values.
    record.parameter3 = number(txtParameter3_, "parameter3", QStringLiteral("Parameter 3"));
    return record;
}

} // namespace vantor
