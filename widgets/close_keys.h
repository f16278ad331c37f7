#pragma once

class QAction;
class QWidget;

namespace vantor {

// Esc and Ctrl+W close `window` (its closeEvent still asks about unsaved changes). A window
// with a File menu gets a "Close" entry at its end that carries the keys. An open cell editor
// of a table keeps Esc for itself: Esc there cancels the cell's edit. Returns the action.
QAction* installCloseKeys(QWidget* window);

} // namespace vantor
