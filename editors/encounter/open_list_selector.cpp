#include "editors/encounter/open_list_selector.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <functional>

namespace vantor {

namespace {

// A press or drag picks while the list is still in the middle of it: the list makes the row
// current, the pick runs, and only then does the list select the row under the pointer. A
// refused pick puts the box back in between, so the list shows the box's row again after.
class FollowingListView : public QListView {
public:
    FollowingListView(QWidget* parent, std::function<void()> resync)
        : QListView(parent), resync_(std::move(resync)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QListView::mousePressEvent(event);
        resync_();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QListView::mouseMoveEvent(event);
        resync_();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListView::mouseReleaseEvent(event);
        resync_();
    }

private:
    std::function<void()> resync_;
};

} // namespace

OpenListSelector::OpenListSelector(QWidget* parent)
    : QComboBox(parent), list_(new FollowingListView(this, [this] { resyncList(); }))
{
    list_->setObjectName(QStringLiteral("list"));
    list_->setUniformItemSizes(true);  // 512 rows of the same height: no per-row measuring
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries wider than the list end in "..." rather than scroll sideways under a narrow list.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    setFocusProxy(list_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);  // a drop-down's fixed height would cut the list
    connect(this, &QComboBox::currentIndexChanged, this, &OpenListSelector::followSelection);
}

void OpenListSelector::showEntries()
{
    if (list_->model() != model()) {
        list_->setModel(model());
        connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    const int row = current.isValid() ? current.row() : -1;
                    if (row < 0 || row == currentIndex())
                        return;  // the list only followed the box
                    setCurrentIndex(row);
                    Q_EMIT activated(row);
                });
    }
    followSelection(currentIndex());
}

void OpenListSelector::followSelection(int index)
{
    if (!list_->model())
        return;
    const QModelIndex row = list_->model()->index(index, 0);
    if (!row.isValid()) {
        list_->selectionModel()->clear();
        return;
    }
    list_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(row);
}

void OpenListSelector::resyncList()
{
    if (!list_->model())
        return;
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    const bool follows = currentIndex() < 0
        ? selected.isEmpty()
        : list_->currentIndex().row() == currentIndex() && selected.size() == 1
              && selected.first().row() == currentIndex();
    if (!follows)
        followSelection(currentIndex());
}

QSize OpenListSelector::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(QString(widthCharacters_, QLatin1Char('0')))
        + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() + 12;
    return {width, 12 * (metrics.height() + 2) + 2 * list_->frameWidth()};
}

QSize OpenListSelector::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {hint.width(), 4 * (fontMetrics().height() + 2)};
}

bool OpenListSelector::event(QEvent* event)
{
    // The list covers the box, so it carries the box's tooltip.
    if (event->type() == QEvent::ToolTipChange)
        list_->setToolTip(toolTip());
    return QComboBox::event(event);
}

void OpenListSelector::paintEvent(QPaintEvent*)
{
    // The list covers the whole box; the drop-down face is never drawn.
}

void OpenListSelector::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    list_->setGeometry(rect());
}

} // namespace vantor
