#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"
#include "find/cross_reference_index.h"
#include "find/record_search.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QTreeView;

namespace vantor {

class FindResultsModel;
class RecordUsesModel;

// "Find": one search box over every name table, the results grouped by kind, and where
// the chosen result is used. Enter or a double-click on a result or a use asks for that
// record to be opened; the window itself opens nothing.
class form_Find : public QWidget {
    Q_OBJECT

public:
    // Reads who uses what from the open image; throws EditorError when it cannot be opened.
    explicit form_Find(EditorContext& context, QWidget* parent = nullptr);

    // Reads the image again, keeping the search and the chosen result. Done whenever the
    // window becomes active again, so the uses follow what was saved meanwhile.
    void refresh();

Q_SIGNALS:
    void openRecord(const vantor::RecordRef& record);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void showUses();
    const FindResult* currentResult() const;
    void chooseResult(int result);
    void openResult();
    void openUse(const QModelIndex& use);

    EditorContext& context_;
    std::optional<CrossReferenceIndex> index_;
    bool stale_ = false;  // set when the window loses focus: another window may save

    QLineEdit* txtFind_ = nullptr;
    QTreeView* treeResults_ = nullptr;
    FindResultsModel* results_ = nullptr;
    QListView* lstUses_ = nullptr;
    RecordUsesModel* uses_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

} // namespace vantor
