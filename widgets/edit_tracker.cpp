/*
 * Tracks unsaved edits per area of a window by turning every watched control into one string. A
 * snapshot of those strings is kept as the area's clean state. addArea connects the signals a user
 * causes to recheck, which compares the current snapshot with the clean one. It stores the result
 * in modified_, and update mirrors that into the window's modified flag. settle asks Save, Discard
 * or Cancel through Dialogs, and the window's close event goes through it. reloadKeepingEdits
 * performs a three-way merge of the clean snapshot, the values shown before a reload and those
 * after it.
 */
#include "widgets/edit_tracker.h"

#include "core/command.h"
#include "core/dialogs.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

namespace vantor {

namespace {

// Encodings: text box as its text, checkable button as "1" or "0", selector as "index:text" (index
// 2 showing Bat gives "2:Bat"). A table gives its cells row by row, each as text plus its
// check-state digit, so a checked "Fire" is "Fire2". A cell without an item gives an empty string,
// and any other widget gives an empty string.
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
        // Joined with the same character as cellSeparator, so a split gives one part per cell for
        // a table with at least one cell.
        return cells.join(QChar(0x1f));
    }
    return QString();
}

constexpr QChar cellSeparator(0x1f);

// "&&" is parked as 0x1 so a literal ampersand survives removing the single ones. Trailing colons
// and spaces go too: "&Level:" becomes "Level", and "Save && Quit" becomes "Save & Quit".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Tries, in order: the first label anywhere in the window whose buddy is this widget and whose
// text is non-empty, a button's own caption, the accessible name, the tooltip, and finally the
// object name.
QString ownName(QWidget* widget)
{
    for (const QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->buddy() == widget && !withoutMnemonic(label->text()).isEmpty())
            return withoutMnemonic(label->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        return withoutMnemonic(button->text());
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (!widget->toolTip().isEmpty())
        return widget->toolTip();
    return widget->objectName();
}

// What the user knows a control by: its label, its own caption, then what is left; led by
// its tab's name where another control of the area goes by the same ("Character 2, Level").
QString fieldName(QWidget* widget, const QWidget* area, const QList<QPointer<QWidget>>& others)
{
    QString name = ownName(widget);
    // `others` normally includes the widget itself, so it is skipped along with deleted controls.
    const bool shared = std::any_of(others.begin(), others.end(), [&](const QPointer<QWidget>& other) {
        return other && other != widget && ownName(other) == name;
    });
    if (!shared)
        return name;
    // A tab page's parent is the tab widget's internal stack, hence two steps up to reach the
    // QTabWidget. Each enclosing tab is prefixed while walking outward, so nested tabs read
    // "Outer, Inner, Level".
    for (QWidget* page = widget; page && page != area; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(page) >= 0)
            name = withoutMnemonic(tabs->tabText(tabs->indexOf(page))) + QStringLiteral(", ") + name;
    }
    return name;
}

QString cellName(const QTableWidget* table, int cell)
{
    // Cells are numbered row by row. With 3 columns and no headers, cell 7 is row 2, column 1, and
    // reads "column 2 in row 3".
    const int row = cell / table->columnCount(), column = cell % table->columnCount();
    const QTableWidgetItem* header = table->horizontalHeaderItem(column);
    const QString columnName = header && !header->text().isEmpty() ? header->text()
                                                                   : QStringLiteral("column %1").arg(column + 1);
    const QTableWidgetItem* rowHeader = table->verticalHeaderItem(row);
    const QString rowName = rowHeader && !rowHeader->text().isEmpty() ? rowHeader->text() : QString::number(row + 1);
    return QStringLiteral("%1 in row %2").arg(columnName, rowName);
}

// A cell's snapshot is its text followed by one digit, its check state; an empty snapshot is
// a cell without an item.
QString cellText(const QString& value)
{
    // Drops the check digit: "Fire2" gives "Fire", and an empty snapshot stays empty.
    return value.chopped(value.isEmpty() ? 0 : 1);
}

QString ticked(bool on)
{
    return on ? QStringLiteral("ticked") : QStringLiteral("not ticked");
}

// A selector is shown by everything after its first ':', so an entry text that itself holds colons
// stays whole.
QString readable(const QWidget* widget, const QString& value)
{
    if (qobject_cast<const QAbstractButton*>(widget))
        return ticked(value == QLatin1String("1"));
    if (qobject_cast<const QComboBox*>(widget))
        return value.section(QLatin1Char(':'), 1);
    return value;
}

