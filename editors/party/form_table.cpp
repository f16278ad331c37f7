/*
 * Shows the level table in a grid with one row per level and columns for level, Hp, Mp and Exp,
 * and writes it back on save. The constructor reads the table through a session that records what
 * it read into loaded_, builds the menus and grid, fills the grid, and only then sets up the edit
 * tracker over the whole window. The grid itself never starts an edit: the event filter, a
 * double-click and startEditing open the delegate's editor. tableFromGrid turns the cells back
 * into a LevelTable for saveTable, and reportRows turns them into report rows for dump. A write to
 * the file from any other source refills the grid.
 */
#include "editors/party/form_table.h"

#include "core/command.h"
#include "core/conversions.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "editors/party/level_cell_delegate.h"
#include "tables/party/level_report.h"
#include "tables/party/level_table.h"
#include "widgets/edit_tracker.h"
#include "widgets/tab_order.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>

namespace vantor {

namespace {

// Grid columns; data row r (1..99) is table row r - 1, the header row is the Qt header.
enum Column { LevelColumn = 0, HpColumn = 1, MpColumn = 2, ExpColumn = 3, ColumnCount = 4 };

// row is zero-based, so row 0 and "Hp" give "Row 1, Hp", the name errors use for that cell.
QString cellField(int row, const char* column)
{
    return QStringLiteral("Row %1, %2").arg(row + 1).arg(QLatin1String(column));
}

} // namespace

form_Table::form_Table(EditorContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    // The capturing session exists only inside the lambda for the read, and it leaves in loaded_
    // the bytes the save later compares with the file.
    const LevelTable table = [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return readLevelTable(reading);
    }();

    setObjectName(QStringLiteral("form_Table"));
    setWindowTitle(QStringLiteral("Hp, Mp & Exp Table"));
    buildMenus();
    buildGrid();
    showTable(table);
    // A cell the user commits marks the grid; the loads below and each save clean it.
    tracker_ = new EditTracker(this, context_.dialogs);
    gridArea_ = tracker_->addArea(this);  // the grid is all there is; an area watches its children
    tracker_->describeArea(gridArea_, [] { return QStringLiteral("the level table"); }, [this] { return saveTable(); });
    // An editor still open when the tracker is about to ask is committed first, so text the user
    // typed but has not confirmed counts as an edit.
    tracker_->commitBeforeAsking([this] { delegate_->commitOpenEditor(); });

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source == this)
            return;
        runCommand(context_.dialogs, this, [&] {
            tracker_->reloadKeepingEdits(gridArea_, [&] {
                const RomSession reading = context_.session.capturing(loaded_);
                showTable(readLevelTable(reading));
                tracker_->markClean(gridArea_);
            });
        });
    });
    setReadingTabOrder(centralWidget());
}

void form_Table::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("menu_Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &form_Table::save);
    QAction* dump = file->addAction(QStringLiteral("Dum&p"));
    dump->setObjectName(QStringLiteral("menu_Print"));
    dump->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(dump, &QAction::triggered, this, &form_Table::dump);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* notes = help->addAction(QStringLiteral("&Notes"));
    notes->setObjectName(QStringLiteral("menu_Notes"));
    connect(notes, &QAction::triggered, this, &form_Table::notes);
}

