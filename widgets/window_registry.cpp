/*
 * Builds the fixed list of editor menu entries in the constructor, in menu order, and lets editors
 * attach factories to them later by object name. Lookups search the list linearly, by object name
 * or by record kind. The vector only grows in the constructor and add only assigns a factory, so
 * pointers returned by entry, find and entryForRecord stay valid as long as the registry.
 */
#include "widgets/window_registry.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {

WindowRegistry::WindowRegistry()
{
    using enum RecordKind;
    // Edit entries list the record kinds Find and Problems may open them on. View entries list
    // none, so entryForRecord never returns one.
    const auto edit = [this](const char* caption, const char* objectName, std::vector<RecordKind> records = {}) {
        entries_.push_back({QLatin1String(objectName), QLatin1String(caption), WindowMenu::Edit, {}, std::move(records), {}});
    };
    const auto view = [this](const char* caption, const char* objectName) {
        entries_.push_back({QLatin1String(objectName), QLatin1String(caption), WindowMenu::View, {}, {}, {}});
    };
    // In a menu caption, && shows as a single ampersand.
    edit("Base Hp, Mp && Exp", "menu_Table");
    edit("Character", "menu_Character", {Character, PartyMember});
    // An ability has no window of its own; the jobs that learn it have.
    edit("Job", "menu_Job", {Job});
    edit("Item", "menu_Item", {Item});
    edit("Enemy", "menu_Enemy", {Monster});
    edit("Enemy Formation", "menu_Enemy_Formation", {Formation, Group, Zone});
    edit("Magic", "menu_Magic", {Spell});
    edit("Shop", "menu_Shop", {Shop});
    view("Enemy AI", "menu_Enemy_AI");
    view("Job Sprites", "menu_Sprites");
    view("Palettes", "menu_Palette");
}

void WindowRegistry::add(const QString& menuObjectName, WindowFactory factory)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const WindowEntry& entry) { return entry.objectName == menuObjectName; });
    // An unknown name throws rather than adding an entry, so the list stays as the constructor
    // built it. Adding the same name twice keeps the later factory.
    if (found == entries_.end())
        throw std::invalid_argument("no menu entry " + menuObjectName.toStdString());
    found->factory = std::move(factory);
}

const WindowFactory* WindowRegistry::find(const QString& menuObjectName) const
{
    const WindowEntry* found = entry(menuObjectName);
    // An entry without a factory counts as not found, so its menu item stays disabled.
    return found && found->factory ? &found->factory : nullptr;
}

const WindowEntry* WindowRegistry::entry(const QString& menuObjectName) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const WindowEntry& entry) { return entry.objectName == menuObjectName; });
    return found == entries_.end() ? nullptr : &*found;
}

const WindowEntry* WindowRegistry::entryForRecord(RecordKind kind) const
{
    // The first entry listing the kind wins. Here no kind is listed twice; Formation, Group and
    // Zone all lead to menu_Enemy_Formation.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [kind](const WindowEntry& entry) {
        return std::find(entry.records.begin(), entry.records.end(), kind) != entry.records.end();
    });
    return found == entries_.end() ? nullptr : &*found;
}

} // namespace vantor
