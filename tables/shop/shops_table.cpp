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
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> shops;
        for (int s = 0; s < shopCount; ++s)
            shops.push_back(decodeShopRecord(image.mid(shopRecordOffset(s), shopRecordSize)));
        return shops;
    };
    definition.encode = encodeEach<R>(encodeShopRecord);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
