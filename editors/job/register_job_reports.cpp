#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerJobReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
