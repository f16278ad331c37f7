#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantor {

// Every modal dialog of the program goes through this interface, so tests can answer
// them without a person (tests/support/scripted_dialogs.h).
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty result means the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // Asks before an existing file is replaced. A name typed without an extension gets
    // `defaultSuffix` ("txt") when one is given, before the question.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& suggestedName, const QString& defaultSuffix = QString()) = 0;
    // One OK button, no icon, titled "Vantor Editor".
    virtual void notice(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes or No, No being the default; true for Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // One of several answers (the last is the default and what Esc gives); its index.
    virtual int choice(QWidget* parent, const QString& text, const QStringList& answers) = 0;
    // A folder; empty when cancelled.
    virtual QString folderName(QWidget* parent, const QString& caption) = 0;
    // The colour dialog; a cancelled dialog gives the preset back.
    virtual QColor chooseColour(QWidget* parent, const QColor& preset) = 0;
};

inline const QString& productName()
{
    static const QString name = QStringLiteral("Vantor Editor");
    return name;
}

} // namespace vantor
