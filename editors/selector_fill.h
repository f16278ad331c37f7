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
void AddSpriteToCombobox(QComboBox* box);    // CharacterNames 0..7
void AddJobToCombobox(QComboBox* box);       // JobNames 0..21
void AddItemToComboBox(QComboBox* box);      // ItemNames 0..255
void AddCommandToCombobox(QComboBox* box);   // AbilityNames 0..160
void AddMonsterToCombobox(QComboBox* box);   // MonsterNames 0..255
} // namespace Character
namespace Shop {
void AddNumberToCombobox(QComboBox* box);    // ShopNames 0..64
void AddItemToComboBox(QComboBox* box);      // ItemNames 0..255
void AddMagicToComboBox(QComboBox* box);     // MagicNames 0..255
} // namespace Shop
namespace Job {
void AddJobToCombobox(QComboBox* box);       // JobNames 0..21
void AddAbilityToComboBox(QComboBox* box);   // AbilityNames 0..160
} // namespace Job
namespace Item {
void AddWeaponToComboBox(QComboBox* box);          // ItemNames 0..127
void AddEquipmentToComboBox(QComboBox* box);       // ItemNames 128..223
void AddItemToComboBox(QComboBox* box);            // ItemNames 224..255
void AddMagicToComboBox(QComboBox* box);           // MagicNames 0..255
void AddNothingToComboBox(QComboBox* box);         // NothingNames 0
void AddAbilityToComboBox(QComboBox* box);         // AbilityNames 0..160
void AddWeaponTypeToComboBox(QComboBox* box);      // WeaponTypeNames 0..31
void AddItemDescriptionToComboBox(QComboBox* box); // ItemDescriptionNames 0..63
} // namespace Item
namespace Magic {
void AddAttackFormulaToComboBox(QComboBox* box);   // AttackFormulaNames 0..127
void AddMagicToComboBox(QComboBox* box);           // MagicNames 0..255
} // namespace Magic
namespace Enemy {
void AddEnemyToComboBox(QComboBox* box);           // MonsterNames 0..367
void AddItemToComboBox(QComboBox* box);            // ItemNames 0..255
void AddMagicAttackToComboBox(QComboBox* box);     // MagicNames 0..255
void AddGFXToComboBox(QComboBox* box);             // AttackGfxNames 0..255
void AddSpecialtyToComboBox(QComboBox* box);       // SpecialtyNames, whole table
} // namespace Enemy
namespace EnemyAi {
void AddEnemyToComboBox(QComboBox* box);           // MonsterNames 0..367
} // namespace EnemyAi
namespace Formation {
void AddNumberToCombobox(QComboBox* box);          // NumberNames 0..511
void AddCoordinateToCombobox(QComboBox* box);      // NumberNames 0..7
void AddEncounterNumberToCombobox(QComboBox* box); // NumberNames 0..255
void AddEnemyToComboBox(QComboBox* box);           // MonsterNames 0..367
} // namespace Formation
namespace Palette {
void AddCharacterToCombobox(QComboBox* box);       // CharacterNames 0..4
} // namespace Palette
namespace Sprite {
void AddCharacterToCombobox(QComboBox* box);       // CharacterNames 0..4
void AddJobToCombobox(QComboBox* box);             // JobNames 0..21
} // namespace Sprite
} // namespace fills

} // namespace vantor
