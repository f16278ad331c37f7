#pragma once

#include "core/dialogs.h"
#include "core/image_events.h"
#include "core/rom_session.h"

#include <memory>

namespace vantor {

// What every window is given: the open image, the dialogs, the one report save dialog's
// memory of the name chosen last, and the news of every write to the image.
struct EditorContext {
    RomSession& session;
    Dialogs& dialogs;
    QString lastReportName;
    std::shared_ptr<ImageEvents> events = std::make_shared<ImageEvents>();
};

} // namespace vantor
