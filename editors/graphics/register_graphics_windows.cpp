/*
 * Registers the palette and sprite windows under their menu names. Each factory builds a new
 * window on the given context, which the window holds by reference.
 */
#include "editors/graphics/form_palette.h"
#include "editors/graphics/form_sprite.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerGraphicsWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Palette"), [](EditorContext& c) -> QWidget* { return new form_Palette(c); });
    windows.add(QStringLiteral("menu_Sprites"), [](EditorContext& c) -> QWidget* { return new form_Sprite(c); });
}

} // namespace vantor
