/*
 * Keeps the top-level windows opened beside the main window, each under a key and held through a
 * guarded pointer that turns null once the window is deleted on close. add is the only place that
 * prunes closed entries, so find, windows and current each skip windows that are gone or hidden
 * themselves. An event filter installed by add keeps current in step with the user's own
 * activations. closeAll and fillMenu both work from the list that windows returns.
 */
#include "shell/open_windows.h"

#include "widgets/close_keys.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace vantor {

QString visibleTitle(const QWidget* window)
{
    // The "[*]" placeholder becomes "*" only while the window is modified: "Enemy Information –
    // game.smc[*]" reads "…game.smc*" with unsaved changes and "…game.smc" without.
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

OpenWindows::~OpenWindows()
{
    // Windows already closed were deleted on close, so their pointers are null here and deleting
    // null does nothing.
    for (const Entry& entry : entries_)
        delete entry.window.data();
}

QWidget* OpenWindows::find(const QString& key) const
{
    for (const Entry& entry : entries_) {
        if (entry.key == key && entry.window && entry.window->isVisible())
            return entry.window;
    }
    return nullptr;
}

void OpenWindows::add(const QString& key, QWidget* window)
{
    // Entries for closed windows stay in the list until the next add.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.window || !entry.window->isVisible(); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    installCloseKeys(window);
    window->installEventFilter(this);
    entries_.push_back({key, window});
    current_ = window;
    window->show();
    window->raise();
    window->activateWindow();
}

bool OpenWindows::eventFilter(QObject* watched, QEvent* event)
{
    // The user's own clicks between windows count as much as the Window menu does.
    if (event->type() == QEvent::WindowActivate)
        current_ = qobject_cast<QWidget*>(watched);
    // Returning false lets the window still receive the event.
    return false;
}

void OpenWindows::raise(QWidget* window)
{
    current_ = window;
    // A minimized window is restored first so that raising it shows it.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* OpenWindows::current() const
{
    return current_ && current_->isVisible() ? current_.data() : nullptr;
}

QList<QWidget*> OpenWindows::windows() const
{
    QList<QWidget*> open;
    for (const Entry& entry : entries_) {
        if (entry.window && entry.window->isVisible())
            open << entry.window;
    }
    return open;
}

bool OpenWindows::closeAll()
{
    // Newest first, as a stack of windows is put away; the first Cancel keeps the rest open.
    const QList<QWidget*> open = windows();
    // close() returns false when the window refuses to close.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (!(*it)->close())
            return false;
    }
    return true;
}

void OpenWindows::fillMenu(QMenu* menu)
{
    menu->clear();
    const QList<QWidget*> open = windows();
    if (open.isEmpty()) {
        // A disabled placeholder keeps the menu from opening empty.
        menu->addAction(QStringLiteral("No open windows"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < open.size(); ++i) {
        // Guarded, so an entry whose window has closed since the menu was filled does nothing.
        QPointer<QWidget> window = open[i];
        // Doubled so an ampersand in a title shows as itself and does not become a shortcut
        // marker.
        QString caption = visibleTitle(window).trimmed().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the first nine entries get the digits 1 to 9 as shortcuts.
        if (i < 9)
            caption = QStringLiteral("&%1 %2").arg(i + 1).arg(caption);
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(QStringLiteral("menu_Window_%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(window == current());
        connect(entry, &QAction::triggered, this, [this, window] {
            if (window)
                raise(window);
        });
    }
}

} // namespace vantor
