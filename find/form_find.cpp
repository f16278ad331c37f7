/*
 * A Qt window that runs findRecords over a CrossReferenceIndex built from the session. It shows
 * the results by kind in a tree and the uses of the current result in a list, and it emits
 * openRecord instead of opening windows itself. Typing reruns search, which resets both models and
 * picks the first result. Each change of current result refills the uses through showUses. After
 * the window has been deactivated, the next activation rebuilds the index and restores the chosen
 * result and use row.
 */
#include "find/form_find.h"

#include "core/command.h"
#include "find/find_results_model.h"
#include "find/record_uses_model.h"
#include "widgets/tab_order.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantor {

namespace {

// The kinds whose uses the index knows; the others show no "not used" line.
bool usesAreListed(RecordKind kind)
{
    return kind == RecordKind::Monster || kind == RecordKind::Item || kind == RecordKind::Spell
           || kind == RecordKind::Ability || kind == RecordKind::Formation || kind == RecordKind::Job;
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
    // The filter catches Up and Down so the search box keeps focus while the user moves through
    // the results.
    txtFind_->installEventFilter(this);

    results_ = new FindResultsModel(this);
    treeResults_ = new QTreeView;
    treeResults_->setObjectName(QStringLiteral("treeResults"));
    treeResults_->setModel(results_);
    treeResults_->setUniformRowHeights(true);
    treeResults_->setRootIsDecorated(false);
    treeResults_->setItemsExpandable(false);
    treeResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is sized from the sample heading "Abilities (000)" plus 24 pixels; heading rows
    // span both columns anyway.
    treeResults_->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Abilities (000)")) + 24);

    uses_ = new RecordUsesModel(this);
    lstUses_ = new QListView;
    lstUses_->setObjectName(QStringLiteral("lstUses"));
    lstUses_->setToolTip(QStringLiteral("Where the chosen result is used; Enter or a double-click opens it"));
    lstUses_->setModel(uses_);
    lstUses_->setUniformItemSizes(true);
    lstUses_->setEditTriggers(QAbstractItemView::NoEditTriggers);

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
    // QTreeView creates its selection model in setModel, so this connection must come after it.
    connect(treeResults_->selectionModel(), &QItemSelectionModel::currentChanged, this, &form_Find::showUses);
    connect(treeResults_, &QTreeView::activated, this, &form_Find::openResult);
    connect(lstUses_, &QListView::activated, this, &form_Find::openUse);

    // search() dereferences index_, so the index must exist before the first search.
    index_ = CrossReferenceIndex::build(context_.session);
    search();
    setReadingTabOrder(this);
}

void form_Find::refresh()
{
    runCommand(context_.dialogs, this, [&] {
        const FindResult* shown = currentResult();
        // The result is copied because search() resets the results model, which leaves the pointer
        // dangling.
        const std::optional<FindResult> kept = shown ? std::optional(*shown) : std::nullopt;
        // This is -1 when no use is current, and the range check below skips it.
        const int useRow = lstUses_->currentIndex().row();
        index_ = CrossReferenceIndex::build(context_.session);
        // Cleared so the activation that follows a refresh does not rebuild again.
        stale_ = false;
        search();
        if (!kept)
            return;
        const std::vector<FindResult>& found = results_->results();
        // The result is matched by kind and number, not by position, because the results can
        // differ after a save. chooseResult refills the uses through currentChanged before the use
        // row is restored.
        for (int i = 0; i < int(found.size()); ++i) {
            if (found[i].kind == kept->kind && found[i].index == kept->index)
                chooseResult(i);
        }
        // The use row is restored by position and skipped when the new list is shorter.
        if (useRow >= 0 && useRow < uses_->useCount())
            lstUses_->setCurrentIndex(uses_->index(useRow));
    });
}

bool form_Find::event(QEvent* event)
{
    // Deactivation only marks the index stale. The rebuild waits for the next activation, so saves
    // made in other windows show up on return.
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
            const std::vector<FindResult>& found = results_->results();
            const FindResult* shown = currentResult();
            // The pointer difference gives the flat position because resultAt points into the
            // vector that results() returns. A heading or no current row gives -1, so Down then
            // picks result 0.
            const int current = shown ? int(shown - found.data()) : -1;
            const int next = key == Qt::Key_Down ? current + 1 : current - 1;
            if (next >= 0 && next < int(found.size()))
                chooseResult(next);
            // The key is consumed even at either end, so Up and Down never move the text cursor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void form_Find::search()
{
    results_->setResults(findRecords(txtFind_->text(), *index_));
    // A model reset loses the expanded state, so each heading is spanned and expanded again.
    for (int heading = 0; heading < results_->rowCount(); ++heading) {
        treeResults_->setFirstColumnSpanned(heading, {}, true);
        treeResults_->expand(results_->index(heading, 0));
    }
    // With no results, showUses finds no current row and empties the list. Otherwise
    // chooseResult(0) changes the current index from invalid and fires showUses.
    if (results_->results().empty())
        showUses();
    else
        chooseResult(0);

    QStringList status;
    // The count appears only for non-blank text; tables left out are listed every time, one per
    // line.
    if (!txtFind_->text().trimmed().isEmpty())
        status << QStringLiteral("%1 found").arg(results_->results().size());
    for (const QString& problem : index_->problems())
        status << QStringLiteral("Left out: ") + problem;
    lblStatus_->setText(status.join(QLatin1Char('\n')));
}

const FindResult* form_Find::currentResult() const
{
    return results_->resultAt(treeResults_->currentIndex());
}

void form_Find::chooseResult(int result)
{
    treeResults_->setCurrentIndex(results_->indexOfResult(result));
}

void form_Find::showUses()
{
    const FindResult* result = currentResult();
    if (!result) {
        uses_->setUses({});
        return;
    }
    // Kinds outside usesAreListed pass empty text, so an empty uses list shows no line at all.
    uses_->setUses(index_->usesOf(result->kind, result->index),
                   usesAreListed(result->kind) ? QStringLiteral("Not used anywhere") : QString());
}

void form_Find::openResult()
{
    const FindResult* result = currentResult();
    // A target of kind None, such as an ability no job learns, opens nothing.
    if (result && result->target.kind != RecordKind::None)
        Q_EMIT openRecord(result->target);
}

void form_Find::openUse(const QModelIndex& use)
{
    if (const RecordUse* found = uses_->useAt(use))
        Q_EMIT openRecord(found->where);
}

} // namespace vantor
