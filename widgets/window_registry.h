#pragma once

#include "core/editor_context.h"
#include "core/record_ref.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vantor {

// Builds an editor window for the open image; throws EditorError when the image cannot be
// shown. The main window owns what it gets: it deletes the window on close.
using WindowFactory = std::function<QWidget*(EditorContext&)>;

// The main window's menu that lists an editor.
enum class WindowMenu { Edit, View };

// One editor window as the main window offers it.
struct WindowEntry {
    QString objectName;               // of its menu entry ("menu_Enemy"), and the key of the open window
    QString caption;                  // of its menu entry ("Base Hp, Mp && Exp")
    WindowMenu menu = WindowMenu::Edit;
    QKeySequence shortcut;
    std::vector<RecordKind> records;  // the kinds of record Find and Problems open it on
    WindowFactory factory;            // empty until the editor registers itself
};

// Every editor window of the main window's Edit and View menus, in menu order, each with the
// factory its editor folder registers. An entry without a factory stays disabled.
class WindowRegistry {
public:
    WindowRegistry();

    // Throws std::invalid_argument for an object name no entry has: a window no menu lists
    // could never be opened.
    void add(const QString& menuObjectName, WindowFactory factory);
    // The factory of an entry, or null.
    const WindowFactory* find(const QString& menuObjectName) const;

    const std::vector<WindowEntry>& entries() const { return entries_; }
    const WindowEntry* entry(const QString& menuObjectName) const;
    // The entry whose window shows records of this kind, or null for a kind no window shows.
    const WindowEntry* entryForRecord(RecordKind kind) const;

private:
    std::vector<WindowEntry> entries_;
};

} // namespace vantor
