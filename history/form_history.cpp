/*
 * Shows an image's edit history in a window: a table of entries, newest first, and, for the
 * selected entry, its changes by field name, its bytes and a button that asks for a revert.
 * HistoryEntriesModel and HistoryBytesModel read straight from the EditHistory the form holds, so
 * the form must reset them whenever it replaces that history. reload does this, and it runs once
 * at construction and again on each write event. Moving the current row calls showSelected, which
 * points the bytes model at that entry and names its changes through the FieldMap read at the last
 * reload. The form never writes anything itself: a confirmed revert is only signalled through
 * revertRequested.
 */
#include "history/form_history.h"

#include "compare/change_list.h"
#include "compare/field_map.h"
#include "core/command.h"
#include "core/report.h"
#include "core/image_bytes.h"
#include "widgets/tab_order.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

} // namespace

// The entries, newest first. Only what is drawn is formatted, so a long history opens at once.
class HistoryEntriesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset makes the views drop what they cached; the form calls this after replacing the
    // history's contents, even when the pointer is the same.
    void setHistory(const EditHistory* history)
    {
        beginResetModel();
        history_ = history;
        endResetModel();
    }
    // Row 0 is the last entry and the last row is the first, so with 5 entries row 1 gives
    // entries()[3]. A row outside the table, including the -1 of an invalid index, gives null.
    const HistoryEntry* entryAt(int row) const
    {
        if (!history_ || row < 0 || row >= rowCount())
            return nullptr;
        return &history_->entries()[history_->entries().size() - 1 - size_t(row)];
    }
    // A linear search from the newest row; -1 when no entry has that number, which reload turns
    // into selecting the newest row.
    int rowOf(int number) const
    {
        for (int row = 0; row < rowCount(); ++row) {
            if (entryAt(row)->number == number)
                return row;
        }
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !history_ ? 0 : int(history_->entries().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    // The section is the column, 0 to 4, in the order data's switch serves them.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const titles[] = {"#", "Time", "What", "Bytes changed", "State"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(titles[section]);
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const HistoryEntry* entry = entryAt(index.row());
        if (!entry)
            return {};
        // The entry number and the byte count align right so their digits line up.
        if (role == Qt::TextAlignmentRole && (index.column() == 0 || index.column() == 3))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return entry->number;
        case 1:
            // The stored time is shown in the local zone, to the second.
            return entry->time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case 2:
            return entry->what;
        case 3:
            return changedByteCount(entry->bytes);
        // Column 4, the state, is worded by the history for the entry's number, so an undo or
        // revert shows here after the next reload.
        default:
            return history_->statusText(entry->number);
        }
    }

private:
    const EditHistory* history_ = nullptr;
};

// The bytes of one entry: ROM offset, old value, new value.
class HistoryBytesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Null empties the table; showSelected passes null when no row is current.
    void setEntry(const HistoryEntry* entry)
    {
        beginResetModel();
        entry_ = entry;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !entry_ ? 0 : int(entry_->bytes.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const titles[] = {"ROM offset", "Old", "New"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(titles[section]);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!entry_)
            return {};
        const HistoryByte& byte = entry_->bytes[size_t(index.row())];
        // Bytes the entry wrote over with their own value stay in the normal weight, so only real
        // changes stand out.
        if (role == Qt::FontRole && byte.oldValue != byte.newValue) {
            QFont changed;
            changed.setBold(true);  // what the write changed; the rest it wrote over with the same value
            return changed;
        }
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            // Offsets are padded to six hex digits and values to two, so each column keeps one
            // width.
            return QStringLiteral("0x") + paddedHex(byte.romOffset, 6);
        case 1:
            return paddedHex(byte.oldValue, 2);
        default:
            return paddedHex(byte.newValue, 2);
        }
    }

private:
    const HistoryEntry* entry_ = nullptr;
};

// Builds both tables over models the form owns, the detail tabs and the revert button, then wires
// the current row, the button and the image's write event, and ends with a reload so the window
// opens filled.
form_History::form_History(EditorContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("form_History"));
    setWindowTitle(QStringLiteral("History"));

    entries_ = new HistoryEntriesModel(this);
    bytes_ = new HistoryBytesModel(this);
    tableEntries_ = new QTableView;
    tableEntries_->setObjectName(QStringLiteral("tableEntries"));
    tableEntries_->setModel(entries_);
    tableEntries_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableEntries_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableEntries_->verticalHeader()->hide();
    // Every row gets one fixed height a little above a line of text, so no row has to be measured.
    tableEntries_->verticalHeader()->setDefaultSectionSize(tableEntries_->fontMetrics().height() + 6);
    // Widths from the longest text each column can hold: measuring every row of a long history
    // would take longer than reading it.
    const QFontMetrics metrics = tableEntries_->fontMetrics();
    const auto widthOf = [&](const QString& text) { return metrics.horizontalAdvance(text) + 16; };
    QHeaderView* header = tableEntries_->horizontalHeader();
    header->resizeSection(0, widthOf(QStringLiteral("000000")));
    header->resizeSection(1, widthOf(QStringLiteral("2026-12-13 00:00:00")));
    header->resizeSection(3, widthOf(QStringLiteral("Bytes changed")));
    // Sized for the status text "never applied"; column 2, the description, takes whatever width
    // is left.
    header->resizeSection(4, widthOf(QStringLiteral("never applied")));
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    tableEntries_->setWordWrap(false);
    tableBytes_ = new QTableView;
    tableBytes_->setObjectName(QStringLiteral("tableBytes"));
    tableBytes_->setModel(bytes_);
    tableBytes_->verticalHeader()->hide();
    tableBytes_->verticalHeader()->setDefaultSectionSize(tableBytes_->fontMetrics().height() + 6);
    tableBytes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableBytes_->horizontalHeader()->setStretchLastSection(true);

    lblProblems_ = new QLabel;
    lblProblems_->setObjectName(QStringLiteral("lblProblems"));
    lblProblems_->setWordWrap(true);
    // Plain text, so characters in a problem line that look like markup are shown as they are.
    lblProblems_->setTextFormat(Qt::PlainText);
    lblSelected_ = new QLabel;
    lblSelected_->setObjectName(QStringLiteral("lblSelected"));
    lblSelected_->setTextFormat(Qt::PlainText);
    cmdRevert_ = new QPushButton(QStringLiteral("Revert to before this entry"));
    cmdRevert_->setObjectName(QStringLiteral("cmdRevert"));
    cmdRevert_->setToolTip(QStringLiteral("Put back what every byte held before the selected entry; "
                                          "the revert is itself an entry and can be undone"));

    auto* bytesArea = new QWidget;
    auto* bytesLayout = new QVBoxLayout(bytesArea);
    bytesLayout->setContentsMargins(0, 0, 0, 0);
    bytesLayout->addWidget(lblSelected_);
    txtChanges_ = new QPlainTextEdit;
    txtChanges_->setObjectName(QStringLiteral("txtChanges"));
    txtChanges_->setReadOnly(true);
    txtChanges_->setTabChangesFocus(true);  // read-only: Tab moves on
    txtChanges_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* detail = new QTabWidget;
    detail->setObjectName(QStringLiteral("tabDetail"));
    detail->addTab(txtChanges_, QStringLiteral("Changes"));
    detail->addTab(tableBytes_, QStringLiteral("Bytes"));
    bytesLayout->addWidget(detail);
    bytesLayout->addWidget(cmdRevert_);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tableEntries_);
    splitter->addWidget(bytesArea);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // Starting widths of the two panes; later resizes are shared three to one by the stretch
    // factors.
    splitter->setSizes({620, 280});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProblems_);
    layout->addWidget(splitter, 1);
    resize(900, 480);

    // The current row drives the detail pane, so moving with the keyboard updates it as well as
    // clicking.
    connect(tableEntries_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &form_History::showSelected);
    // The selection is read at the click; number 0 means no row, and then nothing is asked or
    // signalled.
    connect(cmdRevert_, &QPushButton::clicked, this, [this] {
        if (const int number = selectedEntry(); number && confirmRevert(number))
            Q_EMIT revertRequested(number);
    });
    // Every write to the image re-reads the history, so undo, redo and reverts made elsewhere show
    // up here.
    connect(context_.events.get(), &ImageEvents::written, this, [this] { reload(); });
    reload();
    setReadingTabOrder(this);
}

form_History::~form_History() = default;

void form_History::reload()
{
    // The selected number is taken before the models are reset, because the reset loses the
    // current index.
    const int selected = selectedEntry();
    runCommand(context_.dialogs, this, [&] { history_ = EditHistory::read(context_.session); });
    // Cleared first, so that if the next command does not assign it, showSelected leaves the
    // Changes tab empty instead of naming fields from an image read earlier.
    fieldMap_.reset();
    runCommand(context_.dialogs, this, [&] {
        fieldMap_ = std::make_unique<FieldMap>(ImageBytes::read(context_.session).rom());
    });
    // The models point at history_, whose entries were just replaced; the reset makes them read
    // the new ones.
    entries_->setHistory(&history_);
    lblProblems_->setVisible(!history_.problems().isEmpty());
    lblProblems_->setText(QStringLiteral("Some of the history cannot be read; the rest is shown and the file is left "
                                         "as it is: ")
                          + history_.problemsSummary());
    // With nothing selected before, or with that entry no longer present, row 0, the newest, is
    // chosen.
    const int row = selected ? entries_->rowOf(selected) : 0;
    tableEntries_->selectRow(row >= 0 ? row : 0);
    // This also re-points the bytes model, which still held an entry of the replaced history.
    showSelected();
}

bool form_History::confirmRevert(int number)
{
    const std::vector<const HistoryEntry*> takenBack = history_.revertTakesBack(number);
    // An empty list means nothing from that entry on is in force, so the user is told and no
    // question is asked.
    if (takenBack.empty()) {
        context_.dialogs.notice(this, QStringLiteral("Entry %1 and the entries after it are not in force: there is "
                                                     "nothing to take back.")
                                          .arg(number));
        return false;
    }
    // At most 12 entries are named; with 15 taken back the list ends with "and 3 more".
    constexpr size_t shown = 12;
    QStringList names;
    for (size_t i = 0; i < takenBack.size() && i < shown; ++i)
        names << QStringLiteral("%1 %2").arg(takenBack[i]->number).arg(takenBack[i]->what);
    if (takenBack.size() > shown)
        names << QStringLiteral("and %1 more").arg(takenBack.size() - shown);
    // The answer is the result: true only when the user agrees.
    return context_.dialogs.question(this, QStringLiteral("Revert to before entry %1? This takes back %2 %3: %4.")
                                               .arg(number)
                                               .arg(takenBack.size())
                                               .arg(takenBack.size() == 1 ? QStringLiteral("entry")
                                                                          : QStringLiteral("entries"))
                                               .arg(names.join(QStringLiteral("; "))));
}

int form_History::selectedEntry() const
{
    // With no current row, currentIndex().row() is -1, which entryAt turns into null and this into
    // 0.
    const HistoryEntry* entry = entries_->entryAt(tableEntries_->currentIndex().row());
    return entry ? entry->number : 0;
}

void form_History::selectEntry(int number)
{
    tableEntries_->selectRow(entries_->rowOf(number));
}

void form_History::showSelected()
{
    const HistoryEntry* entry = entries_->entryAt(tableEntries_->currentIndex().row());
    bytes_->setEntry(entry);
    // Names need the FieldMap; without one the Changes tab stays empty while the Bytes tab still
    // lists the entry.
    txtChanges_->setPlainText(entry && fieldMap_ ? namedChanges(*fieldMap_, entry->bytes).join(QLatin1Char('\n')) : QString());
    // Revert is offered for any selected entry; whether anything is taken back is decided by
    // confirmRevert after the click.
    cmdRevert_->setEnabled(entry != nullptr);
    lblSelected_->setText(entry ? QStringLiteral("Entry %1: %2").arg(entry->number).arg(entry->what)
                                : QStringLiteral("The image has no edit history yet."));
}

} // namespace vantor
