#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"

#include <QString>

class QWidget;

namespace vantor {

class WindowRegistry;

// The editor a problem points at: the window of `record` gone to that record (or, when its kind
// is None, the window of the menu entry `menu`), with the focus on `control`. Unlike Find's
// opening, a record the editor refuses to show still opens its window, since the value it
// refuses is the one to mend: the refusal comes back in `refusal`. Nullptr when no editor
// shows the place; throws EditorError when the window cannot be built at all. An `open`
// window (the one `problemWindowKey` names, already open) is moved instead of a new one built.
QWidget* openProblemWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record,
                           const QString& menu, const QString& control, QString& refusal, QWidget* open = nullptr);

// The menu entry whose window shows the place; empty when no window does.
QString problemWindowKey(const WindowRegistry& windows, const RecordRef& record, const QString& menu);

} // namespace vantor
