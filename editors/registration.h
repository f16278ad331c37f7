#pragma once

#include "tables/registration.h"

namespace vantor {

class WindowRegistry;

// Each editor folder adds its windows (by the main window's menu entry) here.
void registerPartyWindows(WindowRegistry& windows);
void registerShopWindows(WindowRegistry& windows);
void registerJobWindows(WindowRegistry& windows);
void registerItemWindows(WindowRegistry& windows);
void registerEnemyWindows(WindowRegistry& windows);
void registerEncounterWindows(WindowRegistry& windows);
void registerGraphicsWindows(WindowRegistry& windows);
void registerAllWindows(WindowRegistry& windows);

} // namespace vantor
