/*
 * Registers every kind's reports into one registry, in a fixed order: party, shop, job, item,
 * enemy, encounter, graphics.
 */
#include "tables/registration.h"

namespace vantor {

void registerAllReports(ReportRegistry& reports)
{
    registerPartyReports(reports);
    registerShopReports(reports);
    registerJobReports(reports);
    registerItemReports(reports);
    registerEnemyReports(reports);
    registerEncounterReports(reports);
    registerGraphicsReports(reports);
}

} // namespace vantor
