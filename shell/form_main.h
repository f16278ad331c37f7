#pragma once

#include "core/editor_context.h"
#include "widgets/window_registry.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;

namespace vantor {

struct WriteRequest;

// The hub: opens a ROM image, shows its internal name and checksum, opens one editor at a
// time (hiding itself until that editor is closed), and holds what concerns the whole image:
// undo and redo of saves, the edit history, the checksum, patches and the settings.
class form_Main : public QMainWindow {
    Q_OBJECT

public:
    form_Main(EditorContext& context, const WindowRegistry& windows, QWidget* parent = nullptr);

    // The open-ROM flow without the dialog; false (and a message) when the file cannot be read
    // or the user chose not to open a file of an unexpected size.
    bool openRom(const QString& path);
    // The editor or About box now open, if any.
    QWidget* openWindow() const { return openWindow_; }
    // Opens the editor of a menu entry ("menu_Enemy") as the menu does; the window, or null.
    QWidget* openEditor(const QString& menuObjectName);

protected:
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
    void load();
    void showChild(QWidget* window, bool editor);
    void updateMenus();
    void updateTitle();
    void updateImageState();  // checksum line, undo and redo entries
    void fillRecentMenu();
    void openRecent(const QString& path);
    void offerRecovery();

    void writeHistoryCommand(const std::function<WriteRequest()>& request, const QString& notice);
    void undo();
    void redo();
    void showHistory();
    void showFind();
    void showCompare();
    void fixChecksum();
    void createPatch();
    void applyPatch();
    void exportProject();
    void importProject();
    void setWritePolicy();

    EditorContext& context_;
    const WindowRegistry& windows_;
    QLabel* lblROM_ = nullptr;
    QLabel* lblChecksum_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* menuView_ = nullptr;
    QMenu* menuRecent_ = nullptr;
    QAction* menuUndo_ = nullptr;
    QAction* menuRedo_ = nullptr;
    QAction* menuFixChecksum_ = nullptr;
    QAction* menuKeepHistory_ = nullptr;
    QAction* menuKeepChecksum_ = nullptr;
    QList<QAction*> editorEntries_;
    QList<QAction*> imageEntries_;  // File entries that need an open image
    QPointer<QWidget> openWindow_;
};

} // namespace vantor
