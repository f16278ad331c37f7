#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QLineEdit;

namespace vantor {

// The level grid's in-place editor `txtEdit`: Enter commits, Esc cancels, Up and Down
// commit and move one row, and an edit can start from a typed character.
class LevelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit LevelCellDelegate(QAbstractItemView* view);

    // The next editor starts with this text instead of the cell's (empty: the cell's).
    void setStartText(const QString& text) { startText_ = text; }

    // Copies an open editor's text into its cell and closes it; false when none is open.
    bool commitOpenEditor();
    QLineEdit* openEditor() const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void commitAndClose(QWidget* editor);

    QAbstractItemView* view_;
    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex editedIndex_;
    mutable QString startText_;
};

} // namespace vantor
