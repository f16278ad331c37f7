/*
 * Wraps every way a user can change the text (keys, input method, drops, the context menu's Paste,
 * middle-button paste) in limited. limited snapshots the text and cursor, lets QLineEdit apply the
 * edit, and puts both back when the edit went too far. A refusal is shown as a tooltip under the
 * box and sent as refused.
 */
#include "widgets/limited_line_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>
#include <memory>

namespace vantor {

LimitedLineEdit::LimitedLineEdit(int typingLimit, QWidget* parent)
    : QLineEdit(parent), limit_(typingLimit)
{
}

template <typename Edit>
void LimitedLineEdit::limited(Edit edit)
{
    const QString before = text();
    const int cursor = cursorPosition();
    edit();
    const qsizetype length = text().size();
    // Both tests are needed so a loaded text over the limit can still be shortened. With a limit
    // of 4 and "65535" shown, Backspace gives 4 characters, which is not more than 5, so it stays;
    // typing a sixth digit is refused.
    if (length > limit_ && length > before.size()) {
        const qsizetype added = length - before.size();
        setText(before);
        setCursorPosition(cursor);
        // added counts the characters of the whole refused edit, so a multi-character paste is
        // named as such.
        const QString message = added > 1
            ? QStringLiteral("The %1 characters were not pasted: this box takes at most %2.").arg(added).arg(limit_)
            : QStringLiteral("This box takes at most %1 characters.").arg(limit_);
        QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
        Q_EMIT refused(message);
    }
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* event)
{
    limited([&] { QLineEdit::keyPressEvent(event); });
}

void LimitedLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    limited([&] { QLineEdit::inputMethodEvent(event); });
}

void LimitedLineEdit::dropEvent(QDropEvent* event)
{
    limited([&] { QLineEdit::dropEvent(event); });
}

void LimitedLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu pops up without waiting; run it here so its Paste is checked too.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    limited([&] { menu->exec(event->globalPos()); });
}

void LimitedLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    limited([&] { QLineEdit::mouseReleaseEvent(event); });
}

} // namespace vantor
