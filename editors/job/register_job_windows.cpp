#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerJobWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
