/*
 * Describes the ordinary items as a record table. Decoding cuts R::count slices of R::size bytes
 * at R::offset(u) for decodeItem, and encoding passes each record to encodeItem through
 * encodeEach.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/item/item_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> itemsTable()
{
    using R = ItemRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("items");
    definition.firstItem = R::firstItem;
    // Item numbers here count from the first ordinary item, so R::firstItem is added before
    // indexing the shared ItemNames list.
    definition.recordName = [](int item) { return NameTables::instance().ItemNames()[R::firstItem + item]; };
    // In damageFormula, a stored text of 200 (bit 7 set) exports as 200 & 0x7F = 72. An import
    // accepts only 0 to 0x7F and stores the value back as decimal text, with bit 7 left to
    // cantAvoid.
    definition.fields = {
        flagsField("target", &R::target, itemTargetCaptions()),
        flagsField("attackType", &R::attackType, itemAttackTypeCaptions()),
        flagsField("restrictions", &R::restrictions, itemRestrictionCaptions()),
        numberField("description", &R::description, 0x3F),
        booleanField("notUsed", &R::notUsed),
        booleanField("cantBeReflected", &R::cantBeReflected),
        // The record keeps the whole byte in this box (bit 7 is cantAvoid too); the file keeps
        // the formula's own 7 bits, so one flag is not written twice.
        structuredField<R>(
            "damageFormula", [](const R& item) { return QJsonValue(item.damageFormula.toInt() & 0x7F); },
            [](R& item, const QJsonValue& value) { item.damageFormula = QString::number(numberInRange(value, 0, 0x7F)); }),
        booleanField("cantAvoid", &R::cantAvoid),
        textNumberField("parameter1", &R::parameter1, 255),
        textNumberField("parameter2", &R::parameter2, 255),
        textNumberField("parameter3", &R::parameter3, 255),
    };
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> items;
        for (int u = 0; u < R::count; ++u)
            items.push_back(decodeItem(image.mid(R::offset(u), R::size)));
        return items;
    };
    definition.encode = encodeEach<R>(encodeItem);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
