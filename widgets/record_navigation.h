#pragma once

#include "core/record_ref.h"

#include <QString>

class QWidget;

namespace vantor {

// An editor window that can be opened on a record from elsewhere (the Find and Problems
// windows).
class RecordNavigation {
public:
    virtual ~RecordNavigation() = default;

    // Shows the record exactly as the user's pick of it in the window's own selector would;
    // a kind the window does not show is ignored. May throw EditorError when the record
    // cannot be read.
    virtual void goToRecord(const RecordRef& record) = 0;

    // Puts the focus on the control that shows one field of the record shown, by its object
    // name ("txtShop(2)"). By default the control of that name, its tab page brought to the
    // front first; false when the window has none.
    virtual bool goToField(const QString& control);
};

// The focus on the child of `window` named `control`, every tab page holding it made current.
bool focusControl(QWidget* window, const QString& control);

} // namespace vantor
