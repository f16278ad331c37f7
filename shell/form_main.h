#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"
#include "shell/open_windows.h"
#include "widgets/window_registry.h"

#include <QMainWindow>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace vantor {

struct WriteRequest;

// The hub: opens a ROM image, shows its internal name and checksum, opens the editors beside
// itself (each once, listed in its Window menu), and holds what concerns the whole image:
// undo and redo of saves, the edit history, the checksum, patches and the settings.
class form_Main : public QMainWindow {
    Q_OBJECT

public:
    form_Main(EditorContext& context, const WindowRegistry& windows, QWidget* parent = nullptr);

    // The open-ROM flow without the dialog; false (and a message) when the file cannot be read
    // or the user chose not to open a file of an unexpected size.
    bool openRom(const QString& path);
    // The window opened or raised last that is still open, if any.
    QWidget* openWindow() const;
    // Opens the editor of a menu entry ("menu_Enemy") as the menu does, or raises it when it
    // is open; the window, or null.
    QWidget* openEditor(const QString& menuObjectName);
    // The editors, viewers and tool windows open beside this one.
    OpenWindows& openWindows() { return *openWindows_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildOptionsMenu();
    QAction* addEntry(QMenu* menu, const QString& caption, const QString& objectName,
                      const QKeySequence& shortcut = {});
    // The registry's editors listed in `menu`, in the registry's order.
    void addEditorEntries(QMenu* menu, WindowMenu which);
    void load();
    void showChild(const QString& key, QWidget* window, bool editor);
    bool raiseOpen(const QString& key);
    void openFoundRecord(QWidget* find, const RecordRef& record);
    void updateMenus();
    void updateTitle();
    void updateImageState();  // checksum line, undo and redo entries
    void fillRecentMenu();
    void openRecent(const QString& path);
    void offerRecovery();

    // `done` starts what the status bars say after the write: "Undid" gives "Undid: Enemy 12 Drip Bat (2 bytes)".
    void writeHistoryCommand(const std::function<WriteRequest()>& request, const QString& notice, const QString& done);
    void showStatus(const QString& text);
    void giveEditMenu(QWidget* window);
    void undo();
    void redo();
    void showHistory();
    void showFind();
    void showProblems();
    void runInEmulator();
    void showCompare();
    void fixChecksum();
    void createPatch();
    void applyPatch();
    void exportProject();
    void importProject();
    void setWritePolicy();
    // Before the history is switched off: says what that means for the entries it holds.
    bool confirmHistoryOff();

    EditorContext& context_;
    const WindowRegistry& windows_;
    QLabel* lblROM_ = nullptr;
    QLabel* lblChecksum_ = nullptr;
    QLabel* lblProblems_ = nullptr;  // "Problems: 3 errors, 5 warnings"
    QMenu* menuEdit_ = nullptr;
    QMenu* menuView_ = nullptr;
    QMenu* menuRecent_ = nullptr;
    QAction* menuUndo_ = nullptr;
    QAction* menuRedo_ = nullptr;
    QAction* menuHistory_ = nullptr;
    QAction* menuFixChecksum_ = nullptr;
    QAction* menuRunEmulator_ = nullptr;
    QAction* menuKeepHistory_ = nullptr;
    QAction* menuKeepChecksum_ = nullptr;
    std::vector<std::pair<QAction*, const WindowEntry*>> editorEntries_;
    QList<QAction*> imageEntries_;  // File entries that need an open image
    OpenWindows* openWindows_ = nullptr;
};

} // namespace vantor
