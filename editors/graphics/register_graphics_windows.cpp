#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerGraphicsWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
