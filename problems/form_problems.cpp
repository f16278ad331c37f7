/*
 * A top-level window that lists what checkImage finds in the open session and keeps the list
 * current. refresh() runs the check, updates the count label and loads the model, keeping the
 * selected row. Each ImageEvents::written signal triggers another refresh. Enter or a double-click
 * emits openPlace with the problem's target, menu and control, and other code acts on it.
 */
#include "problems/form_problems.h"

#include "core/command.h"
#include "problems/problem_check.h"
#include "problems/problems_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantor {

form_Problems::form_Problems(EditorContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("form_Problems"));
    setWindowTitle(QStringLiteral("Problems"));

    lblCount_ = new QLabel;
    lblCount_->setObjectName(QStringLiteral("lblCount"));

    problems_ = new ProblemsModel(this);
    treeProblems_ = new QTreeView;
    treeProblems_->setObjectName(QStringLiteral("treeProblems"));
    treeProblems_->setToolTip(QStringLiteral("Enter or a double-click opens the record with the field"));
    treeProblems_->setModel(problems_);
    treeProblems_->setRootIsDecorated(false);
    treeProblems_->setUniformRowHeights(true);
    treeProblems_->setAlternatingRowColors(true);
    // Rows cannot be edited, so a double-click reaches open() instead of starting an editor.
    treeProblems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter lets Enter and Return be handled in eventFilter before the view processes them.
    treeProblems_->installEventFilter(this);
    connect(treeProblems_, &QTreeView::doubleClicked, this, &form_Problems::open);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCount_);
    layout->addWidget(treeProblems_, 1);
    resize(900, 480);

    refresh();
    const QFontMetrics metrics = fontMetrics();
    // Padded text widths for the first four columns, one sample string each.
    const int widths[] = {metrics.horizontalAdvance(QStringLiteral("Warning")) + 40,
                          metrics.horizontalAdvance(QStringLiteral("Encounter groups")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Monster 300 Brackenford (20)")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Encounter Formation #2")) + 16};
    for (int column = 0; column < 4; ++column)
        treeProblems_->setColumnWidth(column, widths[column]);

    // Every write, by any window or undo, may add or clear a problem.
    connect(context_.events.get(), &ImageEvents::written, this, [this] {
        // The refresh runs inside runCommand with the context's dialogs instead of being called
        // directly.
        runCommand(context_.dialogs, this, [this] { refresh(); });
    });
}

void form_Problems::refresh()
{
    // The row is saved before the model is replaced, then clamped to the new row count. Row 7 with
    // 5 problems left becomes row 4, and no selection (-1) becomes row 0.
    const int row = treeProblems_->currentIndex().row();
    std::vector<Problem> problems = checkImage(context_.session);
    lblCount_->setText(problemCountText(problems));
    problems_->setProblems(std::move(problems));
    // An empty list leaves no current index.
    if (problems_->rowCount() > 0)
        treeProblems_->setCurrentIndex(problems_->index(qBound(0, row, problems_->rowCount() - 1), 0));
}

bool form_Problems::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == treeProblems_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open(treeProblems_->currentIndex());
            // Returning true consumes the key, so the view does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void form_Problems::open(const QModelIndex& index)
{
    // Enter with no current row gives an invalid index and does nothing.
    if (!index.isValid())
        return;
    const Problem& problem = problems_->problems()[index.row()];
    // A problem with neither a target kind nor a menu has no editor to show, so nothing is
    // emitted.
    if (problem.target.kind != RecordKind::None || !problem.menu.isEmpty())
        Q_EMIT openPlace(problem.target, problem.menu, problem.control);
}

} // namespace vantor
