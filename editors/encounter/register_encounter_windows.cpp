/*
 * Registers the encounter editor under menu_Enemy_Formation; each call of the factory builds a new
 * window on the given context.
 */
#include "editors/encounter/form_enemy_formation.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerEncounterWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Enemy_Formation"),
                [](EditorContext& context) -> QWidget* { return new form_Enemy_Formation(context); });
}

} // namespace vantor
