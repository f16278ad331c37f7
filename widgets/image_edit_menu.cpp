#include "widgets/image_edit_menu.h"

#include "widgets/limited_line_edit.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace vantor {

namespace {

// A text box keeps Ctrl+Z while it has typing to undo; after that the key undoes the last save.
class UndoFallThrough : public QObject {
public:
    UndoFallThrough(QObject* parent, QAction* undo, QAction* redo) : QObject(parent), undo_(undo), redo_(redo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* image = nullptr;
        if (key->matches(QKeySequence::Undo) && !box->isUndoAvailable())
            image = undo_;
        else if (key->matches(QKeySequence::Redo) && !box->isRedoAvailable())
            image = redo_;
        if (!image)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->ignore();  // not the box's: the window's shortcut gets the key
            return true;
        }
        // No shortcut took the key: undo here, as the menu would.
        if (image->isEnabled())
            image->trigger();
        return true;
    }

private:
    QAction* undo_;
    QAction* redo_;
};

} // namespace

void addImageEditMenu(QMainWindow* window, QAction* undo, QAction* redo, QAction* history)
{
    auto* edit = new QMenu(QStringLiteral("&Edit"), window);
    edit->setObjectName(QStringLiteral("menuEdit"));
    window->menuBar()->insertMenu(window->menuBar()->actions().value(1), edit);  // after File
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(history);

    QStatusBar* status = window->statusBar();
    status->setObjectName(QStringLiteral("statusBar"));
    for (LimitedLineEdit* box : window->findChildren<LimitedLineEdit*>()) {
        QObject::connect(box, &LimitedLineEdit::refused, status,
                         [status](const QString& message) { status->showMessage(message, 8000); });
    }

    auto* fallThrough = new UndoFallThrough(window, undo, redo);
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->installEventFilter(fallThrough);
}

} // namespace vantor
