#pragma once

#include <QStringList>

namespace vantor {

class WindowRegistry;

// Pictures of the program for readers: opens a demo image made in a temporary folder,
// then shows the main window, every editor window its menus open (through `windows`,
// as a user's pick would) and the About box, one at a time, and saves each as
// `directory`/<name>.png: main.png, about.png and the menu entry's name without
// "menu_" (enemy.png, enemy_formation.png, ...). Returns the files written in that
// order; throws EditorError when a window cannot be shown or a file cannot be written.
QStringList takeScreenshots(const WindowRegistry& windows, const QString& directory);

} // namespace vantor
