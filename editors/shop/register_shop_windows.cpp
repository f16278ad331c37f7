/*
 * Registers the shop editor under "menu_Shop", so the window registry builds a form_Shop on the
 * given context.
 */
#include "editors/registration.h"
#include "editors/shop/form_shop.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerShopWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Shop"), [](EditorContext& c) -> QWidget* { return new form_Shop(c); });
}

} // namespace vantor
