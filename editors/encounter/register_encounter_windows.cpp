#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerEncounterWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
