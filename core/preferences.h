#pragma once

#include "core/rom_session.h"

#include <QSettings>
#include <QString>

namespace vantor {

// The user's settings, shared by the editor and vantor-cli (QSettings, organisation "Vantor",
// application "Vantor Editor").
namespace preferences {

inline const QString keepHistoryCaption = QStringLiteral("Keep an edit history beside the image");
inline const QString keepChecksumCaption = QStringLiteral("Keep the checksum correct on every save");

// Where every setting of both programs is kept.
QSettings store();

WritePolicy writePolicy();
void setWritePolicy(const WritePolicy& policy);

// The emulator File > Run in Emulator starts: program and arguments, "%f" for the image.
QString emulatorCommand();
void setEmulatorCommand(const QString& command);

} // namespace preferences

} // namespace vantor
