#include "problems/problem_navigation.h"

#include "core/editor_error.h"
#include "find/find_navigation.h"
#include "widgets/record_navigation.h"
#include "widgets/window_registry.h"

#include <QWidget>

namespace vantor {

QWidget* openProblemWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record,
                           const QString& menu, const QString& control, QString& refusal)
{
    const WindowFactory* factory = windows.find(record.kind != RecordKind::None ? menuForRecord(record.kind) : menu);
    if (!factory)
        return nullptr;
    QWidget* window = (*factory)(context);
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

} // namespace vantor
