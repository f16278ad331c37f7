#pragma once

#include "core/editor_context.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace vantor {

// Builds an editor window for the open image; throws EditorError when the image cannot be
// shown. The main window owns what it gets: it deletes the window on close.
using WindowFactory = std::function<QWidget*(EditorContext&)>;

// Editor windows by the object name of the main window's menu entry that opens them
// ("menu_Enemy", ...). An entry without a factory stays disabled.
class WindowRegistry {
public:
    void add(const QString& menuObjectName, WindowFactory factory);
    const WindowFactory* find(const QString& menuObjectName) const;

private:
    std::map<QString, WindowFactory> factories_;
};

} // namespace vantor
