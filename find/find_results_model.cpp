/*
 * Shows a flat list of search results, ordered by kind, as a two-level Qt tree without keeping an
 * item per row. setResults cuts the list into runs of the same kind, and each run becomes a
 * heading holding its first result and its size. An index's internal id says which kind of row it
 * is: 0 for a heading, the heading number plus one for a result. From that, parent, rowCount, data
 * and resultAt work out positions by arithmetic, and a result's flat position is its heading's
 * first plus its row.
 */
#include "find/find_results_model.h"

#include <QFont>

namespace vantor {

namespace {

// Kinds not listed fall back to recordKindName.
QString kindHeading(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Monster: return QStringLiteral("Monsters");
    case RecordKind::Item: return QStringLiteral("Items");
    case RecordKind::Spell: return QStringLiteral("Spells");
    case RecordKind::Ability: return QStringLiteral("Abilities");
    case RecordKind::Job: return QStringLiteral("Jobs");
    case RecordKind::Character: return QStringLiteral("Characters");
    case RecordKind::Shop: return QStringLiteral("Shops");
    case RecordKind::Formation: return QStringLiteral("Formations");
    default: return recordKindName(kind);
    }
}

} // namespace

FindResultsModel::FindResultsModel(QObject* parent) : QAbstractItemModel(parent)
{
}

void FindResultsModel::setResults(std::vector<FindResult> results)
{
    beginResetModel();
    results_ = std::move(results);
    headings_.clear();
    // Each run of equal kinds gets one heading, so a kind that appears again after another kind
    // starts a second heading. Example: kinds Item, Item, Spell give headings {Item, 0, 2} and
    // {Spell, 2, 1}.
    for (int i = 0; i < int(results_.size()); ++i) {
        if (headings_.empty() || headings_.back().kind != results_[i].kind)
            headings_.push_back({results_[i].kind, i, 0});
        ++headings_.back().count;
    }
    endResetModel();
}

const FindResult* FindResultsModel::resultAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    // Example: row 1 under heading 1 (id 2), whose first is 5, gives results_[6].
    return &results_[headings_[index.internalId() - 1].first + index.row()];
}

QModelIndex FindResultsModel::indexOfResult(int result) const
{
    // A linear scan finds the run that holds the flat position. A position outside every run, such
    // as -1, gives an invalid index.
    for (int h = 0; h < int(headings_.size()); ++h) {
        if (result >= headings_[h].first && result < headings_[h].first + headings_[h].count)
            return createIndex(result - headings_[h].first, 0, quintptr(h + 1));
    }
    return {};
}

QModelIndex FindResultsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // A row under heading r gets id r + 1, and heading rows get id 0.
    return parent.isValid() ? createIndex(row, column, quintptr(parent.row() + 1)) : createIndex(row, column, quintptr(0));
}

QModelIndex FindResultsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The parent is the heading row numbered id minus one, always in column 0.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(headings_.size());
    // Result rows and heading cells past column 0 have no children.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return headings_[parent.row()].count;
}

int FindResultsModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A heading's text appears only in column 0, for example "Items (3)". The bold font is
    // returned for every column of the heading row.
    if (index.internalId() == 0) {
        const Heading& heading = headings_[index.row()];
        if (role == Qt::DisplayRole && index.column() == 0)
            return QStringLiteral("%1 (%2)").arg(kindHeading(heading.kind)).arg(heading.count);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    const FindResult& result = *resultAt(index);
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QVariant(QString::number(result.index)) : QVariant(result.name);
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Number") : QStringLiteral("Name");
}

Qt::ItemFlags FindResultsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headings are enabled but cannot be selected; only result rows can.
    return index.internalId() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace vantor
