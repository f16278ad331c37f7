#pragma once

#include <functional>

class QWidget;

namespace vantor {

class Dialogs;

// The boundary of every user command: an error stops the command, its message is shown
// in a box titled "Vantor Editor", and the window goes on. Returns false when it failed.
bool runCommand(Dialogs& dialogs, QWidget* parent, const std::function<void()>& command);

// The program-wide busy pointer for as long as the object lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vantor
