#include "core/report_registry.h"
#include "core/rom_file.h"
#include "tables/item/item_record.h"
#include "tables/item/item_report.h"
#include "tables/item/magic_report.h"
#include "tables/item/spell_record.h"
#include "tables/item/weapon_record.h"
#include "tables/registration.h"

namespace vantor {

namespace {

// From the weapon table to the end of the usable items.
qint64 itemTablesSize()
{
    return ItemRecord::offset(ItemRecord::count) - WeaponRecord::tableOffset;
}

} // namespace

void registerItemReports(ReportRegistry& reports)
{
    reports.add(
        QStringLiteral("items"),
        [](const ImageBytes& image) {
            // The window's report chooses every record, so an image without a whole item
            // table fails here as it fails there.
            image.mid(WeaponRecord::tableOffset, itemTablesSize());
            return itemReportLines();
        },
        [](const RomFile& file) { file.checkRange(WeaponRecord::tableOffset, itemTablesSize(), "read"); });
    reports.add(QStringLiteral("magic"), [](const ImageBytes& image) { return magicReportLines(image); },
                [](const RomFile& file) {
                    requireTable(file, QStringLiteral("spell table"), SpellRecord::offset(SpellRecord::count));
                });
}

} // namespace vantor
