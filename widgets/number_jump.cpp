/*
 * A key filter on a combo box, or on its focus proxy, turns digit key presses into a running
 * number. install wires the filter up and adds a tooltip line; eventFilter decides which presses
 * it takes; typeDigit builds the number and selects the entry. The filter is a child of the box,
 * so it is deleted with the box.
 */
#include "widgets/number_jump.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace vantor {

NumberJump* NumberJump::install(QComboBox* box, int firstNumber)
{
    auto* jump = new NumberJump(box, firstNumber);
    // A box drawn by another widget (an always-open list) gets its keys through that widget.
    QWidget* keys = box->focusProxy() ? box->focusProxy() : box;
    keys->installEventFilter(jump);
    const QString hint = QStringLiteral("Type a number (%1 to %2) to go to it")
                             .arg(firstNumber)
                             .arg(firstNumber + box->count() - 1);
    box->setToolTip(box->toolTip().isEmpty() ? hint : box->toolTip() + QLatin1Char('\n') + hint);
    return jump;
}

NumberJump::NumberJump(QComboBox* box, int firstNumber) : QObject(box), box_(box), firstNumber_(firstNumber)
{
}

bool NumberJump::eventFilter(QObject* watched, QEvent* event)
{
    // An editable box keeps digits as text, and an open list handles its own keys.
    if (event->type() != QEvent::KeyPress || box_->isEditable() || box_->view()->isVisible())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad digits still count, but Ctrl, Alt or Shift leave the key to the box.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || key->text().size() != 1 || !key->text().at(0).isDigit())
        return QObject::eventFilter(watched, event);
    typeDigit(key->text().at(0));
    return true;
}

void NumberJump::typeDigit(QChar digit)
{
    // A digit continues the number only within the platform's keyboard input interval of the
    // previous digit.
    const bool goesOn = sinceLastDigit_.isValid()
                        && sinceLastDigit_.elapsed() < QApplication::keyboardInputInterval();
    sinceLastDigit_.start();
    const int last = firstNumber_ + box_->count() - 1;
    typed_ = goesOn ? typed_ + digit : QString(digit);
    // With firstNumber 0 and 20 entries the last is 19: typing 1 then 5 quickly gives 15, while 2
    // then 5 gives 25, past 19, so typed_ restarts as "5".
    if (typed_.toLongLong() > last)
        typed_ = QString(digit);
    const int entry = typed_.toInt() - firstNumber_;
    if (entry < 0 || entry >= box_->count())
        return;  // not there yet: an armour number needs its third digit
    box_->setCurrentIndex(entry);
    // Sent by hand because setCurrentIndex never sends activated, and the pick handlers listen
    // only to it.
    Q_EMIT box_->activated(entry);
}

} // namespace vantor
