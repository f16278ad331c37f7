/*
 * Registers the weapons as a project table named "weapons". Records come from
 * WeaponRecord::decodeAll and fields from the weapon layout, and each record is written back
 * through encode at its index.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/item/weapon_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> weaponsTable()
{
    using R = WeaponRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("weapons");
    definition.firstItem = 0;
    // Weapon k takes item name k, the same index its record is read at.
    definition.recordName = [](int weapon) { return NameTables::instance().itemNames()[weapon]; };
    definition.fields = layoutFields(weaponLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& weapon, int index, WriteBatch& batch) { encode(weapon, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
