#pragma once

#include <QString>
#include <vector>

namespace vantor::test {

// A text box that holds a number of the image, the window's entry that saves it, the field name
// its refusals start with, and the largest value the field holds: every box must take every
// digit of that value, and refuse the value past it on Save.
struct NumberBox {
    const char* menu;   // the main window's entry that opens the window
    const char* box;    // object name
    const char* save;   // object name of the save action
    const char* field;  // "Character 1, Current HP"
    qint64 largest;
};

inline int digitsOf(qint64 value)
{
    return int(QString::number(value).size());
}

// Every number box of the editors that a Save writes, shown on the record each window opens on.
// Left out: the monster numbers of a formation (their own rule: "there is no monster 400") and
// the damage formulas (a value from 128 on must agree with "Can't avoid").
inline const std::vector<NumberBox>& numberBoxes()
{
    constexpr qint64 byte = 255, word = 65535, int24 = 16777215;
    static const std::vector<NumberBox> boxes = {
        {"menu_Character", "txtLevel(0)", "menu_Save", "Character 1, Level", byte},
        {"menu_Character", "txtExp(0)", "menu_Save", "Character 1, Experience", int24},
        {"menu_Character", "txtCurHP(0)", "menu_Save", "Character 1, Current HP", word},
        {"menu_Character", "txtMaxHP(0)", "menu_Save", "Character 1, Max HP", word},
        {"menu_Character", "txtCurMP(0)", "menu_Save", "Character 1, Current MP", word},
        {"menu_Character", "txtMaxMP(0)", "menu_Save", "Character 1, Max MP", word},
        {"menu_Character", "txtWeight(0)", "menu_Save", "Character 1, Equipment Weight", byte},
        {"menu_Character", "txtCurStrength(0)", "menu_Save", "Character 1, Base Strength", byte},
        {"menu_Character", "txtMaxStrength(0)", "menu_Save", "Character 1, Strength after Equipment", byte},
        {"menu_Character", "txtCurAgility(0)", "menu_Save", "Character 1, Base Agility", byte},
        {"menu_Character", "txtMaxAgility(0)", "menu_Save", "Character 1, Agility after Equipment", byte},
        {"menu_Character", "txtCurStamina(0)", "menu_Save", "Character 1, Base Stamina", byte},
        {"menu_Character", "txtMaxStamina(0)", "menu_Save", "Character 1, Stamina after Equipment", byte},
        {"menu_Character", "txtCurMagic(0)", "menu_Save", "Character 1, Base Magic", byte},
        {"menu_Character", "txtMaxMagic(0)", "menu_Save", "Character 1, Magic after Equipment", byte},
        {"menu_Character", "txtAttack(0)", "menu_Save", "Character 1, Attack", word},
        {"menu_Character", "txtDefense(0)", "menu_Save", "Character 1, Defense", byte},
        {"menu_Character", "txtEvade(0)", "menu_Save", "Character 1, Evade%", byte},
        {"menu_Character", "txtMagicEvade(0)", "menu_Save", "Character 1, Magic Evade", byte},
        {"menu_Character", "txtMagicDefense(0)", "menu_Save", "Character 1, Magic Defense", byte},

        {"menu_Job", "txtStrength", "menu_Save", "Strength", byte},
        {"menu_Job", "txtAgility", "menu_Save", "Agility", byte},
        {"menu_Job", "txtStamina", "menu_Save", "Stamina", byte},
        {"menu_Job", "txtMagic", "menu_Save", "Magic", byte},
        {"menu_Job", "txtAbility(0)", "menu_Save", "Ability 1 ABP", word},

        {"menu_Item", "txtUsedItem", "menu_Save_Weapon", "Used as Item", 127},
        {"menu_Item", "txtAttackPower", "menu_Save_Weapon", "Attack Power", byte},
        {"menu_Item", "txtParameter1", "menu_Save_Weapon", "Parameter 1", byte},
        {"menu_Item", "txtParameter2", "menu_Save_Weapon", "Parameter 2", byte},
        {"menu_Item", "txtParameter3", "menu_Save_Weapon", "Parameter 3", byte},
        {"menu_Item", "txtWeight", "menu_Save_Equipment", "Weight", byte},
        {"menu_Item", "txtEvade", "menu_Save_Equipment", "Evade %", byte},
        {"menu_Item", "txtDefense", "menu_Save_Equipment", "Defense", byte},
        {"menu_Item", "txtMagicEvade", "menu_Save_Equipment", "Magic Evade", byte},
        {"menu_Item", "txtMagicDefense", "menu_Save_Equipment", "Magic Defense", byte},
        {"menu_Item", "txtParameter1I", "menu_Save_Item", "Parameter 1", byte},
        {"menu_Item", "txtParameter2I", "menu_Save_Item", "Parameter 2", byte},
        {"menu_Item", "txtParameter3I", "menu_Save_Item", "Parameter 3", byte},

        {"menu_Magic", "txtHits", "menu_Save", "# of hits", 8},
        {"menu_Magic", "txtMP", "menu_Save", "MP used", 127},
        {"menu_Magic", "txtParameter1", "menu_Save", "Parameter 1 (HT% ?)", byte},
        {"menu_Magic", "txtParameter2", "menu_Save", "Parameter 2", byte},
        {"menu_Magic", "txtParameter3", "menu_Save", "Parameter 3", byte},

        {"menu_Enemy", "txtLevel", "menu_Save", "Level", byte},
        {"menu_Enemy", "txtHP", "menu_Save", "HP", word},
        {"menu_Enemy", "txtMP", "menu_Save", "MP", word},
        {"menu_Enemy", "txtExp", "menu_Save", "Exp", word},
        {"menu_Enemy", "txtGil", "menu_Save", "Gil", word},
        {"menu_Enemy", "txtAttack", "menu_Save", "Attack", byte},
        {"menu_Enemy", "txtAttackMult", "menu_Save", "Attack Mult", byte},
        {"menu_Enemy", "txtEvade", "menu_Save", "Evade", byte},
        {"menu_Enemy", "txtDefense", "menu_Save", "Defense", byte},
        {"menu_Enemy", "txtSpeed", "menu_Save", "Speed", byte},
        {"menu_Enemy", "txtMagicPower", "menu_Save", "Magic Power", byte},
        {"menu_Enemy", "txtMagicEvade", "menu_Save", "Magic Evade", byte},
        {"menu_Enemy", "txtMagicDefense", "menu_Save", "Magic Defense", byte},

        {"menu_Shop", "txtShop(0)", "menu_Save", "Item #1", byte},
        {"menu_Shop", "txtShop(7)", "menu_Save", "Item #8", byte},

        {"menu_Enemy_Formation", "txtEscape", "menu_Save_Enemy", "Escape%", 127},
        {"menu_Enemy_Formation", "txtABP", "menu_Save_Enemy", "ABP", byte},
        {"menu_Enemy_Formation", "txtCoordX(0)", "menu_Save_Enemy", "Slot 1 X", 15},
        {"menu_Enemy_Formation", "txtCoordY(7)", "menu_Save_Enemy", "Slot 8 Y", 15},
    };
    return boxes;
}

} // namespace vantor::test