void form_Table::buildGrid()
{
    // The grid has one row per level and every item is created here, so item() never returns null
    // in the rest of the code.
    grid_ = new QTableWidget(levelCount, ColumnCount, this);
    grid_->setObjectName(QStringLiteral("Table"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Level"), QStringLiteral("Hp"), QStringLiteral("Mp"),
                                      QStringLiteral("Exp")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Edits start only as this window decides (typed key, double-click).
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    delegate_ = new LevelCellDelegate(grid_);
    grid_->setItemDelegate(delegate_);

    // Rows are the font height plus 8 pixels, and the number columns are as wide as ten digits.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    const int digitWidth = grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000"));
    // The level column is as wide as its header word plus 24 pixels.
    grid_->setColumnWidth(LevelColumn, grid_->fontMetrics().horizontalAdvance(QStringLiteral("Level")) + 24);
    for (int column = HpColumn; column < ColumnCount; ++column)
        grid_->setColumnWidth(column, digitWidth);

    // The level column is a fixed header: it can be neither edited nor made current.
    const QBrush headerBackground = grid_->palette().button();
    const QBrush headerText = grid_->palette().buttonText();
    for (int row = 0; row < levelCount; ++row) {
        auto* level = new QTableWidgetItem(QString::number(row + 1));
        level->setFlags(Qt::NoItemFlags);
        level->setBackground(headerBackground);
        level->setForeground(headerText);
        level->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, LevelColumn, level);
        for (int column = HpColumn; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, column, cell);
        }
    }
    // A click or an arrow key that lands on the level column moves the current cell to Hp on the
    // same row. A row of -1 means there is no current cell, and it is left alone.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column == LevelColumn)
            grid_->setCurrentCell(row, HpColumn);
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        // Space is at most 32, so the editor opens holding the cell's own text.
        if (column != LevelColumn)
            startEditing(' ');
    });
    // Edit triggers are off, so typed keys reach startEditing only through this filter.
    grid_->installEventFilter(this);
    grid_->setCurrentCell(0, HpColumn);

    // The minimum width adds both frame edges, a vertical scroll bar and the column widths set
    // above. It is summed before the number columns stretch, while those widths are still fixed.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < ColumnCount; ++column)
        width += grid_->columnWidth(column);
    grid_->setMinimumWidth(width);
    // The widths above are the least each column gets; a wider window goes to the numbers.
    for (int column = HpColumn; column < ColumnCount; ++column)
        grid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    // The grid is always tall enough for its header and 20 rows.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() + 20 * grid_->rowHeight(0));
    setCentralWidget(grid_);
}

// Only the Hp, Mp and Exp cells are set; the level cells keep the numbers buildGrid gave them.
void form_Table::showTable(const LevelTable& table)
{
    for (int row = 0; row < levelCount; ++row) {
        grid_->item(row, ExpColumn)->setText(QString::number(table.experience[row]));
        grid_->item(row, HpColumn)->setText(QString::number(table.baseHp[row]));
        grid_->item(row, MpColumn)->setText(QString::number(table.baseMp[row]));
    }
}

