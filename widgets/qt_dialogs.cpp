#include "widgets/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vantor {

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& suggestedName)
{
    // QFileDialog asks before replacing a file and, without setDefaultSuffix, keeps the name as typed.
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}

void QtDialogs::notice(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, productName(), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, productName(), text, QMessageBox::Ok, parent);
    box.exec();
}

QColor QtDialogs::chooseColour(QWidget* parent, const QColor& preset)
{
    const QColor chosen = QColorDialog::getColor(preset, parent);
    return chosen.isValid() ? chosen : preset;
}

} // namespace vantor
