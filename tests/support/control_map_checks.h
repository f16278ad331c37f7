#pragma once

#include "support/test_rom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QStringList>
#include <map>

namespace vantor::test {

// Bytes of the image by ROM offset.
using ImageBytes = std::map<qint64, quint8>;

// One control and the bits of the image it stands for: `width` bytes from `offset`, low byte
// first, masked. A text box shows the value in decimal, a selector as its index, a check box
// whether any of its bits is set, an option button whether the value equals `option`.
struct MappedControl {
    QString name;
    qint64 offset = 0;
    int width = 1;
    quint32 mask = 0xFFFFFFFF;
    int option = -1;
};
using ControlMap = QList<MappedControl>;

inline void putBytes(TestRom& rom, const ImageBytes& bytes)
{
    for (const auto& [offset, value] : bytes)
        rom.setByte(offset, value);
}

inline quint32 mappedValue(const MappedControl& control, const ImageBytes& bytes)
{
    quint32 value = 0;
    for (int i = 0; i < control.width; ++i)
        value |= quint32(bytes.at(control.offset + i)) << (8 * i);
    return value & control.mask;
}

// Every control that does not show its own field, as "txtCurMP(0) shows 10, its field holds 12".
inline QStringList misshownControls(const QObject& window, const ControlMap& map, const ImageBytes& bytes)
{
    QStringList wrong;
    for (const MappedControl& c : map) {
        QObject* control = window.findChild<QObject*>(c.name);
        const quint32 value = mappedValue(c, bytes);
        QString shown;
        QString held = QString::number(value);
        if (auto* option = qobject_cast<QRadioButton*>(control)) {
            shown = QString::number(option->isChecked());
            held = QString::number(int(value) == c.option);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            shown = QString::number(check->isChecked());
            held = QString::number(value != 0);
        } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
            shown = QString::number(selector->currentIndex());
        } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
            shown = text->text();
        } else {
            wrong << c.name + QStringLiteral(" is missing");
            continue;
        }
        if (shown != held)
            wrong << QStringLiteral("%1 shows %2, its field holds %3").arg(c.name, shown, held);
    }
    return wrong;
}

// Makes every enabled control of the map show its field as `bytes` hold it, as a person
// would: a selector by a pick, a check box or option button by a click, a text box by text.
inline void showInControls(const QObject& window, const ControlMap& map, const ImageBytes& bytes)
{
    for (const MappedControl& c : map) {
        QWidget* control = window.findChild<QWidget*>(c.name);
        if (!control)
            qFatal("no control %s", qPrintable(c.name));
        if (!control->isEnabled())
            continue;
        const quint32 value = mappedValue(c, bytes);
        if (auto* option = qobject_cast<QRadioButton*>(control)) {
            if (int(value) == c.option && !option->isChecked())
                option->click();
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            if (check->isChecked() != (value != 0))
                check->click();
        } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
            selector->setCurrentIndex(int(value));
            Q_EMIT selector->activated(int(value));
        } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
            text->setText(QString::number(value));
        }
    }
}

// The named, enabled input controls of `window` that the map leaves out (`spared` aside):
// a control the table forgets is a control whose field nothing pins.
inline QStringList unmappedControls(const QObject& window, const ControlMap& map, const QStringList& spared)
{
    QStringList mapped = spared;
    for (const MappedControl& c : map)
        mapped << c.name;
    QStringList missing;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
        if (input && control->isEnabled() && !control->objectName().isEmpty()
            && !qobject_cast<QComboBox*>(control->parentWidget()) && !mapped.contains(control->objectName()))
            missing << control->objectName();
    }
    return missing;
}

// The offsets whose bytes differ between two fillings of the same offsets, with their new values.
inline ImageBytes changedBytes(const ImageBytes& before, const ImageBytes& after)
{
    ImageBytes changes;
    for (const auto& [offset, value] : after) {
        if (before.at(offset) != value)
            changes[offset] = value;
    }
    return changes;
}

} // namespace vantor::test
