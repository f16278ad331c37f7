#pragma once

class QAction;
class QMainWindow;

namespace vantor {

// What every editor window gets of the image's own undo: an Edit menu with the main window's
// Undo Save, Redo Save and History actions (one set of actions, so their texts and enabled
// states are the same everywhere), a status bar for what they did and what a number box
// refused, and Ctrl+Z (Ctrl+Shift+Z) in a text box that has nothing of its own to undo (redo)
// going on to the image's.
void addImageEditMenu(QMainWindow* window, QAction* undo, QAction* redo, QAction* history);

} // namespace vantor
