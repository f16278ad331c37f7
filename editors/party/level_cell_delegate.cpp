#include "editors/party/level_cell_delegate.h"

#include "tables/party/level_table.h"
#include "widgets/limited_line_edit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace vantor {

namespace {

// The widest entry, experience, fits; loads never show more, so the limit can also apply to
// the text an edit starts with.
int editorMaxLength()
{
    return layoutDigits(levelExperienceLayout().front());
}

} // namespace

LevelCellDelegate::LevelCellDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* LevelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Typing and pasting are limited, never the text a cell starts with: a paste is refused whole.
    auto* editor = new LimitedLineEdit(editorMaxLength(), parent);
    editor->setObjectName(QStringLiteral("txtEdit"));
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor_ = editor;
    editedIndex_ = index;
    return editor;
}

void LevelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = startText_.isEmpty() ? index.data(Qt::EditRole).toString() : startText_;
    startText_.clear();
    line->setText(text);
}

QLineEdit* LevelCellDelegate::openEditor() const
{
    return editor_ && editor_->isVisible() ? editor_.data() : nullptr;
}

bool LevelCellDelegate::commitOpenEditor()
{
    if (!editor_)
        return false;
    commitAndClose(editor_);
    return true;
}

void LevelCellDelegate::commitAndClose(QWidget* editor)
{
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool LevelCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitAndClose(editor);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab leaves the editor for the grid: a commit, but no move and no edit of another cell.
        commitAndClose(editor);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const QModelIndex edited = editedIndex_;
        commitAndClose(editor);
        const int row = edited.row() + (key->key() == Qt::Key_Down ? 1 : -1);
        // At the first or last row the commit happens and the cell stays.
        if (edited.isValid() && row >= 0 && row < view_->model()->rowCount())
            view_->setCurrentIndex(view_->model()->index(row, edited.column()));
        return true;
    }
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

} // namespace vantor
