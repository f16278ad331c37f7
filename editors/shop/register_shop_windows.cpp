#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerShopWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
