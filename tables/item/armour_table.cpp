/*
 * Builds the project table for armour from the armour layout's fields and the record's decode and
 * encode. Each record is named after its item, so armour index a shows item name 128 + a; index 0
 * shows item 128.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/item/armour_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> armourTable()
{
    using R = ArmourRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("armour");
    definition.firstItem = R::firstItem;
    definition.recordName = [](int armour) { return NameTables::instance().itemNames()[R::firstItem + armour]; };
    definition.fields = layoutFields(armourLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& armour, int index, WriteBatch& batch) { encode(armour, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
