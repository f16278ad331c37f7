#pragma once

#include "core/record_ref.h"

namespace vantor {

// An editor window that can be opened on a record from elsewhere (the Find window).
class RecordNavigation {
public:
    virtual ~RecordNavigation() = default;

    // Shows the record exactly as the user's pick of it in the window's own selector would;
    // a kind the window does not show is ignored. May throw EditorError when the record
    // cannot be read.
    virtual void goToRecord(const RecordRef& record) = 0;
};

} // namespace vantor
