/*
 * Registers the Job Stats window under menu_Job, building a new form_Job on the shared editor
 * context each time.
 */
#include "editors/job/form_job.h"
#include "editors/registration.h"
#include "widgets/window_registry.h"

namespace vantor {

void registerJobWindows(WindowRegistry& windows)
{
    windows.add(QStringLiteral("menu_Job"), [](EditorContext& context) -> QWidget* { return new form_Job(context); });
}

} // namespace vantor
