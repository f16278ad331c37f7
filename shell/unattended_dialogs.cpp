#include "shell/unattended_dialogs.h"

namespace vantor {

QString UnattendedDialogs::openFileName(QWidget*, const QString&, const QString&)
{
    return {};
}

QString UnattendedDialogs::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return {};
}

void UnattendedDialogs::notice(QWidget*, const QString&)
{
}

void UnattendedDialogs::error(QWidget*, const QString& text)
{
    errors_ << text;
}

QColor UnattendedDialogs::chooseColour(QWidget*, const QColor& preset)
{
    return preset;
}

} // namespace vantor
