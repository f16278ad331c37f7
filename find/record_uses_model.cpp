/*
 * A flat list model of one record's uses, with one placeholder row in place of an empty list when
 * a text is given.
 */
#include "find/record_uses_model.h"

namespace vantor {

RecordUsesModel::RecordUsesModel(QObject* parent) : QAbstractListModel(parent)
{
}

void RecordUsesModel::setUses(std::vector<RecordUse> uses, const QString& whenNone)
{
    beginResetModel();
    uses_ = std::move(uses);
    // The placeholder is kept only when there are no uses. An empty list with text then has one
    // row, and an empty list without text has none.
    whenNone_ = uses_.empty() ? whenNone : QString();
    endResetModel();
}

const RecordUse* RecordUsesModel::useAt(const QModelIndex& index) const
{
    return index.isValid() && index.row() < int(uses_.size()) ? &uses_[index.row()] : nullptr;
}

int RecordUsesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return whenNone_.isEmpty() ? int(uses_.size()) : 1;
}

QVariant RecordUsesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const RecordUse* use = useAt(index);
    return use ? use->text() : whenNone_;
}

Qt::ItemFlags RecordUsesModel::flags(const QModelIndex& index) const
{
    // The placeholder row has no flags, so it can be neither selected nor activated.
    return useAt(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace vantor
