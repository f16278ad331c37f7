#pragma once

#include <QDialog>

class QLineEdit;

namespace vantor {

class Dialogs;

// "Emulator" (Options > Emulator): the command File > Run in Emulator starts, typed or found
// on PATH by Detect. OK keeps it with the other settings. Shown without blocking, centred on
// the window it belongs to.
class form_Emulator : public QDialog {
    Q_OBJECT

public:
    explicit form_Emulator(Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void detect();
    void keep();

    Dialogs& dialogs_;
    QLineEdit* txtCommand_ = nullptr;
};

} // namespace vantor
