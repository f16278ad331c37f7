/*
 * Shows the differences between the open image and another image file as a tree of heading, record
 * and field rows. The tree is built once in the constructor from diffImages. Typing in the filter
 * hides rows that do not match, and activating a row that carries a record emits openRecord with
 * that record.
 */
#include "compare/form_compare.h"

#include "compare/field_map.h"
#include "compare/image_diff.h"
#include "compare/record_of_table.h"
#include "core/image_bytes.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantor {

namespace {

// Record and field rows store their RecordRef in column 0 under this role; other rows store
// nothing, so reading it back gives a default-constructed RecordRef.
constexpr int recordRole = Qt::UserRole;

} // namespace

form_Compare::form_Compare(EditorContext& context, const QString& otherPath, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("form_Compare"));
    const QString otherName = QFileInfo(otherPath).fileName();
    setWindowTitle(QStringLiteral("Compare With %1").arg(otherName));

    // The other file is read without its copier header; a read failure throws EditorError out of
    // the constructor.
    const ImageDiff diff = diffImages(ImageBytes::read(context_.session).rom(), readRomBytes(otherPath));
    count_ = int(diff.entries.size());

    lblSummary_ = new QLabel(count_ ? QStringLiteral("%1 difference(s) between the open image (%2) and %3.")
                                          .arg(count_)
                                          .arg(QFileInfo(context_.session.romPath).fileName(), otherName)
                                    : QStringLiteral("The open image and %1 hold the same bytes.").arg(otherName));
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    // Plain text, so file names are never taken as rich-text markup.
    lblSummary_->setTextFormat(Qt::PlainText);
    txtFilter_ = new QLineEdit;
    txtFilter_->setObjectName(QStringLiteral("txtFilter"));
    txtFilter_->setPlaceholderText(QStringLiteral("Filter: show only the differences that hold this text"));
    txtFilter_->setClearButtonEnabled(true);

    treeDifferences_ = new QTreeWidget;
    treeDifferences_->setObjectName(QStringLiteral("treeDifferences"));
    treeDifferences_->setHeaderLabels({QStringLiteral("Difference"), QStringLiteral("Open image"), otherName});
    treeDifferences_->setUniformRowHeights(true);

    // One top item a table (or checksum, outside, size), one a record below it, one a field below that.
    QList<QTreeWidgetItem*> tops;
    QTreeWidgetItem* top = nullptr;
    QTreeWidgetItem* record = nullptr;
    for (const DiffEntry& entry : diff.entries) {
        const bool inRecord = entry.kind == DiffEntry::Kind::Field || entry.kind == DiffEntry::Kind::RecordByte;
        const QString heading = inRecord ? entry.tableCaption : entry.place();
        // A new heading row starts whenever the heading changes from the previous entry, so
        // grouping relies on the diff listing one table's entries together: entries for Enemies,
        // Enemies, Items, Enemies make three heading rows.
        if (!top || top->text(0) != heading) {
            top = new QTreeWidgetItem({heading});
            tops << top;
            record = nullptr;
        }
        // Checksum, outside and size entries hang straight under their heading, with the change
        // text in the first column.
        if (!inRecord) {
            auto* item = new QTreeWidgetItem(top, {entry.change, entry.oldText, entry.newText});
            item->setToolTip(0, entry.text());
            continue;
        }
        // Consecutive fields of one record share a record row; a change of title starts a new one.
        if (!record || record->text(0) != entry.recordTitle) {
            record = new QTreeWidgetItem(top, {entry.recordTitle});
            record->setData(0, recordRole, QVariant::fromValue(recordOfTable(entry.table, entry.record)));
        }
        auto* item = new QTreeWidgetItem(record, {entry.caption, entry.oldText, entry.newText});
        item->setToolTip(0, entry.text());
        // Field rows copy their record's RecordRef, so activating a field opens its record too.
        item->setData(0, recordRole, record->data(0, recordRole));
    }
    treeDifferences_->addTopLevelItems(tops);
    treeDifferences_->expandAll();
    treeDifferences_->header()->resizeSection(0, 320);
    treeDifferences_->header()->resizeSection(1, 200);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary_);
    layout->addWidget(txtFilter_);
    layout->addWidget(treeDifferences_, 1);
    resize(760, 520);

    connect(txtFilter_, &QLineEdit::textChanged, this, &form_Compare::applyFilter);
    connect(treeDifferences_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });
}

void form_Compare::applyFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    const auto matches = [&](const QTreeWidgetItem* item) {
        for (int column = 0; column < 3; ++column) {
            if (item->text(column).contains(wanted, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // An item shows when it, a parent or a child holds the text.
    const std::function<bool(QTreeWidgetItem*, bool)> filter = [&](QTreeWidgetItem* item, bool parentMatches) {
        // A match on a parent shows the whole subtree below it, and an empty filter shows
        // everything.
        const bool self = parentMatches || wanted.isEmpty() || matches(item);
        bool child = false;
        for (int i = 0; i < item->childCount(); ++i)
            child = filter(item->child(i), self) || child;
        item->setHidden(!(self || child));
        // Returning true keeps each ancestor of a matching row visible.
        return self || child;
    };
    for (int i = 0; i < treeDifferences_->topLevelItemCount(); ++i)
        filter(treeDifferences_->topLevelItem(i), false);
}

void form_Compare::activate(QTreeWidgetItem* item)
{
    const RecordRef record = item->data(0, recordRole).value<RecordRef>();
    // Rows without a record, such as headings, emit nothing.
    if (record.kind != RecordKind::None)
        Q_EMIT openRecord(record);
}

} // namespace vantor
