#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantor {

// "Compare With": the differences between the open image and another, as a tree of table,
// record and field with both values, filtered by what is typed. A double-click on a record
// or a field asks for its editor.
class form_Compare : public QWidget {
    Q_OBJECT

public:
    // Throws EditorError when either image cannot be read.
    form_Compare(EditorContext& context, const QString& otherPath, QWidget* parent = nullptr);

    int differenceCount() const { return count_; }

Q_SIGNALS:
    void openRecord(const vantor::RecordRef& record);

private:
    void applyFilter(const QString& text);
    void activate(QTreeWidgetItem* item);

    EditorContext& context_;
    QLabel* lblSummary_;
    QLineEdit* txtFilter_;
    QTreeWidget* treeDifferences_;
    int count_ = 0;
};

} // namespace vantor
