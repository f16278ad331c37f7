/*
 * Answers every dialog request at once without showing anything: file and folder pickers return an
 * empty string, questions return false, colour pickers return the preset, notices are dropped, and
 * error texts are appended to a list the caller reads back.
 */
#include "shell/unattended_dialogs.h"

namespace vantor {

QString UnattendedDialogs::openFileName(QWidget*, const QString&, const QString&)
{
    return {};
}

QString UnattendedDialogs::saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&)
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

bool UnattendedDialogs::question(QWidget*, const QString&)
{
    return false;  // No is the default
}

int UnattendedDialogs::choice(QWidget*, const QString&, const QStringList& answers)
{
    // An empty answers list gives -1.
    return int(answers.size()) - 1;  // the last answer is the default
}

QString UnattendedDialogs::folderName(QWidget*, const QString&)
{
    return {};
}

QColor UnattendedDialogs::chooseColour(QWidget*, const QColor& preset)
{
    return preset;
}

} // namespace vantor
