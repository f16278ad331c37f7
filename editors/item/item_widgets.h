#pragma once

#include <QCheckBox>
#include <QStringList>
#include <array>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantor {

// Building blocks shared by the item and magic windows.

// A frame of check boxes, one per name, laid out top to bottom in `columns` columns.
// An empty caption gives a box without text; `tooltips`, where given, say which bit it is.
QGroupBox* checkFrame(const QString& title, const QStringList& names, const QStringList& captions,
                      QList<QCheckBox*>& boxes, int columns = 1);

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent = nullptr);

// A decimal box the user types into, `digits` characters at most.
QLineEdit* numberBox(const QString& name, QWidget* parent = nullptr, int digits = 3);
// A display-only box (hexadecimal and derived values): disabled, never read back.
QLineEdit* displayBox(const QString& name, QWidget* parent = nullptr);
QComboBox* selector(const QString& name, QWidget* parent = nullptr);
// The picture box of a selector: framed, empty until something is shown.
QLabel* pictureBox(const QString& name, QWidget* parent = nullptr);
void showPicture(QLabel* box, const QImage& picture);

// A labelled row "label  decimal  hexadecimal" in a grid.
void addNumberRow(QGridLayout* grid, int row, const QString& label, QLineEdit* decimal, QLineEdit* hex);

// A value shown in its decimal box and, in upper-case hexadecimal, in its display box.
void showNumber(QLineEdit* decimal, QLineEdit* hex, int value);

template <std::size_t N>
void setChecked(const QList<QCheckBox*>& boxes, const std::array<bool, N>& values, int first = 0)
{
    for (std::size_t k = 0; k < N; ++k)
        boxes[first + int(k)]->setChecked(values[k]);
}

template <std::size_t N>
std::array<bool, N> checkedOf(const QList<QCheckBox*>& boxes, int first = 0)
{
    std::array<bool, N> values{};
    for (std::size_t k = 0; k < N; ++k)
        values[k] = boxes[first + int(k)]->isChecked();
    return values;
}

// "Name1".."Name8" and "Name(0)".."Name(7)", the two ways the windows name their boxes.
QStringList numberedNames(const QString& stem, int first, int count);
QStringList indexedNames(const QString& stem, int first, int count);

} // namespace vantor
