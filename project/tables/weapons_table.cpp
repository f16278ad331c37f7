/*
 * Describes the weapons as a record table. Decoding cuts R::count slices of R::size bytes at
 * R::offset(w) for decodeWeapon, and encoding passes each record to encodeWeapon through
 * encodeEach.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/item/weapon_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> weaponsTable()
{
    using R = WeaponRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("weapons");
    // Weapons start at item 0, so the weapon number is already the item number. recordName indexes
    // ItemNames with it unchanged, unlike armour and items, which add their first item.
    definition.firstItem = 0;
    definition.recordName = [](int weapon) { return NameTables::instance().ItemNames()[weapon]; };
    // Each number gets its own upper bound: 255 for a whole byte, 0x7F for usedAsItem, 0x3F for
    // description and 0x1F for weaponType.
    definition.fields = {
        flagsField("target", &R::target, weaponTargetCaptions()),
        flagsField("attackType", &R::attackType, weaponAttackTypeCaptions()),
        numberField("weaponType", &R::weaponType, 0x1F),
        flagsField("misc", &R::misc, weaponMiscCaptions(), 5),
        flagsField("elementStats", &R::elementStats, elementStatsCaptions()),
        numberField("description", &R::description, 0x3F),
        booleanField("doubleGripOk", &R::doubleGripOk),
        booleanField("doubleGripOnly", &R::doubleGripOnly),
        flagsField("special", &R::special, weaponSpecialCaptions()),
        textNumberField("usedAsItem", &R::usedAsItem, 0x7F),
        booleanField("breaksAfterUse", &R::breaksAfterUse),
        textNumberField("attackPower", &R::attackPower, 255),
        textNumberField("damageFormula", &R::damageFormula, 255),
        textNumberField("parameter1", &R::parameter1, 255),
        textNumberField("parameter2", &R::parameter2, 255),
        textNumberField("parameter3", &R::parameter3, 255),
    };
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> weapons;
        for (int w = 0; w < R::count; ++w)
            weapons.push_back(decodeWeapon(image.mid(R::offset(w), R::size)));
        return weapons;
    };
    definition.encode = encodeEach<R>(encodeWeapon);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
