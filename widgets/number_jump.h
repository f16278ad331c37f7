#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace vantor {

// "Go to" by number on a long selector: digits typed on the closed, focused box make a
// number, and the box lands on that entry with the handling of a user's pick (activated).
// Digits typed in quick succession add up ("1", "2" goes to 12); a number past the last
// entry starts again from the digit just typed. Letters keep jumping by first letter.
class NumberJump : public QObject {
    Q_OBJECT

public:
    // `firstNumber` is the number entry 0 stands for (armour entries start at item 128).
    // Adds a line saying so to the box's tooltip; the box owns the filter.
    static NumberJump* install(QComboBox* box, int firstNumber = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberJump(QComboBox* box, int firstNumber);
    void typeDigit(QChar digit);

    QComboBox* box_;
    int firstNumber_;
    QString typed_;
    QElapsedTimer sinceLastDigit_;
};

} // namespace vantor
