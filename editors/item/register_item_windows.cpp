/*
 * Registers the item and magic editor windows under their menu keys; each factory builds a new
 * window on the editor context it is given.
 */
#include "editors/item/form_item.h"
#include "editors/item/form_magic.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerItemWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Item"), [](EditorContext& c) -> QWidget* { return new form_Item(c); });
    windows.add(QStringLiteral("menu_Magic"), [](EditorContext& c) -> QWidget* { return new form_Magic(c); });
}

} // namespace vantor
