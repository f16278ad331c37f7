#include "problems/problems_model.h"

#include <QApplication>
#include <QStyle>

namespace vantor {

namespace {

enum Column { Severity, Table, Record, Field, Why, ColumnCount };

} // namespace

void ProblemsModel::setProblems(std::vector<Problem> problems)
{
    beginResetModel();
    problems_ = std::move(problems);
    endResetModel();
}

int ProblemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(problems_.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(problems_.size()))
        return {};
    const Problem& problem = problems_[index.row()];
    if (role == Qt::DecorationRole && index.column() == Severity) {
        const auto icon = problem.isError() ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
        return QApplication::style()->standardIcon(icon);
    }
    if (role == Qt::ToolTipRole)
        return problem.text();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Severity: return problem.isError() ? QStringLiteral("Error") : QStringLiteral("Warning");
    case Table: return problem.table;
    case Record: return problem.record;
    case Field: return problem.field;
    case Why: return problem.why;
    default: return {};
    }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"Severity", "Table", "Record", "Field", "Problem"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

} // namespace vantor
