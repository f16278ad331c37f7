#pragma once

#include <QString>

class QWidget;

namespace vantor {

struct RomSession;

// What every editor window gets from the program around it when it is shown: its title ends
// with the image's file name (and the "[*]" its EditTracker fills), and its size and place
// are remembered from one opening to the next (QSettings, per window).
void decorateEditorWindow(QWidget* window, const RomSession& session);

// Restores `window`'s remembered geometry now and saves it whenever the window is hidden.
void rememberGeometry(QWidget* window);

// " Enemy Information" for "game.smc" reads " Enemy Information – game.smc[*]".
QString titleWithFile(const QString& caption, const QString& path);

} // namespace vantor
