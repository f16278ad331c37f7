#pragma once

#include <QString>
#include <stdexcept>

namespace vantor {

// A command that cannot go on stops with one of these; the window catches it at the
// command boundary (runCommand), shows the message and stays usable.
class EditorError : public std::runtime_error {
public:
    explicit EditorError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace vantor
