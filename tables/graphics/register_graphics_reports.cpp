/*
 * Registers no graphics reports; the registry passed in is left untouched.
 */
#include "core/report_registry.h"
#include "tables/registration.h"

namespace vantor {

void registerGraphicsReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
