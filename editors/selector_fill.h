#pragma once

class QComboBox;

namespace vantor {

class NameTable;

// Appends the table's entries first..last (inclusive, in order) to the box and shows entry 0
// of the box as its text, running no handler: the box ends at index 0 with its signals quiet.
// A window that wants "nothing selected" sets index -1 itself afterwards. Boxes filled with
// the same range share one read-only model, so big tables cost one copy for the whole program.
void fillSelector(QComboBox* box, const NameTable& table, int first, int last);
void fillSelector(QComboBox* box, const NameTable& table);  // the whole table

// Empties a filled box. Never call QComboBox::clear() on a filled box: it would empty the
// model that other boxes share.
void clearSelector(QComboBox* box);

// The named routines of each window, one-liners over fillSelector.
namespace fills {
namespace Character {
void addSpriteToCombobox(QComboBox* box);    // characterNames 0..7
void addJobToCombobox(QComboBox* box);       // jobNames 0..21
void addItemToComboBox(QComboBox* box);      // itemNames 0..255
void addCommandToCombobox(QComboBox* box);   // abilityNames 0..160
void addMonsterToCombobox(QComboBox* box);   // monsterNames 0..255
} // namespace Character
namespace Shop {
void addNumberToCombobox(QComboBox* box);    // shopNames 0..64
void addItemToComboBox(QComboBox* box);      // itemNames 0..255
void addMagicToComboBox(QComboBox* box);     // magicNames 0..255
} // namespace Shop
namespace Job {
void addJobToCombobox(QComboBox* box);       // jobNames 0..21
void addAbilityToComboBox(QComboBox* box);   // abilityNames 0..160
} // namespace Job
namespace Item {
void addWeaponToComboBox(QComboBox* box);          // itemNames 0..127
void addEquipmentToComboBox(QComboBox* box);       // itemNames 128..223
void addItemToComboBox(QComboBox* box);            // itemNames 224..255
void addMagicToComboBox(QComboBox* box);           // magicNames 0..255
void addNothingToComboBox(QComboBox* box);         // nothingNames 0
void addAbilityToComboBox(QComboBox* box);         // abilityNames 0..160
void addWeaponTypeToComboBox(QComboBox* box);      // weaponTypeNames 0..31
void addItemDescriptionToComboBox(QComboBox* box); // itemDescriptionNames 0..63
} // namespace Item
namespace Magic {
void addAttackFormulaToComboBox(QComboBox* box);   // attackFormulaNames 0..127
void addMagicToComboBox(QComboBox* box);           // magicNames 0..255
} // namespace Magic
namespace Enemy {
void addEnemyToComboBox(QComboBox* box);           // monsterNames 0..367
void addItemToComboBox(QComboBox* box);            // itemNames 0..255
void addMagicAttackToComboBox(QComboBox* box);     // magicNames 0..255
void addGFXToComboBox(QComboBox* box);             // attackGfxNames 0..255
void addSpecialtyToComboBox(QComboBox* box);       // specialtyNames, whole table
} // namespace Enemy
namespace EnemyAi {
void addEnemyToComboBox(QComboBox* box);           // monsterNames 0..367
} // namespace EnemyAi
namespace Formation {
void addNumberToCombobox(QComboBox* box);          // numberNames 0..511
void addCoordinateToCombobox(QComboBox* box);      // numberNames 0..7
void addEncounterNumberToCombobox(QComboBox* box); // numberNames 0..255
void addEnemyToComboBox(QComboBox* box);           // monsterNames 0..367
} // namespace Formation
namespace Palette {
void addCharacterToCombobox(QComboBox* box);       // characterNames 0..4
} // namespace Palette
namespace Sprite {
void addCharacterToCombobox(QComboBox* box);       // characterNames 0..4
void addJobToCombobox(QComboBox* box);             // jobNames 0..21
} // namespace Sprite
} // namespace fills

} // namespace vantor
