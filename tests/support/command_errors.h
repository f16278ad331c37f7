#pragma once

#include "core/editor_error.h"

#include <QString>
#include <functional>

namespace vantor::test {

// The message a command stops with, or an empty text when it ran to its end.
inline QString errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EditorError& error) {
        return error.message();
    }
    return {};
}

} // namespace vantor::test
