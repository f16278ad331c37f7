#pragma once

#include "find/record_search.h"

#include <QAbstractItemModel>
#include <vector>

namespace vantor {

// Search results as a two-level tree for a view: a heading row per kind ("Items (3)"),
// the results of that kind below it in two columns, number and name. Replacing the results
// resets the model instead of building an item per row: a one-letter search finds hundreds.
class FindResultsModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit FindResultsModel(QObject* parent = nullptr);

    void setResults(std::vector<FindResult> results);
    const std::vector<FindResult>& results() const { return results_; }
    // The result a row shows; nullptr for a heading.
    const FindResult* resultAt(const QModelIndex& index) const;
    QModelIndex indexOfResult(int result) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Heading {
        RecordKind kind;
        int first;  // its first result in results_
        int count;
    };
    // A result row's internal id is its heading's number plus one; a heading's is 0.
    std::vector<FindResult> results_;
    std::vector<Heading> headings_;
};

} // namespace vantor
