/*
 * Builds an editor through the registry's factory for the record's kind, then moves it to the
 * record when the window supports record navigation.
 */
#include "find/find_navigation.h"

#include "widgets/record_navigation.h"
#include "widgets/window_registry.h"

#include <QWidget>
#include <memory>

namespace vantor {

QWidget* openRecordWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record)
{
    const WindowEntry* entry = windows.entryForRecord(record.kind);
    if (!entry || !entry->factory)
        return nullptr;
    // The unique_ptr deletes the window if goToRecord throws; the caller owns it only once it is
    // returned.
    std::unique_ptr<QWidget> window(entry->factory(context));
    if (auto* navigation = dynamic_cast<RecordNavigation*>(window.get()))
        navigation->goToRecord(record);
    return window.release();
}

} // namespace vantor
