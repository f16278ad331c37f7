#pragma once

#include <QComboBox>

namespace vantor {

// Reads what a pick from `selector` asks for. When the read fails, the selector goes back to
// `shownEntry`, the record the window still shows, so a later save cannot write that record's
// values into the one picked; the error goes on to the command's boundary. The index is set
// with signals on, so views that follow the selector follow it back; pick handlers listen to
// activated, which setting an index never sends.
template <typename Read>
decltype(auto) readForPick(QComboBox* selector, int shownEntry, Read&& read)
{
    try {
        return read();
    } catch (...) {
        selector->setCurrentIndex(shownEntry);
        throw;
    }
}

} // namespace vantor
