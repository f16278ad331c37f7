#pragma once

#include "core/dialogs.h"
#include "core/rom_session.h"

namespace vantor {

// What every window is given: the open image, the dialogs, and the one report save
// dialog's memory of the name chosen last.
struct EditorContext {
    RomSession& session;
    Dialogs& dialogs;
    QString lastReportName;
};

} // namespace vantor
