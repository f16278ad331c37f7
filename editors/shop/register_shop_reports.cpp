#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerShopReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
