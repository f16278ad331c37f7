/*
 * Answers each Dialogs call with a modal Qt dialog on the parent given. The message boxes and the
 * save dialog hold a NormalPointer while they run, so a busy override cursor gives way to the
 * arrow until they return. The open, folder and colour choosers run without one. An empty string
 * means a cancelled file or folder choice.
 */
#include "widgets/qt_dialogs.h"

#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vantor {

namespace {

// A dialog asked during a busy command gets the normal pointer while it is open.
class NormalPointer {
public:
    // Pushes onto Qt's override cursor stack; the destructor pops it, so an outer busy cursor
    // comes back when the dialog closes.
    NormalPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); }
    ~NormalPointer() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // Empty when the user cancels.
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& suggestedName, const QString& defaultSuffix)
{
    // The dialog adds the suffix before it asks about replacing, so the question is about the
    // file that will really be written.
    QFileDialog dialog(parent, caption, suggestedName, filter);
    // Built by hand rather than through the static helper so the default suffix can be set.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    NormalPointer pointer;
    // Cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::notice(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, productName(), text, QMessageBox::Ok, parent);
    NormalPointer pointer;
    box.exec();
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, productName(), text, QMessageBox::Ok, parent);
    NormalPointer pointer;
    box.exec();
}

bool QtDialogs::question(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, productName(), text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so Enter alone does not confirm.
    box.setDefaultButton(QMessageBox::No);
    NormalPointer pointer;
    return box.exec() == QMessageBox::Yes;
}

int QtDialogs::choice(QWidget* parent, const QString& text, const QStringList& answers)
{
    QMessageBox box(QMessageBox::Question, productName(), text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& answer : answers)
        buttons << box.addButton(answer, QMessageBox::ActionRole);
    // The last answer is both the default and the Escape button, so Escape picks it.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constLast()));
    box.setEscapeButton(buttons.constLast());
    NormalPointer pointer;
    box.exec();
    // Returns the clicked answer's position: with answers Save, Discard, Cancel, Escape gives 2. A
    // button not in the list gives -1.
    return int(buttons.indexOf(box.clickedButton()));
}

QString QtDialogs::folderName(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption);
}

QColor QtDialogs::chooseColour(QWidget* parent, const QColor& preset)
{
    const QColor chosen = QColorDialog::getColor(preset, parent);
    // An invalid colour means the dialog was cancelled, so the preset comes back unchanged.
    return chosen.isValid() ? chosen : preset;
}

} // namespace vantor
