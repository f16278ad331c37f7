/*
 * Registers the enemy editor and the AI script viewer under their menu object names; each factory
 * builds a new window on the context it is given.
 */
#include "editors/enemy/form_enemy.h"
#include "editors/enemy/form_enemy_ai.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerEnemyWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Enemy"), [](EditorContext& c) -> QWidget* { return new form_Enemy(c); });
    windows.add(QStringLiteral("menu_Enemy_AI"), [](EditorContext& c) -> QWidget* { return new form_Enemy_AI(c); });
}

} // namespace vantor