bool form_Table::eventFilter(QObject* object, QEvent* event)
{
    // Keys are handled here only on the grid and only while no editor is open; everything else
    // goes to the base class.
    if (object != grid_ || event->type() != QEvent::KeyPress || delegate_->openEditor())
        return QMainWindow::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool commandKey = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Returning false lets the grid act on the key itself: arrows (no text), shortcuts such as
    // Ctrl+S, and Tab, which moves focus because tab-key navigation is off.
    if (text.isEmpty() || commandKey || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const QChar typed = text.at(0);
    // A printable key starts the edit with itself; space, Enter, Backspace and the other
    // control codes start it with the cell's text. Delete and its kind start nothing.
    if (typed.unicode() >= 32 && !typed.isPrint())
        return false;
    // Returning true consumes the key, so the grid does not also act on it. For example, typing 7
    // opens the editor holding "7".
    startEditing(typed.unicode());
    return true;
}

// A key above 32 becomes the editor's starting text. 32 and below give empty start text, which
// leaves the cell's text in the editor. The start text is cleared again right after edit() so that
// it applies to this opening only.
void form_Table::startEditing(int key)
{
    runCommand(context_.dialogs, this, [&] {
        const QModelIndex current = grid_->currentIndex();
        // Nothing opens without a current cell or on the level column.
        if (!current.isValid() || current.column() == LevelColumn)
            return;
        delegate_->setStartText(key > 32 ? QString(QChar(key)) : QString());
        grid_->edit(current);
        delegate_->setStartText(QString());
        // The view selects the editor's whole text; the caret belongs after it instead.
        if (QLineEdit* editor = delegate_->openEditor()) {
            editor->deselect();
            editor->end(false);
        }
    });
}

QString form_Table::cellText(int row, int column) const
{
    return grid_->item(row, column)->text();
}

LevelTable form_Table::tableFromGrid() const
{
    // Converted in write order, so the first bad cell of the save is the one named.
    const auto cell = [this](int row, int column, const RecordLayout<LevelRecord>& layout, const char* name) {
        // Each cell's upper bound is the maximum of the first field in its layout, and a failure
        // is reported under the cell's name, such as "Row 5, Exp".
        return fieldFromText(cellText(row, column), int(layout.front().maximum), cellField(row, name));
    };
    LevelTable table;
    for (int row = 0; row < levelCount; ++row)
        table.experience[row] = cell(row, ExpColumn, levelExperienceLayout(), "Exp");
    for (int row = 0; row < levelCount; ++row)
        table.baseHp[row] = cell(row, HpColumn, levelBaseHpLayout(), "Hp");
    for (int row = 0; row < levelCount; ++row)
        table.baseMp[row] = cell(row, MpColumn, levelBaseMpLayout(), "Mp");
    return table;
}

QList<LevelReportRow> form_Table::reportRows() const
{
    QList<LevelReportRow> rows;
    rows.reserve(levelCount);
    for (int row = 0; row < levelCount; ++row) {
        // The level column is read as a number too, and every row gives its values in the order
        // Level, Hp, Mp, Exp.
        rows.append({wholeNumberFromText(cellText(row, LevelColumn), cellField(row, "Level")),
                     wholeNumberFromText(cellText(row, HpColumn), cellField(row, "Hp")),
                     wholeNumberFromText(cellText(row, MpColumn), cellField(row, "Mp")),
                     wholeNumberFromText(cellText(row, ExpColumn), cellField(row, "Exp"))});
    }
    return rows;
}

// Used by the Save menu and by the tracker when it asks to save. The grid is marked clean only
// after saveShownRecord succeeds. On false the marks stay, which lets the caller treat the save as
// not done.
bool form_Table::saveTable()
{
    delegate_->commitOpenEditor();  // a shortcut leaves the editor open: its text counts
    WriteBatch batch;
    encodeLevelTable(tableFromGrid(), batch);
    // The batch is written with loaded_, the bytes the last load read, for the comparison with the
    // file.
    if (!saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Level table")))
        return false;
    tracker_->markClean(gridArea_);
    return true;
}

void form_Table::save()
{
    runCommand(context_.dialogs, this, [&] {
        // The notice appears only when the save succeeded, not when it was declined.
        if (saveTable())
            showNotice(context_, this, QStringLiteral("The table has been saved"));
    });
}

void form_Table::dump()
{
    runCommand(context_.dialogs, this, [&] {
        // The report reads the cells, so an open editor is committed first to include its text.
        delegate_->commitOpenEditor();
        writeTextReport(context_, this, [&] { return levelReportLines(reportRows()); });
    });
}

void form_Table::notes()
{
    runCommand(context_.dialogs, this, [&] {
        const QStringList lines = {
            QStringLiteral("The Hp & Mp values on the list are BASE values."),
            QStringLiteral("If you want to calculate the ACTUAL values then:"),
            QString(),
            QStringLiteral("HP = (Base HP * (Vitality+32)) / 32"),
            QStringLiteral("MP = (Base MP * (Magic Power+32)) / 32"),
            QString(),
            QStringLiteral("Bonuses to Vitality or Magic Power due to equipment are not added."),
        };
        // The lines are joined with CR LF, and the empty strings become blank lines in the notice.
        showNotice(context_, this, lines.join(QStringLiteral("\r\n")));
    });
}

} // namespace vantor
