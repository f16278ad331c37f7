/*
 * Opens or reuses the editor window a problem points at and moves it to the problem's place. A new
 * window comes from the registry factory keyed by problemWindowKey: the window entry for the
 * record's kind, or the menu entry when the kind is None. Windows that implement RecordNavigation
 * are moved to the record and then to the field; any other window only has the control focused.
 */
#include "problems/problem_navigation.h"

#include "core/editor_error.h"
#include "widgets/record_navigation.h"
#include "widgets/window_registry.h"

#include <QWidget>

namespace vantor {

QWidget* openProblemWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record,
                           const QString& menu, const QString& control, QString& refusal, QWidget* open)
{
    QWidget* window = open;
    if (!window) {
        const WindowFactory* factory = windows.find(problemWindowKey(windows, record, menu));
        if (!factory)
            return nullptr;
        window = (*factory)(context);
    }
    auto* navigation = dynamic_cast<RecordNavigation*>(window);
    if (navigation && record.kind != RecordKind::None) {
        try {
            navigation->goToRecord(record);
        } catch (const EditorError& error) {
            refusal = error.message();
        }
    }
    if (navigation)
        navigation->goToField(control);
    else
        focusControl(window, control);
    return window;
}

QString problemWindowKey(const WindowRegistry& windows, const RecordRef& record, const QString& menu)
{
    if (record.kind == RecordKind::None)
        return menu;
    const WindowEntry* entry = windows.entryForRecord(record.kind);
    return entry ? entry->objectName : QString();
}

} // namespace vantor
