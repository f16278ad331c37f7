#pragma once

#include <QScrollArea>

namespace vantor {

// A scroll area that asks for the whole size of the view it holds, so a window shows each view
// without scroll bars when the screen has room, and scrolls it only when the window is smaller.
class ViewScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit ViewScrollArea(QWidget* view, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace vantor
