/*
 * Gives a window one Close action bound to Ctrl+W and Esc. It adds that action to the end of the
 * window's File menu when one can be found.
 */
#include "widgets/close_keys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vantor {

namespace {

// Only a QMainWindow whose menu widget is a QMenuBar qualifies. The top-level entry must read
// "File" once '&' is removed, so "&File" matches.
QMenu* fileMenu(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar)
        return nullptr;
    for (QAction* top : bar->actions()) {
        if (top->menu() && top->text().remove(QLatin1Char('&')) == QLatin1String("File"))
            return top->menu();
    }
    return nullptr;
}

} // namespace

QAction* installCloseKeys(QWidget* window)
{
    auto* close = new QAction(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("menu_Close"));
    close->setShortcuts({QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(Qt::Key_Escape)});
    // WindowShortcut makes the keys act only while focus is inside this window.
    close->setShortcutContext(Qt::WindowShortcut);
    // Going through QWidget::close sends the window its close event, which can still be refused.
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    if (QMenu* file = fileMenu(window)) {
        file->addSeparator();
        file->addAction(close);
    }
    window->addAction(close);  // the keys work whether or not a menu shows the entry
    return close;
}

} // namespace vantor
