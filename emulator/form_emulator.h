#pragma once

#include <QWidget>

class QLineEdit;

namespace vantor {

class Dialogs;

// "Emulator" (Options > Emulator): the command File > Run in Emulator starts, typed or found
// on PATH by Detect. OK keeps it with the other settings.
class form_Emulator : public QWidget {
    Q_OBJECT

public:
    explicit form_Emulator(Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void detect();
    void accept();

    Dialogs& dialogs_;
    QLineEdit* txtCommand_ = nullptr;
};

} // namespace vantor
