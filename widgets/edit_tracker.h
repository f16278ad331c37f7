#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;

namespace vantor {

class Dialogs;

// Knows whether a window holds edits that are not saved, so that its title shows "[*]" and
// nothing the user typed is thrown away without asking. "Changed" means the values shown differ
// from the values loaded: each load or save takes a picture of the watched controls
// (markClean), and every edit compares them with it, so typing the old value back is no change.
// A window with parts saved apart (the item tabs, the encounter views) gives each part an area
// of its own.
class EditTracker : public QObject {
    Q_OBJECT

public:
    // Keeps window->isWindowModified() up to date; the window's title needs its "[*]".
    // Closing the window asks about unsaved edits (Save, Discard, Cancel); Cancel, or a save
    // that is refused, keeps it open (the close event is ignored).
    EditTracker(QWidget* window, Dialogs& dialogs);

    // Watches every text box, check box, option button, selector and table in `area`, except
    // `ignored` (record selectors, whose pick loads another record). Returns the area's number.
    int addArea(QWidget* area, const QList<QWidget*>& ignored = {});
    // What the question calls the record an area shows ("Enemy 12 Drip Bat"), and the area's
    // own save, with its range checks: false (or an EditorError) when it did not write.
    void describeArea(int area, std::function<QString()> name, std::function<bool()> save);

    // Runs before every question: a window whose cells are edited in place commits the open
    // editor, so what is typed there counts.
    void commitBeforeAsking(std::function<void()> commit) { commit_ = std::move(commit); }

    void markClean(int area);
    void markAllClean();
    // Controls whose value counts but whose signals do not mean an edit (option buttons that
    // focus alone can check): the window calls recheck after its own handling of them.
    void compareAlso(int area, const QList<QWidget*>& widgets);
    // Shows a write made elsewhere without losing what was typed: runs `reload` (the window's
    // own load of the area, which calls markClean), then puts back every edit on a field the
    // write left alone. Where both changed a field to different values, one question names
    // them all ("Keep Mine" or "Take the File's"). Table cells count one by one. The area stays
    // marked while edits remain. A reload that throws before its markClean puts everything
    // back as it was shown.
    void reloadKeepingEdits(int area, const std::function<void()>& reload);
    static QString conflictQuestion(const QString& record, const QStringList& fields, const QStringList& there,
                                    const QStringList& here);

    // Compares the area with its values at the last load or save again.
    void recheck(int area);
    // An edit made through something the tracker cannot compare (a colour dialog).
    void markModified(int area);
    bool isModified(int area) const;
    bool isModified() const;

    // Asks about the given areas (all when empty) that hold changes: "Save the changes to
    // Enemy 12 Drip Bat?" with Save, Discard and Cancel, naming each changed area. True when
    // the window may go on: nothing changed, Discard, or every changed area saved.
    bool settle(QList<int> areas = {});
    // For a pick of entry `picked` in `selector` while the area shows entry `shown`: the
    // selector goes back to `shown` while the question is asked (so Save writes the record the
    // values belong to) and stays there on Cancel; true when the pick may go ahead, the
    // selector then on `picked`.
    bool settlePick(int area, QComboBox* selector, int shown, int picked);

    static QString question(const QStringList& names);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Area {
        QPointer<QWidget> root;
        QList<QPointer<QWidget>> watched;
        QStringList clean;  // what the watched controls showed at the last load or save
        bool forced = false;
        int cleanings = 0;  // tells a reload that reached its markClean from one that did not
        std::function<QString()> name;
        std::function<bool()> save;
    };

    QStringList shown(const Area& area) const;
    void merge(int area, const QStringList& base, const QStringList& ours);
    void update();

    QWidget* window_;
    Dialogs& dialogs_;
    std::function<void()> commit_;
    std::vector<Area> areas_;
    std::vector<bool> modified_;
};

} // namespace vantor
