#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <map>

class QObject;

namespace vantor::test {

class TestRom;

// One control of an editor window and the stored bits it shows: a check box one bit, a
// number box or a selector a field of one byte or of a little-endian word (mask above 0xFF).
struct ControlField {
    QString control;        // object name
    qint64 offset = 0;      // ROM offset of the field's first byte
    quint32 mask = 0xFF;    // the field's bits
    int shownPlus = 0;      // what the box adds to the stored number ("# of hits" shows it + 1)
    quint32 shownMask = 0;  // the bits a number box shows, where it shows more than it saves
    int values = 0;         // how many values the control offers, where fewer than the mask holds
    int lowest = 0;         // the smallest value a new one may take
    QString frame;          // the caption of the frame that holds the control, where it says what it is
};
using ControlMap = QList<ControlField>;

// The test of one window's control map, on a record already shown whose bytes all differ:
// every control shows its own field; Save unchanged leaves the file as it was; every control
// set to a new value of its field, Save changes exactly the bytes of the table, each to what
// its controls now hold. Failures are recorded through QTest.
void checkControlMap(QObject& window, TestRom& rom, const ControlMap& map, const std::function<void()>& save);

void add(ControlMap& map, std::initializer_list<ControlField> fields);

// Bits 0..7 of the byte at `offset`, one check box each: `names`[k] for bit k.
void addFlagByte(ControlMap& map, qint64 offset, const QStringList& names, const QString& frame = {});

} // namespace vantor::test
