#include "widgets/window_registry.h"

namespace vantor {

void WindowRegistry::add(const QString& menuObjectName, WindowFactory factory)
{
    factories_[menuObjectName] = std::move(factory);
}

const WindowFactory* WindowRegistry::find(const QString& menuObjectName) const
{
    const auto found = factories_.find(menuObjectName);
    return found == factories_.end() ? nullptr : &found->second;
}

} // namespace vantor
