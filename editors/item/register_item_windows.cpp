#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerItemWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
