#include "core/window_registry.h"
#include "editors/registration.h"

namespace vantor {

void registerEnemyWindows(WindowRegistry& /*windows*/)
{
}

} // namespace vantor
