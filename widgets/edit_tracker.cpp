#include "widgets/edit_tracker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

namespace vantor {

EditTracker::EditTracker(QWidget* window)
    : QObject(window), window_(window)
{
}

int EditTracker::addArea(QWidget* area, const QList<QWidget*>& ignored)
{
    const int number = int(modified_.size());
    modified_.push_back(false);
    const auto watched = [&](QWidget* widget) { return !ignored.contains(widget) && widget->isEnabled(); };
    const auto edited = [this, number] { markModified(number); };
    // Only signals a person causes: textEdited, clicked, activated; never the ones a load sends.
    for (QLineEdit* box : area->findChildren<QLineEdit*>()) {
        if (watched(box) && !qobject_cast<QComboBox*>(box->parentWidget()))
            connect(box, &QLineEdit::textEdited, this, edited);
    }
    for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
        if (watched(button) && button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, edited);
    }
    for (QComboBox* selector : area->findChildren<QComboBox*>()) {
        if (watched(selector))
            connect(selector, &QComboBox::activated, this, edited);
    }
    for (QTableWidget* table : area->findChildren<QTableWidget*>()) {
        if (watched(table)) {
            // A cell the user commits is an edit; cells a load fills come with signals blocked or
            // before the tracker exists, and a window that fills them later marks itself clean.
            connect(table, &QTableWidget::cellChanged, this, edited);
        }
    }
    return number;
}

void EditTracker::markClean(int area)
{
    modified_.at(size_t(area)) = false;
    update();
}

void EditTracker::markAllClean()
{
    std::fill(modified_.begin(), modified_.end(), false);
    update();
}

void EditTracker::markModified(int area)
{
    modified_.at(size_t(area)) = true;
    update();
}

bool EditTracker::isModified() const
{
    return std::find(modified_.begin(), modified_.end(), true) != modified_.end();
}

void EditTracker::update()
{
    window_->setWindowModified(isModified());
}

} // namespace vantor
