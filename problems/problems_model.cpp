/*
 * Shows a list of Problem values as a flat table model with five columns. setProblems replaces the
 * whole list inside a model reset, so attached views drop every row and read the list again. data
 * maps each column to one Problem field, adds a severity icon to the first column, and gives the
 * full text() as the tooltip of every cell.
 */
#include "problems/problems_model.h"

#include <QApplication>
#include <QStyle>

namespace vantor {

namespace {

enum class Column { Severity, Table, Record, Field, Why, Count };

} // namespace

void ProblemsModel::setProblems(std::vector<Problem> problems)
{
    beginResetModel();
    problems_ = std::move(problems);
    endResetModel();
}

int ProblemsModel::rowCount(const QModelIndex& parent) const
{
    // Rows exist only under the invisible root, so a valid parent has no children and the model
    // stays flat.
    return parent.isValid() ? 0 : int(problems_.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Column::Count);
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const
{
    // An index past the end of the list yields an empty QVariant instead of reading out of range.
    if (!index.isValid() || index.row() >= int(problems_.size()))
        return {};
    const Problem& problem = problems_[index.row()];
    if (role == Qt::DecorationRole && Column(index.column()) == Column::Severity) {
        const auto icon = problem.isError() ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
        return QApplication::style()->standardIcon(icon);
    }
    if (role == Qt::ToolTipRole)
        return problem.text();
    if (role != Qt::DisplayRole)
        return {};
    switch (Column(index.column())) {
    case Column::Severity: return problem.isError() ? QStringLiteral("Error") : QStringLiteral("Warning");
    case Column::Table: return problem.table;
    case Column::Record: return problem.record;
    case Column::Field: return problem.field;
    case Column::Why: return problem.why;
    default: return {};
    }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // There is one caption for each Column value, in the same order, and the Why column is
    // captioned "Problem"; a section outside 0..4 gets an empty QVariant.
    static const char* const captions[] = {"Severity", "Table", "Record", "Field", "Problem"};
    return section >= 0 && section < int(Column::Count) ? QString::fromLatin1(captions[section]) : QVariant();
}

} // namespace vantor
