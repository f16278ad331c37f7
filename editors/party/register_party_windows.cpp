/*
 * Maps the main window's menu entries menu_Character and menu_Table to factories. Each call of a
 * factory builds a new party window around the EditorContext it is given.
 */
#include "editors/party/form_character.h"
#include "editors/party/form_table.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerPartyWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Character"), [](EditorContext& c) -> QWidget* { return new form_Character(c); });
    windows.add(QStringLiteral("menu_Table"), [](EditorContext& c) -> QWidget* { return new form_Table(c); });
}

} // namespace vantor
