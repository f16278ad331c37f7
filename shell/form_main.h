#pragma once

#include "core/editor_context.h"
#include "widgets/window_registry.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;

namespace vantor {

// The hub: opens a ROM image, shows its internal name and opens one editor at a time,
// hiding itself until that editor is closed.
class form_Main : public QMainWindow {
    Q_OBJECT

public:
    form_Main(EditorContext& context, const WindowRegistry& windows, QWidget* parent = nullptr);

    // The open-ROM flow without the dialog; false (and a message) when the file cannot be read.
    bool openRom(const QString& path);
    // The editor or About box now open, if any.
    QWidget* openWindow() const { return openWindow_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenus();
    QAction* addEntry(QMenu* menu, const QString& caption, const QString& objectName,
                      const QKeySequence& shortcut = {});
    void load();
    void openEditor(const QString& menuObjectName);
    void showChild(QWidget* window);
    void updateMenus();

    EditorContext& context_;
    const WindowRegistry& windows_;
    QLabel* lblROM_ = nullptr;
    QMenu* menuEdit_ = nullptr;
    QMenu* menuView_ = nullptr;
    QList<QAction*> editorEntries_;
    QPointer<QWidget> openWindow_;
};

} // namespace vantor
