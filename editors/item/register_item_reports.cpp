#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerItemReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
