#pragma once

#include <QComboBox>

class QListView;

namespace vantor {

// A selector whose list is always open: a combo box (so the selector fills and the
// selection work as for any other box) drawn as the list of its entries. A pick in the
// list selects the entry and emits activated(), as a pick from a drop-down does.
class OpenListSelector : public QComboBox {
    Q_OBJECT

public:
    explicit OpenListSelector(QWidget* parent = nullptr);

    // Shows the box's entries; call it after every fill (a fill replaces the model).
    void showEntries();
    QListView* list() const { return list_; }
    // How many digits wide the list is (5 unless set): entries with names need more.
    void setWidthInCharacters(int characters) { widthCharacters_ = characters; updateGeometry(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override {}

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followSelection(int index);
    void resyncList();

    QListView* list_;
    int widthCharacters_ = 5;
};

} // namespace vantor
