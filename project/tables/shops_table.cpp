#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/shop/shop_record.h"
#include "project/record_table.h"

namespace vantor {

// A type above 7 has no button in the shop window, which keeps it as it is; here it is a type
// like any other, up to the 7 bits it is stored in.
std::unique_ptr<ProjectTable> shopsTable()
{
    using R = ShopRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("shops");
    definition.recordName = [](int shop) { return NameTables::instance().ShopNames()[shop]; };
    definition.fields = {
        numberField("type", &R::type, 0x7F),
        booleanField("discount", &R::discount),
        numberListField("goods", &R::goods, 255),
    };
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
