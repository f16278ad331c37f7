#pragma once

#include "editors/registration.h"
#include "support/test_rom.h"
#include "widgets/window_registry.h"

#include <QWidget>
#include <memory>

namespace vantor::test {

// The window of a main-window menu entry ("menu_Enemy"), built as the menu builds it and shown.
inline std::unique_ptr<QWidget> openRegisteredWindow(TestContext& t, const QString& menu)
{
    WindowRegistry windows;
    registerAllWindows(windows);
    std::unique_ptr<QWidget> window((*windows.find(menu))(t.context));
    window->show();
    return window;
}

} // namespace vantor::test
