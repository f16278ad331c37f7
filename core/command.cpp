/*
 * runCommand runs a command and catches EditorError and std::exception, showing the message
 * through Dialogs and returning false; other exceptions pass through. BusyCursor sets Qt's
 * override cursor when created and restores it when destroyed.
 */
#include "core/command.h"

#include "core/dialogs.h"
#include "core/editor_error.h"

#include <QCursor>
#include <QGuiApplication>
#include <exception>

namespace vantor {

bool runCommand(Dialogs& dialogs, QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const EditorError& error) {
        dialogs.error(parent, error.message());
    } catch (const std::exception& error) {
        dialogs.error(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vantor
