/*
 * Each dialog records what it was asked in a public list and takes its answer from the front of
 * the matching queue, falling back to a fixed answer when that queue is empty. Answers are used in
 * call order, so a test queues them in the order the window asks.
 */
#include "support/scripted_dialogs.h"

#include <QFileInfo>

namespace vantor::test {

QString ScriptedDialogs::openFileName(QWidget*, const QString&, const QString& filter)
{
    openFilters << filter;
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString& filter, const QString& suggestedName,
                                      const QString& defaultSuffix)
{
    saveFilters << filter;
    saveSuggestions << suggestedName;
    QString answer = saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    // Only a non-empty answer without a suffix gets one: with default suffix "sav", "out" becomes
    // "out.sav" while "out.txt" stays.
    if (!answer.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
        answer += QLatin1Char('.') + defaultSuffix;  // as the real dialog does
    return answer;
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
    // An empty queue answers No without touching it.
    return !questionAnswers.isEmpty() && questionAnswers.dequeue();
}

int ScriptedDialogs::choice(QWidget*, const QString& text, const QStringList& answers)
{
    questions << text;
    // Also recorded in questions; with no answer queued the last index is used, which is -1 when
    // `answers` is empty.
    return choiceAnswers.isEmpty() ? int(answers.size()) - 1 : choiceAnswers.dequeue();
}

// The only dialog whose request is not recorded.
QString ScriptedDialogs::folderName(QWidget*, const QString&)
{
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QColor ScriptedDialogs::chooseColour(QWidget*, const QColor& preset)
{
    colourPresets << preset;
    // The preset is recorded even when a queued colour replaces it.
    return colourAnswers.isEmpty() ? preset : colourAnswers.dequeue();
}

} // namespace vantor::test
