#include "support/scripted_dialogs.h"

namespace vantor::test {

QString ScriptedDialogs::openFileName(QWidget*, const QString&, const QString& filter)
{
    openFilters << filter;
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString& filter, const QString& suggestedName)
{
    saveFilters << filter;
    saveSuggestions << suggestedName;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

void ScriptedDialogs::notice(QWidget*, const QString& text)
{
    notices << text;
}

void ScriptedDialogs::error(QWidget*, const QString& text)
{
    errors << text;
}

bool ScriptedDialogs::question(QWidget*, const QString& text)
{
    questions << text;
    return !questionAnswers.isEmpty() && questionAnswers.dequeue();
}

int ScriptedDialogs::choice(QWidget*, const QString& text, const QStringList& answers)
{
    questions << text;
    return choiceAnswers.isEmpty() ? int(answers.size()) - 1 : choiceAnswers.dequeue();
}

QString ScriptedDialogs::folderName(QWidget*, const QString&)
{
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QColor ScriptedDialogs::chooseColour(QWidget*, const QColor& preset)
{
    colourPresets << preset;
    return colourAnswers.isEmpty() ? preset : colourAnswers.dequeue();
}

} // namespace vantor::test
