#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <map>

class QObject;

namespace vantor::test {

class TestRom;

// Bytes of the image by ROM offset.
using ByteMap = std::map<qint64, quint8>;

// One control of an editor window and the stored bits it shows: the bytes its mask covers from
// `offset`, low byte first. A check box stands for whether any of its bits is set, an option
// button for whether the field equals `option`, a selector for the field as its index, a text
// box for the field in decimal.
struct ControlField {
    QString control;        // object name
    qint64 offset = 0;      // ROM offset of the field's first byte
    quint32 mask = 0xFF;    // the field's bits; above 0xFF the field spans more bytes
    int shownPlus = 0;      // what the box adds to the stored number ("# of hits" shows it + 1)
    quint32 shownMask = 0;  // the bits a number box shows, where it shows more than it saves
    int values = 0;         // how many values the control offers, where fewer than the mask holds
    int lowest = 0;         // the smallest value a new one may take
    QString frame;          // the caption of the frame that holds the control, where it says what it is
    int option = -1;        // for an option button, the value it stands for
};
using ControlMap = QList<ControlField>;

void add(ControlMap& map, std::initializer_list<ControlField> fields);

// Bits 0..7 of the byte at `offset`, one check box each: `names`[k] for bit k.
void addFlagByte(ControlMap& map, qint64 offset, const QStringList& names, const QString& frame = {});

void putBytes(TestRom& rom, const ByteMap& bytes);

// Every control that does not show its own field as `bytes` hold it, or sits in another frame
// than its field names, as "txtCurMP(0) shows 10, its field holds 12".
QStringList misshownControls(const QObject& window, const ControlMap& map, const ByteMap& bytes);

// Makes every enabled control of the map show its field as `bytes` hold it, as a person
// would: a selector by a pick, a check box or option button by a click, a text box by text.
void showInControls(const QObject& window, const ControlMap& map, const ByteMap& bytes);

// The named, enabled input controls of `window` that the map leaves out (`spared` aside):
// a control the table forgets is a control whose field nothing pins.
QStringList unmappedControls(const QObject& window, const ControlMap& map, const QStringList& spared);

// The offsets whose bytes differ between two fillings of the same offsets, with their new values.
ByteMap changedBytes(const ByteMap& before, const ByteMap& after);

// The whole test of one window's control map, on a record already shown whose bytes all
// differ: every control shows its own field; Save unchanged leaves the file as it was; every
// control set to a new value of its field, Save changes exactly the bytes of the map, each to
// what its controls now hold. Failures are recorded through QTest.
void checkControlMap(QObject& window, TestRom& rom, const ControlMap& map, const std::function<void()>& save);

} // namespace vantor::test
