/*
 * Checks that an editor window's controls show, and save back, the bits a control map assigns
 * them. checkControlMap snapshots each field's one or two bytes from the file, compares every
 * control with that snapshot, saves once to show an unchanged save writes nothing, then moves each
 * control to a new value while mirroring the change into a copy of the snapshot, and saves again
 * expecting exactly the bytes that differ. The helpers work on a map from ROM offset to byte, so
 * fields that share a byte stack their bit changes in map order.
 */
#include "support/record_control_map.h"

#include "support/test_rom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <bit>

namespace vantor::test {

namespace {

int shiftOf(quint32 mask)
{
    // The lowest set bit of the mask is where the field's value starts: mask 0x30 gives a shift of
    // 4.
    return std::countr_zero(mask);
}

quint32 rawAt(const std::map<qint64, quint8>& bytes, const ControlField& field)
{
    // std::map::at throws for an offset the snapshot never recorded; a mask above 0xFF adds the
    // next byte as the high half, so bytes 0x34, 0x12 read as 0x1234.
    quint32 raw = bytes.at(field.offset);
    if (field.mask > 0xFF)
        raw |= quint32(bytes.at(field.offset + 1)) << 8;
    return raw;
}

void setRaw(std::map<qint64, quint8>& bytes, const ControlField& field, quint32 value)
{
    // Clears the field's bits and puts the shifted value in their place, keeping the other bits
    // for fields that share the byte; value bits beyond the mask are dropped.
    const quint32 raw = (rawAt(bytes, field) & ~field.mask) | ((value << shiftOf(field.mask)) & field.mask);
    bytes[field.offset] = quint8(raw);
    if (field.mask > 0xFF)
        bytes[field.offset + 1] = quint8(raw >> 8);
}

QString frameTitle(const QObject* control)
{
    // Walks every ancestor, not only the direct parent, so a control inside a plain container
    // within the group box still finds its caption; empty when there is none.
    for (const QObject* parent = control->parent(); parent; parent = parent->parent()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent))
            return frame->title();
    }
    return {};
}

// What the control shows, and the stored value it stands for, as text for one comparison.
QString shownMismatch(const QObject& window, const ControlField& field, const std::map<qint64, quint8>& bytes)
{
    QObject* control = window.findChild<QObject*>(field.control);
    if (!control)
        return field.control + QStringLiteral(": no such control");
    const quint32 raw = rawAt(bytes, field);
    const quint32 value = (raw & field.mask) >> shiftOf(field.mask);
    QString shown, expected;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        shown = box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        expected = value ? QStringLiteral("checked") : QStringLiteral("clear");
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // A number box may show more bits than the field saves, and shows the stored number plus
        // shownPlus, so a stored 2 with shownPlus 1 must read "3".
        const quint32 shownMask = field.shownMask ? field.shownMask : field.mask;
        shown = line->text();
        expected = QString::number(((raw & shownMask) >> shiftOf(shownMask)) + field.shownPlus);
    } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
        // The selector index is compared with the stored value directly, so entry k must stand for
        // value k.
        shown = QString::number(selector->currentIndex());
        expected = QString::number(value);
    } else {
        return field.control + QStringLiteral(": not a check box, text box or selector");
    }
    if (shown != expected)
        return QStringLiteral("%1 shows %2, its field holds %3").arg(field.control, shown, expected);
    // The frame is checked only for fields that name one, and only after the value matched.
    if (!field.frame.isNull() && frameTitle(control) != field.frame)
        return QStringLiteral("%1 is in the frame \"%2\", not \"%3\"").arg(field.control, frameTitle(control), field.frame);
    return {};
}

// Sets the control to another value of its field (step 1.. count - 1 above the old one, so
// neighbouring controls move by different amounts) and records it in `bytes`.
void setNewValue(QObject& window, const ControlField& field, int step, std::map<qint64, quint8>& bytes)
{
    QObject* control = window.findChild<QObject*>(field.control);
    const int count = field.values ? field.values : int(field.mask >> shiftOf(field.mask)) + 1;
    const int old = int((rawAt(bytes, field) & field.mask) >> shiftOf(field.mask));
    const int span = count - field.lowest;
    // Moves step % (span - 1) + 1 places above old, wrapping within lowest..count - 1: mask 0xFF,
    // lowest 0, old 10, step 3 gives 14; span must be at least 2.
    int value = field.lowest + (old - field.lowest + 1 + step % (span - 1)) % span;
    if (value == old)
        value = field.lowest + (value - field.lowest + 1) % span;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // click() toggles the box and emits its signals as a user's click does; the recorded value
        // is what the box then shows, whatever step chose.
        box->click();
        value = box->isChecked() ? 1 : 0;
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // The box gets the stored value plus shownPlus, the inverse of what shownMismatch expects
        // it to show.
        line->setText(QString::number(value + field.shownPlus));
    } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
        selector->setCurrentIndex(value);
        // setCurrentIndex never emits activated, which Qt emits only for a user's choice, so it is
        // emitted here for windows that act on it.
        Q_EMIT selector->activated(value);
    }
    // Recorded into `bytes` before the next field runs, so a later field sharing this byte starts
    // from the new bits.
    setRaw(bytes, field, quint32(value));
}

} // namespace

void checkControlMap(QObject& window, TestRom& rom, const ControlMap& map, const std::function<void()>& save)
{
    std::map<qint64, quint8> stored;
    for (const ControlField& field : map) {
        stored[field.offset] = rom.byteAt(field.offset);
        if (field.mask > 0xFF)
            stored[field.offset + 1] = rom.byteAt(field.offset + 1);
    }

    QStringList mismatches;
    for (const ControlField& field : map) {
        const QString mismatch = shownMismatch(window, field, stored);
        if (!mismatch.isEmpty())
            mismatches << mismatch;
    }
    // Mismatches are joined into one comparison so a failure lists every wrong control at once;
    // QCOMPARE returns from this function on failure, so later steps run only after earlier ones
    // pass.
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());

    // Whole-file bytes, header included, as changesSince expects.
    const QByteArray before = rom.bytes();
    save();
    QCOMPARE(rom.changesSince(before), (std::map<qint64, quint8>{}));

    std::map<qint64, quint8> expected = stored;
    for (int i = 0; i < map.size(); ++i)
        setNewValue(window, map[i], i, expected);
    std::map<qint64, quint8> changed;
    // Only offsets whose byte ends up different count, so bits changed and restored through a
    // shared byte drop out.
    for (const auto& [offset, value] : expected) {
        if (value != stored.at(offset))
            changed[offset] = value;
    }
    save();
    // Compared with the file before the first save, so a stray byte written by either save shows
    // up.
    QCOMPARE(rom.changesSince(before), changed);
}

void add(ControlMap& map, std::initializer_list<ControlField> fields)
{
    for (const ControlField& field : fields)
        map.append(field);
}

void addFlagByte(ControlMap& map, qint64 offset, const QStringList& names, const QString& frame)
{
    // Needs at least eight names; each bit gets a one-bit mask and defaults for everything else.
    for (int bit = 0; bit < 8; ++bit)
        map.append({names[bit], offset, 1u << bit, 0, 0, 0, 0, frame});
}

} // namespace vantor::test
