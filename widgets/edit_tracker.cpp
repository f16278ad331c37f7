#include "widgets/edit_tracker.h"

#include "core/command.h"
#include "core/dialogs.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

namespace vantor {

namespace {

QString valueOf(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* selector = qobject_cast<const QComboBox*>(widget))
        return QString::number(selector->currentIndex()) + QLatin1Char(':') + selector->currentText();
    if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
        QStringList cells;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                cells << (item ? item->text() + QString::number(int(item->checkState())) : QString());
            }
        }
        return cells.join(QChar(0x1f));
    }
    return QString();
}

} // namespace

EditTracker::EditTracker(QWidget* window, Dialogs& dialogs)
    : QObject(window), window_(window), dialogs_(dialogs)
{
    window->installEventFilter(this);
}

int EditTracker::addArea(QWidget* area, const QList<QWidget*>& ignored)
{
    const int number = int(areas_.size());
    areas_.emplace_back();
    modified_.push_back(false);
    Area& tracked = areas_.back();
    const auto watched = [&](QWidget* widget) { return !ignored.contains(widget) && widget->isEnabled(); };
    const auto edited = [this, number] { recheck(number); };
    // Only signals a person causes: textEdited, clicked, activated; never the ones a load sends.
    for (QLineEdit* box : area->findChildren<QLineEdit*>()) {
        if (watched(box) && !qobject_cast<QComboBox*>(box->parentWidget())) {
            connect(box, &QLineEdit::textEdited, this, edited);
            tracked.watched << box;
        }
    }
    for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
        if (watched(button) && button->isCheckable()) {
            connect(button, &QAbstractButton::clicked, this, edited);
            tracked.watched << button;
        }
    }
    for (QComboBox* selector : area->findChildren<QComboBox*>()) {
        if (watched(selector)) {
            connect(selector, &QComboBox::activated, this, edited);
            tracked.watched << selector;
        }
    }
    for (QTableWidget* table : area->findChildren<QTableWidget*>()) {
        if (watched(table)) {
            // Cells a load fills are compared away like any other load.
            connect(table, &QTableWidget::cellChanged, this, edited);
            tracked.watched << table;
        }
    }
    tracked.clean = shown(tracked);
    return number;
}

void EditTracker::describeArea(int area, std::function<QString()> name, std::function<bool()> save)
{
    Area& described = areas_.at(size_t(area));
    described.name = std::move(name);
    described.save = std::move(save);
}

QStringList EditTracker::shown(const Area& area) const
{
    QStringList values;
    values.reserve(area.watched.size());
    for (const QPointer<QWidget>& widget : area.watched)
        values << (widget ? valueOf(widget) : QString());
    return values;
}

void EditTracker::markClean(int area)
{
    Area& cleaned = areas_.at(size_t(area));
    // What was typed before a load or save is no longer the box's to undo: Ctrl+Z then goes
    // on to the image's undo, which takes the save back.
    for (const QPointer<QWidget>& widget : std::as_const(cleaned.watched)) {
        auto* box = qobject_cast<QLineEdit*>(widget.data());
        if (box && (box->isUndoAvailable() || box->isRedoAvailable())) {
            const QSignalBlocker quiet(box);
            const int cursor = box->cursorPosition();
            box->setText(box->text());
            box->setCursorPosition(cursor);
        }
    }
    cleaned.clean = shown(cleaned);
    cleaned.forced = false;
    modified_.at(size_t(area)) = false;
    update();
}

void EditTracker::markAllClean()
{
    for (int area = 0; area < int(areas_.size()); ++area)
        markClean(area);
}

void EditTracker::markModified(int area)
{
    areas_.at(size_t(area)).forced = true;
    modified_.at(size_t(area)) = true;
    update();
}

void EditTracker::compareAlso(int area, const QList<QWidget*>& widgets)
{
    Area& compared = areas_.at(size_t(area));
    for (QWidget* widget : widgets)
        compared.watched << widget;
    compared.clean = shown(compared);
}

void EditTracker::recheck(int area)
{
    const Area& changed = areas_.at(size_t(area));
    modified_.at(size_t(area)) = changed.forced || shown(changed) != changed.clean;
    update();
}

bool EditTracker::isModified(int area) const
{
    return modified_.at(size_t(area));
}

bool EditTracker::isModified() const
{
    return std::find(modified_.begin(), modified_.end(), true) != modified_.end();
}

void EditTracker::update()
{
    window_->setWindowModified(isModified());
}

QString EditTracker::question(const QStringList& names)
{
    QString list = names.value(0);
    for (int i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + names[i];
    return QStringLiteral("Save the changes to %1?").arg(list);
}

bool EditTracker::settle(QList<int> areas)
{
    if (commit_)
        commit_();
    if (areas.isEmpty()) {
        for (int area = 0; area < int(areas_.size()); ++area)
            areas << area;
    }
    QList<int> changed;
    QStringList names;
    for (int area : std::as_const(areas)) {
        if (!isModified(area))
            continue;
        changed << area;
        const Area& described = areas_.at(size_t(area));
        names << (described.name ? described.name() : window_->windowTitle().remove(QStringLiteral("[*]")).trimmed());
    }
    if (changed.isEmpty())
        return true;
    const int answer = dialogs_.choice(window_, question(names),
                                       {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    for (int area : std::as_const(changed)) {
        const Area& described = areas_.at(size_t(area));
        bool saved = false;
        runCommand(dialogs_, window_, [&] { saved = described.save && described.save(); });
        if (!saved)
            return false;
    }
    return true;
}

bool EditTracker::settlePick(int area, QComboBox* selector, int shown, int picked)
{
    if (commit_)
        commit_();
    if (!isModified(area))
        return true;
    selector->setCurrentIndex(shown);
    if (!settle({area}))
        return false;
    selector->setCurrentIndex(picked);
    return true;
}

bool EditTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && !settle()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantor
