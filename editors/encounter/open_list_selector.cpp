#include "editors/encounter/open_list_selector.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>

namespace vantor {

OpenListSelector::OpenListSelector(QWidget* parent) : QComboBox(parent), list_(new QListView(this))
{
    list_->setObjectName(QStringLiteral("list"));
    list_->setUniformItemSizes(true);  // 512 rows of the same height: no per-row measuring
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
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

QSize OpenListSelector::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(QStringLiteral("00000"))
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
