#pragma once

#include <QList>

class QWidget;

namespace vantor {

// The controls under `root` in reading order as its layouts place them: a vertical box top to
// bottom, a horizontal box left to right, a grid row by row, a form label then field; group
// boxes, tab pages (the tab bar first), splitters and scroll areas are entered in their own
// order. A control (anything that can take the focus) is not entered.
QList<QWidget*> controlsInReadingOrder(QWidget* root);

// Makes Tab visit the controls of `root` in reading order, whatever order they were made in.
// Each window calls it once, at the end of its constructor, after its layouts are complete.
void setReadingTabOrder(QWidget* root);

} // namespace vantor
