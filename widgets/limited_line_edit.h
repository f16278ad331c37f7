#pragma once

#include <QLineEdit>

namespace vantor {

// A text box whose maximum length limits what a person types or pastes, never what a load
// shows: a stored 65535 in a 4-character box shows as 65535 (setMaxLength would cut it).
// An edit is undone whole, and said so, when it makes the text longer than the limit and than
// it was: a paste that does not fit is refused, never cut to fit.
class LimitedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit LimitedLineEdit(int typingLimit, QWidget* parent = nullptr);
    int typingLimit() const { return limit_; }

Q_SIGNALS:
    // What was refused and why, also shown as the box's tooltip for a moment.
    void refused(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;  // middle-button paste

private:
    template <typename Edit>
    void limited(Edit edit);

    int limit_;
};

} // namespace vantor
