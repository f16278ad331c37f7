#include "widgets/record_navigation.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace vantor {

bool RecordNavigation::goToField(const QString& control)
{
    return focusControl(dynamic_cast<QWidget*>(this), control);
}

bool focusControl(QWidget* window, const QString& control)
{
    if (!window || control.isEmpty())
        return false;
    QWidget* target = window->findChild<QWidget*>(control);
    if (!target)
        return false;
    // A tab page sits in the tab widget's stack: outermost tabs last, so every level shows.
    for (QWidget* page = target; page && page != window; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace vantor
