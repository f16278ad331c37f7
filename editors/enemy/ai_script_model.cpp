/*
 * Backs a list view with one row per script byte; rows are only added at the end or all dropped
 * together, and a row's text is made only when the view asks for its display role.
 */
#include "editors/enemy/ai_script_model.h"

#include "tables/enemy/ai_script_index.h"

namespace vantor {

void AiScriptModel::append(const QByteArray& bytes)
{
    // Without this return, beginInsertRows would be given a last row one before its first.
    if (bytes.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(bytes_.size()), int(bytes_.size() + bytes.size() - 1));
    bytes_ += bytes;
    endInsertRows();
}

void AiScriptModel::clear()
{
    beginResetModel();
    bytes_.clear();
    endResetModel();
}

int AiScriptModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(bytes_.size());
}

QVariant AiScriptModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return aiScriptLine(quint8(bytes_[index.row()]));
}

} // namespace vantor
