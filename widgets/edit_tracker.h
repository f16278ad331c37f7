#pragma once

#include <QList>
#include <QObject>
#include <vector>

class QWidget;

namespace vantor {

// Notices what the user types, ticks and chooses in a window, so its title can show "[*]"
// while it holds edits that are not saved. A window with parts saved apart (the item tabs,
// the encounter views) gives each part an area of its own. Loads and saves made by the program
// are not edits: the window calls markClean after each.
class EditTracker : public QObject {
    Q_OBJECT

public:
    // Keeps window->isWindowModified() up to date; the window's title needs its "[*]".
    explicit EditTracker(QWidget* window);

    // Watches every text box, check box, option button, selector and table in `area`, except
    // `ignored` (record selectors, whose pick loads another record). Returns the area's number.
    int addArea(QWidget* area, const QList<QWidget*>& ignored = {});
    void markClean(int area);
    void markAllClean();
    void markModified(int area);
    bool isModified(int area) const { return modified_.at(size_t(area)); }
    bool isModified() const;

private:
    void update();

    QWidget* window_;
    std::vector<bool> modified_;
};

} // namespace vantor
