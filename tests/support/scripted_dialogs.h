#pragma once

#include "core/dialogs.h"

#include <QColor>
#include <QQueue>
#include <QStringList>

namespace vantor::test {

// Answers every dialog from queues set up by the test and records what was asked.
// An empty file-name queue answers "cancelled"; an empty colour queue answers the preset.
class ScriptedDialogs : public Dialogs {
public:
    QQueue<QString> openAnswers;
    QQueue<QString> saveAnswers;
    QQueue<QColor> colourAnswers;
    QQueue<bool> questionAnswers;  // an empty queue answers No
    QQueue<int> choiceAnswers;     // an empty queue answers the last (default) answer
    QQueue<QString> folderAnswers; // an empty queue answers "cancelled"

    QStringList notices;
    QStringList errors;
    QStringList questions;
    QStringList saveFilters;
    QStringList saveSuggestions;
    QList<QColor> colourPresets;

    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suggestedName,
                         const QString& defaultSuffix = QString()) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    int choice(QWidget* parent, const QString& text, const QStringList& answers) override;
    QString folderName(QWidget* parent, const QString& caption) override;
    QColor chooseColour(QWidget* parent, const QColor& preset) override;

    QStringList openFilters;
};

} // namespace vantor::test