QString quoted(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("empty") : text;
}

// Takes values in valueOf's encoding. A selector is set by the index before ':', and tables are
// left to restoreCell.
void restore(QWidget* widget, const QString& value)
{
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        // Typed over what the load showed, so that the box's own undo goes back to the file's value.
        box->selectAll();
        box->insert(value);
        // When insert leaves other text than the value, setText puts it in regardless, which also
        // clears the box's undo history.
        if (box->text() != value)
            box->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setChecked(value == QLatin1String("1"));
    else if (auto* selector = qobject_cast<QComboBox*>(widget))
        selector->setCurrentIndex(value.section(QLatin1Char(':'), 0, 0).toInt());
}

// An empty value removes the cell's item. Otherwise the item is created if missing and gets the
// text and the check state from the trailing digit.
void restoreCell(QTableWidget* table, int cell, const QString& value)
{
    const int row = cell / table->columnCount(), column = cell % table->columnCount();
    QTableWidgetItem* item = table->item(row, column);
    if (value.isEmpty()) {
        delete table->takeItem(row, column);
        return;
    }
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(cellText(value));
    const auto state = Qt::CheckState(value.back().digitValue());
    // Set only when it differs: a plain cell reads as Unchecked, and setting the state anyway
    // would give it a check box.
    if (item->checkState() != state)
        item->setCheckState(state);
}

} // namespace

// Parented to the window so it lives as long as the window does. The filter lets eventFilter see
// the window's close.
EditTracker::EditTracker(QWidget* window, Dialogs& dialogs)
    : QObject(window), window_(window), dialogs_(dialogs)
{
    window->installEventFilter(this);
}

// The returned number indexes both areas_ and modified_, which grow together. Only controls
// enabled at this call and not in `ignored` are watched.
int EditTracker::addArea(QWidget* area, const QList<QWidget*>& ignored)
{
    const int number = int(areas_.size());
    areas_.emplace_back();
    modified_.push_back(false);
    Area& tracked = areas_.back();
    tracked.root = area;
    const auto watched = [&](QWidget* widget) { return !ignored.contains(widget) && widget->isEnabled(); };
    // Captures the number, not a reference to the Area, because a later addArea's emplace_back can
    // move the vector's elements.
    const auto edited = [this, number] { recheck(number); };
    // Only signals a person causes: textEdited, clicked, activated; never the ones a load sends.
    for (QLineEdit* box : area->findChildren<QLineEdit*>()) {
        // An editable selector's own line edit is skipped because the selector itself is watched.
        if (watched(box) && !qobject_cast<QComboBox*>(box->parentWidget())) {
            connect(box, &QLineEdit::textEdited, this, edited);
            tracked.watched << box;
        }
    }
    // Only checkable buttons are watched; a plain push button holds no value to compare.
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
    // The first picture is taken here, so a new area starts clean. Snapshot positions follow
    // watched's order.
    tracked.clean = shown(tracked);
    return number;
}

void EditTracker::describeArea(int area, std::function<QString()> name, std::function<bool()> save)
{
    Area& described = areas_.at(size_t(area));
    described.name = std::move(name);
    described.save = std::move(save);
}

// One string per watched control, position for position. A control that was deleted gives an empty
// string.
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
            // setText with the same text clears the undo history. The blocker keeps the box quiet
            // meanwhile, and the cursor is put back because setText moves it to the end.
            const QSignalBlocker quiet(box);
            const int cursor = box->cursorPosition();
            box->setText(box->text());
            box->setCursorPosition(cursor);
        }
    }
    cleaned.clean = shown(cleaned);
    cleaned.forced = false;
    // Counted so reloadKeepingEdits can tell whether a reload reached this call.
    ++cleaned.cleanings;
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
    // `forced` keeps the area modified through later rechecks until the next markClean.
    areas_.at(size_t(area)).forced = true;
    modified_.at(size_t(area)) = true;
    update();
}

void EditTracker::compareAlso(int area, const QList<QWidget*>& widgets)
{
    Area& compared = areas_.at(size_t(area));
    for (QWidget* widget : widgets)
        compared.watched << widget;
    // Retakes the whole clean picture, so whatever is shown now counts as unchanged.
    compared.clean = shown(compared);
}

