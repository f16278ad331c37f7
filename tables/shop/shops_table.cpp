/*
 * Builds the project table for shops by filling a record-table definition for ShopRecord with the
 * name "shops", row names from the shop name table, layout fields and decode/encode hooks, then
 * wrapping it in a RecordTable.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/shop/shop_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> shopsTable()
{
    using R = ShopRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("shops");
    definition.recordName = [](int shop) { return NameTables::instance().shopNames()[shop]; };
    definition.fields = layoutFields(shopLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& shop, int index, WriteBatch& batch) { encode(shop, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
