/*
 * Walks a widget tree through its layouts to list the focusable controls in the order a reader
 * meets them, then chains Qt's tab order along that list. addWidget, addLayout and addItem call
 * one another recursively and append to one shared list. Containers are opened and layouts are
 * read in their on-screen order. The first widget with any focus policy is taken whole, without
 * looking inside it.
 */
#include "widgets/tab_order.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace vantor {

namespace {

// Declared ahead because the three walkers call one another.
void addWidget(QWidget* widget, QList<QWidget*>& out);

void addItem(QLayoutItem* item, QList<QWidget*>& out);

void addLayout(QLayout* layout, QList<QWidget*>& out)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Sorting these tuples orders by row, then column, then index, so a spanning cell sits at
        // its top-left corner. Items placed at (1,0), (0,1), (0,0) come out as (0,0), (0,1),
        // (1,0).
        std::vector<std::tuple<int, int, int>> cells;  // row, column, item
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.emplace_back(row, column, i);
        }
        std::sort(cells.begin(), cells.end());
        for (const auto& [row, column, i] : cells)
            addItem(grid->itemAt(i), out);
        return;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // The label comes before the field; a spanning row has only its SpanningRole item.
            for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
                if (QLayoutItem* item = form->itemAt(row, role))
                    addItem(item, out);
            }
        }
        return;
    }
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    // A box laid out right to left or bottom to top shows its last item first, so it is read
    // backwards.
    const bool reversed = box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < layout->count(); ++i)
        addItem(layout->itemAt(reversed ? layout->count() - 1 - i : i), out);
}

void addItem(QLayoutItem* item, QList<QWidget*>& out)
{
    if (QWidget* widget = item->widget())
        addWidget(widget, out);
    else if (QLayout* layout = item->layout())
        addLayout(layout, out);
}

void addWidget(QWidget* widget, QList<QWidget*>& out)
{
    // Only the central widget is walked; menus, toolbars and docks stay out of the order.
    if (auto* main = qobject_cast<QMainWindow*>(widget)) {
        if (main->centralWidget())
            addWidget(main->centralWidget(), out);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        // The tab bar comes before every page.
        out << static_cast<QWidget*>(tabs->tabBar());  // what takes the focus: the tab widget only hands it on
        for (int page = 0; page < tabs->count(); ++page)
            addWidget(tabs->widget(page), out);
        return;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            addWidget(splitter->widget(i), out);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(widget); scroll && scroll->widget()) {
        addWidget(scroll->widget(), out);
        return;
    }
    // Any focus at all: a control whose policy changes later (the radio buttons of a group
    // that Tab enters at the checked one) keeps its place.
    if (widget->focusPolicy() != Qt::NoFocus) {
        out << widget;
        return;
    }
    // A widget without focus but with a layout is read through that layout, so a group box's
    // contents follow their places, not their creation order.
    if (widget->layout()) {
        addLayout(widget->layout(), out);
        return;
    }
    // A container without a layout falls back to its direct children in object order. Child
    // windows are skipped because they have their own tab chains.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            addWidget(child, out);
    }
}

} // namespace

QList<QWidget*> controlsInReadingOrder(QWidget* root)
{
    QList<QWidget*> controls;
    addWidget(root, controls);
    return controls;
}

void setReadingTabOrder(QWidget* root)
{
    const QList<QWidget*> controls = controlsInReadingOrder(root);
    // Each call links one pair, so chaining neighbours makes Tab run along the whole list. A list
    // of zero or one control sets nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace vantor
