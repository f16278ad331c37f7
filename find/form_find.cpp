#include "find/form_find.h"

#include "core/command.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantor {

namespace {

constexpr int rowRole = Qt::UserRole;  // a result's place in results_, a use's in uses_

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

// The kinds whose uses the index knows; the others show no "not used" line.
bool usesAreListed(RecordKind kind)
{
    return kind == RecordKind::Monster || kind == RecordKind::Item || kind == RecordKind::Spell
           || kind == RecordKind::Ability || kind == RecordKind::Formation;
}

} // namespace

form_Find::form_Find(EditorContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("form_Find"));
    setWindowTitle(QStringLiteral("Find"));

    txtFind_ = new QLineEdit;
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setPlaceholderText(QStringLiteral("Name or number"));
    txtFind_->setToolTip(QStringLiteral("Part of a name, in any case, or a number; Enter opens the chosen result"));
    txtFind_->setClearButtonEnabled(true);
    txtFind_->installEventFilter(this);

    treeResults_ = new QTreeWidget;
    treeResults_->setObjectName(QStringLiteral("treeResults"));
    treeResults_->setColumnCount(2);
    treeResults_->setHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name")});
    treeResults_->setUniformRowHeights(true);
    treeResults_->setRootIsDecorated(false);
    treeResults_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    lstUses_ = new QListWidget;
    lstUses_->setObjectName(QStringLiteral("lstUses"));
    lstUses_->setToolTip(QStringLiteral("Where the chosen result is used; Enter or a double-click opens it"));
    lstUses_->setUniformItemSizes(true);

    lblStatus_ = new QLabel;
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);

    auto* usesPane = new QWidget;
    auto* usesLayout = new QVBoxLayout(usesPane);
    usesLayout->setContentsMargins(0, 0, 0, 0);
    auto* usesLabel = new QLabel(QStringLiteral("Used in:"));
    usesLabel->setBuddy(lstUses_);
    usesLayout->addWidget(usesLabel);
    usesLayout->addWidget(lstUses_);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(treeResults_);
    split->addWidget(usesPane);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFind_);
    layout->addWidget(split, 1);
    layout->addWidget(lblStatus_);
    resize(760, 520);

    connect(txtFind_, &QLineEdit::textChanged, this, &form_Find::search);
    connect(txtFind_, &QLineEdit::returnPressed, this, &form_Find::openResult);
    connect(treeResults_, &QTreeWidget::currentItemChanged, this, &form_Find::showUses);
    connect(treeResults_, &QTreeWidget::itemActivated, this, &form_Find::openResult);
    connect(lstUses_, &QListWidget::itemActivated, this, &form_Find::openUse);

    index_ = CrossReferenceIndex::build(context_.session);
    search();
}

void form_Find::refresh()
{
    runCommand(context_.dialogs, this, [&] {
        const FindResult* shown = currentResult();
        const auto [kind, number] = shown ? std::pair(shown->kind, shown->index) : std::pair(RecordKind::None, 0);
        const int useRow = lstUses_->currentRow();
        index_ = CrossReferenceIndex::build(context_.session);
        stale_ = false;
        search();
        selectResult(kind, number);
        if (useRow >= 0 && useRow < lstUses_->count())
            lstUses_->setCurrentRow(useRow);
    });
}

bool form_Find::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        stale_ = true;
    else if (event->type() == QEvent::WindowActivate && stale_)
        refresh();
    return QWidget::event(event);
}

bool form_Find::eventFilter(QObject* watched, QEvent* event)
{
    // Up and Down choose among the results without leaving the search box.
    if (watched == txtFind_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QTreeWidgetItem* item = treeResults_->currentItem();
            do {
                item = item ? (key == Qt::Key_Down ? treeResults_->itemBelow(item) : treeResults_->itemAbove(item))
                            : treeResults_->topLevelItem(0);
            } while (item && item->data(0, rowRole).toInt() < 0);
            if (item)
                treeResults_->setCurrentItem(item);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void form_Find::search()
{
    results_ = findRecords(txtFind_->text(), *index_);
    treeResults_->setUpdatesEnabled(false);
    treeResults_->clear();
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* first = nullptr;
    for (int row = 0; row < int(results_.size()); ++row) {
        const FindResult& result = results_[row];
        if (!group || group->data(1, rowRole).toInt() != int(result.kind)) {
            group = new QTreeWidgetItem(treeResults_);
            group->setData(0, rowRole, -1);
            group->setData(1, rowRole, int(result.kind));
            group->setFlags(Qt::ItemIsEnabled);
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
        }
        auto* item = new QTreeWidgetItem(group, {QString::number(result.index), result.name});
        item->setData(0, rowRole, row);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        if (!first)
            first = item;
    }
    for (int i = 0; i < treeResults_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* heading = treeResults_->topLevelItem(i);
        heading->setText(0, QStringLiteral("%1 (%2)")
                                .arg(kindHeading(RecordKind(heading->data(1, rowRole).toInt())))
                                .arg(heading->childCount()));
    }
    treeResults_->expandAll();
    treeResults_->setUpdatesEnabled(true);
    treeResults_->setCurrentItem(first);
    if (!first)
        showUses();

    QStringList status;
    if (!txtFind_->text().trimmed().isEmpty())
        status << QStringLiteral("%1 found").arg(results_.size());
    for (const QString& problem : index_->problems())
        status << QStringLiteral("Left out: ") + problem;
    lblStatus_->setText(status.join(QLatin1Char('\n')));
}

const FindResult* form_Find::currentResult() const
{
    const QTreeWidgetItem* item = treeResults_->currentItem();
    const int row = item ? item->data(0, rowRole).toInt() : -1;
    return row >= 0 && row < int(results_.size()) ? &results_[row] : nullptr;
}

void form_Find::selectResult(RecordKind kind, int index)
{
    for (int i = 0; i < treeResults_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = treeResults_->topLevelItem(i);
        for (int k = 0; k < group->childCount(); ++k) {
            const FindResult& result = results_[group->child(k)->data(0, rowRole).toInt()];
            if (result.kind == kind && result.index == index) {
                treeResults_->setCurrentItem(group->child(k));
                return;
            }
        }
    }
}

void form_Find::showUses()
{
    lstUses_->clear();
    const FindResult* result = currentResult();
    uses_ = result ? index_->usesOf(result->kind, result->index) : std::vector<RecordUse>();
    for (int row = 0; row < int(uses_.size()); ++row) {
        auto* item = new QListWidgetItem(uses_[row].text, lstUses_);
        item->setData(rowRole, row);
    }
    if (result && uses_.empty() && usesAreListed(result->kind)) {
        auto* none = new QListWidgetItem(QStringLiteral("Not used anywhere"), lstUses_);
        none->setData(rowRole, -1);
        none->setFlags(Qt::NoItemFlags);
    }
}

void form_Find::openResult()
{
    const FindResult* result = currentResult();
    if (result && result->target.kind != RecordKind::None)
        Q_EMIT openRecord(result->target);
}

void form_Find::openUse(const QListWidgetItem* item)
{
    const int row = item ? item->data(rowRole).toInt() : -1;
    if (row >= 0 && row < int(uses_.size()))
        Q_EMIT openRecord(uses_[row].where);
}

} // namespace vantor
