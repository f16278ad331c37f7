#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QMenu;
class QWidget;

namespace vantor {

// The editors, viewers and tool windows open beside the main window, each its own top-level
// window and each at most once: asking for one that is open raises it. The main window's
// Window menu lists them, and quitting or opening another image closes them all.
class OpenWindows : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The windows go with the main window that owns this list, asked or not: by then every
    // question has been answered (or the program is ending without a main window).
    ~OpenWindows() override;

    // The open window known as `key` (the object name of the menu entry that opens it), or null.
    QWidget* find(const QString& key) const;
    // Takes `window` under `key` (deleted when closed), gives it the keys that close it and shows it.
    void add(const QString& key, QWidget* window);
    // Brings an open window to the front and gives it the focus.
    void raise(QWidget* window);
    // The window shown, raised or activated last that is still open, or null.
    QWidget* current() const;
    // The open windows in the order they were opened.
    QList<QWidget*> windows() const;
    // Closes every window, each asking about its own unsaved changes; stops at the first that
    // stays open (the user chose Cancel) and returns false then.
    bool closeAll();
    // The Window menu: one entry per open window, raising it.
    void fillMenu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QString key;
        QPointer<QWidget> window;
    };
    std::vector<Entry> entries_;
    QPointer<QWidget> current_;
};

// "Enemy Information – game.smc*" for a window with unsaved changes.
QString visibleTitle(const QWidget* window);

} // namespace vantor
