/*
 * Describes the armour block as a record table: a name, a field list with upper bounds and name
 * captions, and a decode and encode pair. Decoding cuts R::count slices of R::size bytes at
 * R::offset(a) and passes each to decodeArmour. Encoding passes each record to encodeArmour
 * through encodeEach.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/item/armour_record.h"
#include "editors/item/weapon_record.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> armourTable()
{
    using R = ArmourRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("armour");
    definition.firstItem = R::firstItem;
    // Armour numbers count from zero within the armour block, while ItemNames covers every item,
    // so the lookup adds R::firstItem. Armour 3 takes the name at R::firstItem + 3.
    definition.recordName = [](int armour) { return NameTables::instance().ItemNames()[R::firstItem + armour]; };
    definition.fields = {
        flagsField("type", &R::type, armourTypeCaptions()),
        textNumberField("weight", &R::weight, 255),
        flagsField("usedBy", &R::usedBy, armourUsedByCaptions()),
        flagsField("elementStats", &R::elementStats, elementStatsCaptions()),
        numberField("description", &R::description, 0x3F),
        flagsField("descriptionFlags", &R::descriptionFlags, armourDescriptionFlagCaptions(), 6),
        flagsField("specialty", &R::specialty, armourSpecialtyCaptions()),
        textNumberField("evade", &R::evade, 255),
        textNumberField("defense", &R::defense, 255),
        textNumberField("magicEvade", &R::magicEvade, 255),
        textNumberField("magicDefense", &R::magicDefense, 255),
        flagsField("elementDefense", &R::elementDefense, armourElementDefenseCaptions()),
        flagsField("statusDefense", &R::statusDefense, armourStatusDefenseCaptions()),
    };
    // The vector's index is the armour number, the same index that recordName and the encoder
    // receive.
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> armour;
        for (int a = 0; a < R::count; ++a)
            armour.push_back(decodeArmour(image.mid(R::offset(a), R::size)));
        return armour;
    };
    definition.encode = encodeEach<R>(encodeArmour);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
