#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"

#include <QWidget>

class QLabel;
class QModelIndex;
class QTreeView;

namespace vantor {

class ProblemsModel;

// "Problems": everything the check finds in the image, read again after every write. Enter
// or a double-click asks for the editor of the problem's record with its field focused; the
// window itself opens nothing.
class form_Problems : public QWidget {
    Q_OBJECT

public:
    // Checks the open image; throws EditorError when it cannot be read.
    explicit form_Problems(EditorContext& context, QWidget* parent = nullptr);

    void refresh();

Q_SIGNALS:
    // `record` in its editor, or when its kind is None the editor of the menu entry `menu`;
    // then the focus on `control`.
    void openPlace(const vantor::RecordRef& record, const QString& menu, const QString& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QModelIndex& index);

    EditorContext& context_;
    QLabel* lblCount_ = nullptr;
    QTreeView* treeProblems_ = nullptr;
    ProblemsModel* problems_ = nullptr;
};

} // namespace vantor
