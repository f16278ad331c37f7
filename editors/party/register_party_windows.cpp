#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerPartyWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
