/*
 * Adds no enemy reports; the registry passed in is left as it was.
 */
#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerEnemyReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
