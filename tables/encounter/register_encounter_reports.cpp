/*
 * Registers no encounter reports and leaves the registry unchanged.
 */
#include "core/report_registry.h"
#include "tables/registration.h"

namespace vantor {

void registerEncounterReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
