/*
 * Registers no party reports; the registry passed in is left unchanged.
 */
#include "core/report_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerPartyReports(ReportRegistry& /*reports*/)
{
}

} // namespace vantor
