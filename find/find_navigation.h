#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"

#include <QString>

class QWidget;

namespace vantor {

class WindowRegistry;

// Builds the editor that shows `record` (through its menu entry's factory) and goes to the
// record there as a user's pick would. The caller owns and shows the window. Returns
// nullptr when no editor shows that kind; throws EditorError, leaving no window behind,
// when the editor or the record cannot be shown.
QWidget* openRecordWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record);

} // namespace vantor
