#pragma once

#include "core/dialogs.h"

#include <QStringList>

namespace vantor {

// Dialogs for a run nobody watches: every file dialog is cancelled, every question gets
// its default answer, every colour dialog keeps its preset, and error messages are kept
// for the caller instead of shown.
class UnattendedDialogs : public Dialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suggestedName,
                         const QString& defaultSuffix = QString()) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QColor chooseColour(QWidget* parent, const QColor& preset) override;
    // Questions and choices get their default answers; a folder dialog is cancelled.
    bool question(QWidget* parent, const QString& text) override;
    int choice(QWidget* parent, const QString& text, const QStringList& answers) override;
    QString folderName(QWidget* parent, const QString& caption) override;

    const QStringList& errors() const { return errors_; }

private:
    QStringList errors_;
};

} // namespace vantor
