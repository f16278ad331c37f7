#pragma once

#include "core/editor_context.h"
#include "history/edit_history.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vantor {

class HistoryEntriesModel;
class HistoryBytesModel;
class FieldMap;

// "History": every entry of the image's edit history, newest first, with the bytes of the one
// selected and "Revert to before this entry". It reads the history afresh after every write.
class form_History : public QWidget {
    Q_OBJECT

public:
    explicit form_History(EditorContext& context, QWidget* parent = nullptr);
    ~form_History() override;

    // Reads the history file again and shows it, keeping the selected entry where it can.
    void reload();
    // The entry number selected, 0 when none.
    int selectedEntry() const;
    void selectEntry(int number);

Q_SIGNALS:
    // The user asked to put back what the image held before entry `number`.
    void revertRequested(int number);

private:
    void showSelected();
    // Names what a revert to before `number` takes back and asks; false when it should not go ahead.
    bool confirmRevert(int number);

    EditorContext& context_;
    EditHistory history_;
    HistoryEntriesModel* entries_;
    HistoryBytesModel* bytes_;
    QTableView* tableEntries_;
    QTableView* tableBytes_;
    QPlainTextEdit* txtChanges_;         // the selected entry's changes by name; the bytes a tab away
    std::unique_ptr<FieldMap> fieldMap_;  // of the image as read at the last reload
    QLabel* lblProblems_;
    QLabel* lblSelected_;
    QPushButton* cmdRevert_;
};

} // namespace vantor