void EditTracker::recheck(int area)
{
    const Area& changed = areas_.at(size_t(area));
    modified_.at(size_t(area)) = changed.forced || shown(changed) != changed.clean;
    update();
}

void EditTracker::reloadKeepingEdits(int area, const std::function<void()>& reload)
{
    // Commits first so text still in an open cell editor is part of `ours`.
    if (commit_)
        commit_();
    Area& reloaded = areas_.at(size_t(area));
    // With nothing modified there is nothing to keep, and the reload simply runs.
    if (!isModified(area)) {
        reload();
        return;
    }
    const QStringList base = reloaded.clean;
    const QStringList ours = shown(reloaded);
    const int cleanings = reloaded.cleanings;
    try {
        reload();
    } catch (...) {
        // An unchanged count means the reload threw before its markClean, so only controls
        // differing from `ours` are put back. Then the exception is rethrown.
        if (reloaded.cleanings == cleanings) {
            // Half a load is nobody's values: show again what was shown.
            for (int i = 0; i < int(reloaded.watched.size()); ++i) {
                if (QWidget* widget = reloaded.watched.at(i); widget && ours.value(i) != valueOf(widget)) {
                    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
                        const QStringList cells = ours.value(i).split(cellSeparator);
                        // Limited to the cells the table has now: 6 cells in the snapshot and a
                        // 2x2 table restore the first 4. A table without columns restores none.
                        const int count = std::min(int(cells.size()), table->rowCount() * table->columnCount());
                        for (int cell = 0; cell < count; ++cell)
                            restoreCell(table, cell, cells.at(cell));
                    } else {
                        restore(widget, ours.value(i));
                    }
                }
            }
            recheck(area);
        } else {
            merge(area, base, ours);
        }
        throw;
    }
    merge(area, base, ours);
}

// A three-way comparison per field: `base` is the last clean picture before the reload, `ours`
// what was shown before it, and `theirs` what the reload shows. For base "5": ours "7", theirs "5"
// keeps 7. Ours "7", theirs "9" is disputed ("9 there, 7 here").
void EditTracker::merge(int area, const QStringList& base, const QStringList& ours)
{
    Area& merged = areas_.at(size_t(area));
    const QStringList theirs = shown(merged);
    struct Field {
        QWidget* widget;
        int cell;  // -1 for the whole control
        QString value;
    };
    QList<Field> kept, disputed;
    QStringList names, there, here;
    // b, o and t compare base, ours and theirs; `value` is what puts ours back.
    const auto weigh = [&](QWidget* widget, int cell, const QString& b, const QString& o, const QString& t,
                           const QString& value, const std::function<QString()>& name, const QString& shownThere,
                           const QString& shownHere) {
        // Unedited, or edited to what the file now holds: the file's value stands.
        if (o == b || o == t)
            return;
        if (t == b) {
            kept << Field{widget, cell, value};
            return;
        }
        disputed << Field{widget, cell, value};
        names << name();
        there << quoted(shownThere);
        here << quoted(shownHere);
    };
    for (int i = 0; i < int(merged.watched.size()); ++i) {
        QWidget* widget = merged.watched.at(i);
        if (!widget)
            continue;
        const QString b = base.value(i), o = ours.value(i), t = theirs.value(i);
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            const QStringList bc = b.split(cellSeparator), oc = o.split(cellSeparator), tc = t.split(cellSeparator);
            // The cells == 0 test is needed because splitting the empty snapshot of an empty table
            // still yields one part.
            const int cells = table->rowCount() * table->columnCount();
            // A table that changed its shape under the edits shows the file: its cells no
            // longer line up with what was typed.
            if (cells == 0 || bc.size() != cells || oc.size() != cells || tc.size() != cells)
                continue;
            for (int cell = 0; cell < cells; ++cell) {
                QString shownThere = cellText(tc[cell]), shownHere = cellText(oc[cell]);
                // Where the texts match, the conflict is in the check state, so the question shows
                // ticked or not ticked instead.
                if (shownThere == shownHere) {
                    shownThere = ticked(tc[cell].endsWith(QLatin1Char('2')));
                    shownHere = ticked(oc[cell].endsWith(QLatin1Char('2')));
                }
                weigh(table, cell, bc[cell], oc[cell], tc[cell], oc[cell], [&] { return cellName(table, cell); },
                      shownThere, shownHere);
            }
            continue;
        }
        // A selector counts by its pick: entry names the write renamed are no edit.
        const auto key = [&](const QString& value) {
            // Comparison uses only the index, but `o` with its text is what gets restored.
            return qobject_cast<QComboBox*>(widget) ? value.section(QLatin1Char(':'), 0, 0) : value;
        };
        weigh(
            widget, -1, key(b), key(o), key(t), o, [&] { return fieldName(widget, merged.root, merged.watched); },
            readable(widget, t), readable(widget, o));
    }
    // Only table fields carry a cell number of 0 or more.
    const auto put = [](const QList<Field>& fields) {
        for (const Field& field : fields) {
            if (field.cell >= 0)
                restoreCell(static_cast<QTableWidget*>(field.widget), field.cell, field.value);
            else
                restore(field.widget, field.value);
        }
    };
    // The edits nobody disputes are back on screen while the question is asked.
    put(kept);
    if (!disputed.isEmpty()) {
        const QString record = merged.name ? merged.name() : QString();
        const int answer = dialogs_.choice(window_, conflictQuestion(record, names, there, here),
                                           {QStringLiteral("Take the File's"), QStringLiteral("Keep Mine")});
        // Answer 1 is the second button, "Keep Mine". Any other answer leaves the file's values on
        // screen.
        if (answer == 1)
            put(disputed);
    }
    // The area stays marked while any restored edit differs from the reload's clean picture.
    recheck(area);
}

