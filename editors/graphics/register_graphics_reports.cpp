/*
 * Registers no graphics reports; the registry stays unchanged.
 */
#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerGraphicsReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
