/*
 * Declares QtDialogs, which fulfils each Dialogs call with a modal Qt dialog, so code asking
 * through Dialogs never names Qt's dialog classes.
 */
#pragma once

#include "core/dialogs.h"

namespace vantor {

// The real dialogs: QFileDialog, QMessageBox and QColorDialog.
class QtDialogs : public Dialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    // An empty defaultSuffix adds no suffix to the name typed.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& suggestedName,
                         const QString& defaultSuffix = QString()) override;
    void notice(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    // Returns the index in answers of the button clicked.
    int choice(QWidget* parent, const QString& text, const QStringList& answers) override;
    QString folderName(QWidget* parent, const QString& caption) override;
    QColor chooseColour(QWidget* parent, const QColor& preset) override;
};

} // namespace vantor
