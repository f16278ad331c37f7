/*
 * Reads and writes the user's settings, opening a new QSettings on the same native per-user store
 * for each call, so each function sees what the others saved; values are written when that local
 * QSettings object goes out of scope.
 */
#include "core/preferences.h"

#include <QSettings>

namespace vantor::preferences {

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantor"), QStringLiteral("Vantor Editor"));
}

WritePolicy writePolicy()
{
    const QSettings stored = store();
    WritePolicy policy;
    // A missing key gives its default: the history is kept and the checksum is not kept correct.
    policy.keepHistory = stored.value(QStringLiteral("history/keep"), true).toBool();
    policy.keepChecksum = stored.value(QStringLiteral("checksum/keepCorrect"), false).toBool();
    return policy;
}

void setWritePolicy(const WritePolicy& policy)
{
    QSettings stored = store();
    stored.setValue(QStringLiteral("history/keep"), policy.keepHistory);
    stored.setValue(QStringLiteral("checksum/keepCorrect"), policy.keepChecksum);
}

QString emulatorCommand()
{
    return store().value(QStringLiteral("emulator/command")).toString();
}

void setEmulatorCommand(const QString& command)
{
    QSettings stored = store();
    stored.setValue(QStringLiteral("emulator/command"), command);
}

} // namespace vantor::preferences
