/*
 * Registers no reports: the encounter editor adds nothing to the report list.
 */
#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerEncounterReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
