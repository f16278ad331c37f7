/*
 * Runs every editor folder's registration in turn, so that each window factory is added to the one
 * WindowRegistry passed in.
 */
#include "editors/registration.h"

namespace vantor {

void registerAllWindows(WindowRegistry& windows)
{
    registerPartyWindows(windows);
    registerShopWindows(windows);
    registerJobWindows(windows);
    registerItemWindows(windows);
    registerEnemyWindows(windows);
    registerEncounterWindows(windows);
    registerGraphicsWindows(windows);
}

} // namespace vantor
