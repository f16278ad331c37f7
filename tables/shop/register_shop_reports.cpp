#include "core/report_registry.h"
#include "tables/registration.h"

namespace vantor {

void registerShopReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
