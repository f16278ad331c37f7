#pragma once

#include <QAbstractListModel>
#include <QByteArray>

namespace vantor {

// The rows of ListAI: one per script byte, each shown as aiScriptLine shows it. The bytes
// are kept as they are and a row's text is made only when the view asks for it, so a long
// script costs one byte per row rather than one item object.
class AiScriptModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void append(const QByteArray& bytes);
    void clear();
    const QByteArray& bytes() const { return bytes_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QByteArray bytes_;
};

} // namespace vantor
