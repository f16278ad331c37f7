#include "editors/encounter/view_scroll_area.h"

#include <QScrollBar>

namespace vantor {

ViewScrollArea::ViewScrollArea(QWidget* view, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(view->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(view);
}

QSize ViewScrollArea::sizeHint() const
{
    // QScrollArea caps its hint at a few dozen lines of text, whatever the view needs. Room for
    // a vertical scroll bar too: a window too short for the view still shows its whole width.
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
}

} // namespace vantor
