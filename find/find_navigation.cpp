#include "find/find_navigation.h"

#include "widgets/record_navigation.h"
#include "widgets/window_registry.h"

#include <QWidget>
#include <memory>

namespace vantor {

QString menuForRecord(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Monster: return QStringLiteral("menu_Enemy");
    case RecordKind::Item: return QStringLiteral("menu_Item");
    case RecordKind::Spell: return QStringLiteral("menu_Magic");
    case RecordKind::Job: return QStringLiteral("menu_Job");
    case RecordKind::Character:
    case RecordKind::PartyMember: return QStringLiteral("menu_Character");
    case RecordKind::Shop: return QStringLiteral("menu_Shop");
    case RecordKind::Formation:
    case RecordKind::Group:
    case RecordKind::Zone: return QStringLiteral("menu_Enemy_Formation");
    case RecordKind::Ability:  // found abilities open the job that learns them
    case RecordKind::None: break;
    }
    return QString();
}

QWidget* openRecordWindow(EditorContext& context, const WindowRegistry& windows, const RecordRef& record)
{
    const QString menu = menuForRecord(record.kind);
    const WindowFactory* factory = menu.isEmpty() ? nullptr : windows.find(menu);
    if (!factory)
        return nullptr;
    std::unique_ptr<QWidget> window((*factory)(context));
    if (auto* navigation = dynamic_cast<RecordNavigation*>(window.get()))
        navigation->goToRecord(record);
    return window.release();
}

} // namespace vantor
