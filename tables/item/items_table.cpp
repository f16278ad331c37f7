/*
 * Makes the usable items a project table, taking its fields from the item layout. Record u is
 * named after item 224 + u, so index 0 shows item 224.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/item/item_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> itemsTable()
{
    using R = ItemRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("items");
    definition.firstItem = R::firstItem;
    definition.recordName = [](int item) { return NameTables::instance().itemNames()[R::firstItem + item]; };
    definition.fields = layoutFields(itemLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& item, int index, WriteBatch& batch) { encode(item, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
