/*
 * Declares the table model whose only state is the image's problem list; setProblems swaps that
 * list in whole, and problems() exposes it read-only in row order.
 */
#pragma once

#include "problems/problem_check.h"

#include <QAbstractTableModel>
#include <vector>

namespace vantor {

// The problems of the image as rows: severity, table, record, field, why.
class ProblemsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Taken by value, so a caller can move a freshly built list in without copying it.
    void setProblems(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Problem> problems_;
};

} // namespace vantor