// One field gives one sentence; several give one line per field. Record "Enemy 12" and field
// "Level" read "In Enemy 12, Level was changed in the file since it was loaded: 9 there, 7 here.
// Keep yours or take the file's?"
QString EditTracker::conflictQuestion(const QString& record, const QStringList& fields, const QStringList& there,
                                      const QStringList& here)
{
    const QString in = record.isEmpty() ? QString() : QStringLiteral("In %1, ").arg(record);
    const QString ask = QStringLiteral("Keep yours or take the file's?");
    if (fields.size() == 1) {
        return QStringLiteral("%1%2 was changed in the file since it was loaded: %3 there, %4 here. %5")
            .arg(in, fields[0], there[0], here[0], ask);
    }
    QString text = in + QStringLiteral("these fields were changed in the file since they were loaded:");
    // Without a record lead the text starts with "these", which is capitalized here.
    if (in.isEmpty())
        text[0] = text[0].toUpper();
    for (int i = 0; i < fields.size(); ++i)
        text += QStringLiteral("\n%1: %2 there, %3 here").arg(fields[i], there[i], here[i]);
    return text + QLatin1Char('\n') + ask;
}

bool EditTracker::isModified(int area) const
{
    return modified_.at(size_t(area));
}

bool EditTracker::isModified() const
{
    return std::find(modified_.begin(), modified_.end(), true) != modified_.end();
}

// The title's "[*]" shows only because Qt ties it to this flag.
void EditTracker::update()
{
    window_->setWindowModified(isModified());
}

// ["A", "B", "C"] gives "Save the changes to A, B and C?".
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
        // An area without a name falls back to the window title with "[*]" removed.
        names << (described.name ? described.name() : window_->windowTitle().remove(QStringLiteral("[*]")).trimmed());
    }
    if (changed.isEmpty())
        return true;
    const int answer = dialogs_.choice(window_, question(names),
                                       {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
    // Discard lets the window go on without saving. Answer 0 is Save, and anything else is Cancel.
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    // Areas are saved in order, and the first that does not save stops the rest. Areas saved
    // before it stay written, and a missing save function counts as not saved.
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
    // Nothing to ask, so the selector is left untouched.
    if (!isModified(area))
        return true;
    // setCurrentIndex does not emit activated, so these moves are not taken as edits.
    selector->setCurrentIndex(shown);
    if (!settle({area}))
        return false;
    selector->setCurrentIndex(picked);
    return true;
}

bool EditTracker::eventFilter(QObject* watched, QEvent* event)
{
    // A refused settle ignores the close event and consumes it, so the window stays open. Every
    // other event passes on.
    if (watched == window_ && event->type() == QEvent::Close && !settle()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantor
