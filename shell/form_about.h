#pragma once

#include <QWidget>

namespace vantor {

// Version, acknowledgements and credits. Clicking anything in it does nothing.
class form_About : public QWidget {
    Q_OBJECT

public:
    explicit form_About(QWidget* parent = nullptr);

    static QString versionText();  // "ver. 0.1.0"

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vantor
