#pragma once

#include <QObject>

namespace vantor {

// Told of every write to the open image, so what shows the image can follow: the main window
// its checksum line, editor windows the record they show when another part of the program
// (undo, redo, revert) changed the file under them.
class ImageEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // `source` is what wrote: the window whose Save it was, or the main window.
    void written(QObject* source);
};

} // namespace vantor
