/*
 * Edits the stored emulator command. The field starts with the saved command and Detect fills it
 * from EmulatorLauncher::detect(). Only OK stores the trimmed text in the preferences, and Cancel
 * closes the dialog without storing anything.
 */
#include "emulator/form_emulator.h"

#include "core/dialogs.h"
#include "core/preferences.h"
#include "emulator/emulator_launcher.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

form_Emulator::form_Emulator(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("form_Emulator"));
    setWindowTitle(QStringLiteral("Emulator"));

    txtCommand_ = new QLineEdit(preferences::emulatorCommand());
    txtCommand_->setObjectName(QStringLiteral("txtCommand"));
    txtCommand_->setPlaceholderText(QStringLiteral("mednafen %f"));
    txtCommand_->setToolTip(QStringLiteral("The program and its arguments; %f stands for the image. Quote a path with blanks."));
    auto* label = new QLabel(QStringLiteral("&Command:"));
    // Alt+C moves the focus to the command field.
    label->setBuddy(txtCommand_);

    auto* detect = new QPushButton(QStringLiteral("&Detect"));
    detect->setObjectName(QStringLiteral("cmdDetect"));
    detect->setToolTip(QStringLiteral("Look on PATH for an emulator"));
    connect(detect, &QPushButton::clicked, this, &form_Emulator::detect);

    auto* hint = new QLabel(QStringLiteral("%f is the path of the image; without it the image is the last argument. "
                                           "The program is started directly, never through a shell."));
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    // OK goes through keep(), so the command is stored before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &form_Emulator::keep);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtCommand_, 1);
    row->addWidget(detect);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(hint);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(560, 150);
}

void form_Emulator::detect()
{
    const QString command = EmulatorLauncher::detect();
    // When nothing is found, the field keeps what the user typed, and the notice lists the names
    // that were searched.
    if (command.isEmpty()) {
        dialogs_.notice(this, QStringLiteral("No emulator was found on PATH (looked for mednafen, bsnes, higan, snes9x, "
                                             "zsnes, and retroarch with a SNES core)."));
        return;
    }
    // This replaces only the field's text; nothing is stored until OK.
    txtCommand_->setText(command);
}

void form_Emulator::keep()
{
    // Blanks around the command are not kept, and an empty field is stored as an empty command.
    preferences::setEmulatorCommand(txtCommand_->text().trimmed());
    accept();
}

} // namespace vantor
