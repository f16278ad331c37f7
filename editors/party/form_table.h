#pragma once

#include "core/editor_context.h"
#include "core/loaded_bytes.h"

#include <QMainWindow>

class QTableWidget;

namespace vantor {

class EditTracker;
class LevelCellDelegate;
struct LevelTable;
struct LevelReportRow;

// Experience, base HP and base MP of every level in one grid, edited in place and
// saved whole.
class form_Table : public QMainWindow {
    Q_OBJECT

public:
    explicit form_Table(EditorContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void buildMenus();
    void buildGrid();
    void showTable(const LevelTable& table);
    void startEditing(int key);
    QString cellText(int row, int column) const;
    LevelTable tableFromGrid() const;
    QList<LevelReportRow> reportRows() const;

    bool saveTable();  // false when the user chose not to overwrite another program's change
    void save();
    void dump();
    void notes();

    EditorContext& context_;
    LoadedBytes loaded_;  // what the loads read, for the save to compare with the file
    QTableWidget* grid_ = nullptr;
    LevelCellDelegate* delegate_ = nullptr;
    EditTracker* tracker_ = nullptr;
    int gridArea_ = 0;
};

} // namespace vantor
