#include "core/report_registry.h"
#include "tables/item/item_record.h"
#include "tables/item/item_report.h"
#include "tables/item/magic_report.h"
#include "tables/item/weapon_record.h"
#include "tables/registration.h"

namespace vantor {

void registerItemReports(ReportRegistry& reports)
{
    reports.add(QStringLiteral("items"), [](const ImageBytes& image) {
        // The window's report chooses every record, so an image without a whole item
        // table fails here as it fails there.
        image.mid(WeaponRecord::tableOffset, ItemRecord::offset(ItemRecord::count) - WeaponRecord::tableOffset);
        return itemReportLines();
    });
    reports.add(QStringLiteral("magic"), [](const ImageBytes& image) { return magicReportLines(image); });
}

} // namespace vantor
