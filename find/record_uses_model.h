#pragma once

#include "find/cross_reference_index.h"

#include <QAbstractListModel>
#include <vector>

namespace vantor {

// The uses of one record for a list view, each worded only when the view shows it. An
// empty list can carry one line of its own ("Not used anywhere") that stands for no use.
class RecordUsesModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit RecordUsesModel(QObject* parent = nullptr);

    void setUses(std::vector<RecordUse> uses, const QString& whenNone = QString());
    // The use a row shows; nullptr for the "none" line.
    const RecordUse* useAt(const QModelIndex& index) const;
    int useCount() const { return int(uses_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<RecordUse> uses_;
    QString whenNone_;
};

} // namespace vantor
