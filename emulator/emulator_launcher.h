#pragma once

#include <QString>
#include <QStringList>

namespace vantor {

// Starting the user's emulator on the image. The command is a program and its arguments in
// one line, "%f" where the image's path goes; it is split into words once and started with an
// argument list, never through a shell, so no file name can run a command.
class EmulatorLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
    };

    // Quotes group words and nothing else is interpreted. Every "%f" becomes `imagePath`; a
    // command without one gets the image as its last argument. Throws EditorError when the
    // command is blank.
    static Launch launchFor(const QString& command, const QString& imagePath);

    // The command for the first emulator found in `folders` (the PATH folders when empty),
    // in the order emulators are listed; empty when none is found.
    static QString detect(const QStringList& folders = {});

    // Starts the emulator detached from the editor; throws EditorError saying why it cannot
    // start (not found, not a program, the system refused).
    static void start(const Launch& launch);

    // The command a detected program is written as: quoted when its path has a blank.
    static QString quoted(const QString& word);
};

} // namespace vantor
