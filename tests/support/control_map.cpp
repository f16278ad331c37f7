/*
 * Ties each editor control to the bits of the ROM it shows and checks them against each other. A
 * ControlField names a control, an offset and a mask, and the field is read from and written to a
 * ByteMap, low byte first, across as many bytes as the mask spans. mismatch compares one control
 * with its field, showInControls sets controls the way a user would, and newValue picks a
 * different value that the field can hold. checkControlMap runs them in order: it takes the stored
 * bytes, checks what each control shows, saves without changes to expect no write, then sets every
 * field to a new value through its control, saves, and compares the changed bytes with those
 * expected.
 */
#include "support/control_map.h"

#include "support/test_rom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <bit>

namespace vantor::test {

namespace {

int shiftOf(quint32 mask)
{
    // The shift is the number of low zero bits in the mask: 0x70 gives 4.
    return std::countr_zero(mask);
}

int widthOf(const ControlField& field)
{
    // The field covers its highest mask bit rounded up to whole bytes: 0xFF gives 1 byte, 0x1FF (9
    // bits) gives 2, 0xFFFFFF gives 3.
    return (std::bit_width(field.mask) + 7) / 8;
}

quint32 rawAt(const ByteMap& bytes, const ControlField& field)
{
    quint32 raw = 0;
    for (int i = 0; i < widthOf(field); ++i)
        raw |= quint32(bytes.at(field.offset + i)) << (8 * i);
    return raw;
}

quint32 valueAt(const ByteMap& bytes, const ControlField& field)
{
    // With raw 0xB7 and mask 0x70: 0xB7 & 0x70 is 0x30, shifted right by 4 gives 3.
    return (rawAt(bytes, field) & field.mask) >> shiftOf(field.mask);
}

void setValue(ByteMap& bytes, const ControlField& field, quint32 value)
{
    // Bits outside the mask are kept and value bits that do not fit the mask are dropped: raw
    // 0xB7, mask 0x70, value 5 gives 0x87 | 0x50 = 0xD7.
    const quint32 raw = (rawAt(bytes, field) & ~field.mask) | ((value << shiftOf(field.mask)) & field.mask);
    for (int i = 0; i < widthOf(field); ++i)
        bytes[field.offset + i] = quint8(raw >> (8 * i));
}

QString frameTitle(const QObject* control)
{
    // Returns the title of the nearest group box among the control's ancestors, or an empty text
    // if there is none.
    for (const QObject* parent = control->parent(); parent; parent = parent->parent()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent))
            return frame->title();
    }
    return {};
}

QString mismatch(const QObject& window, const ControlField& field, const ByteMap& bytes)
{
    QObject* control = window.findChild<QObject*>(field.control);
    if (!control)
        return field.control + QStringLiteral(" is missing");
    const quint32 value = valueAt(bytes, field);
    QString shown, held;
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
        shown = option->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
        held = int(value) == field.option ? QStringLiteral("chosen") : QStringLiteral("not chosen");
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        shown = box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        held = value ? QStringLiteral("checked") : QStringLiteral("clear");
    } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
        shown = QString::number(selector->currentIndex());
        held = QString::number(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // A number box may show more bits than it saves (shownMask) and add shownPlus to them: a
        // stored 3 with shownPlus 1 must show "4".
        const quint32 shownMask = field.shownMask ? field.shownMask : field.mask;
        shown = line->text();
        held = QString::number(((rawAt(bytes, field) & shownMask) >> shiftOf(shownMask)) + field.shownPlus);
    } else {
        return field.control + QStringLiteral(" is not a check box, option button, text box or selector");
    }
    if (shown != held)
        return QStringLiteral("%1 shows %2, its field holds %3").arg(field.control, shown, held);
    // The frame is checked only for fields that name one.
    if (!field.frame.isNull() && frameTitle(control) != field.frame)
        return QStringLiteral("%1 is in the frame \"%2\", not \"%3\"").arg(field.control, frameTitle(control), field.frame);
    return {};
}

// Another value of the field: step 1.. count - 1 above the old one, so neighbouring controls
// move by different amounts. A check box flips; an option button keeps its value, since
// choosing one is choosing for all of its group.
quint32 newValue(const QObject& window, const ControlField& field, int step, const ByteMap& bytes)
{
    const int old = int(valueAt(bytes, field));
    QObject* control = window.findChild<QObject*>(field.control);
    if (qobject_cast<QRadioButton*>(control))
        return quint32(old);
    if (qobject_cast<QCheckBox*>(control))
        return old ? 0 : 1;
    // Without a values count, the field offers every value its mask holds: mask 0x70 gives 8.
    const int count = field.values ? field.values : int(field.mask >> shiftOf(field.mask)) + 1;
    const int span = count - field.lowest;
    // With lowest 0 and count 8, the span is 8; for old 3 and step 2, step % 7 is 2, so the result
    // is (3 + 1 + 2) % 8 = 6.
    int value = field.lowest + (old - field.lowest + 1 + step % (span - 1)) % span;
    if (value == old)
        value = field.lowest + (value - field.lowest + 1) % span;
    return quint32(value);
}

} // namespace

void add(ControlMap& map, std::initializer_list<ControlField> fields)
{
    for (const ControlField& field : fields)
        map.append(field);
}

void addFlagByte(ControlMap& map, qint64 offset, const QStringList& names, const QString& frame)
{
    // Bit k of the byte is tied to names[k], so names must hold eight entries.
    for (int bit = 0; bit < 8; ++bit)
        map.append({names[bit], offset, 1u << bit, 0, 0, 0, 0, frame});
}

void putBytes(TestRom& rom, const ByteMap& bytes)
{
    for (const auto& [offset, value] : bytes)
        rom.setByte(offset, value);
}

QStringList misshownControls(const QObject& window, const ControlMap& map, const ByteMap& bytes)
{
    QStringList wrong;
    for (const ControlField& field : map) {
        const QString why = mismatch(window, field, bytes);
        if (!why.isEmpty())
            wrong << why;
    }
    return wrong;
}

void showInControls(const QObject& window, const ControlMap& map, const ByteMap& bytes)
{
    for (const ControlField& field : map) {
        QWidget* control = window.findChild<QWidget*>(field.control);
        if (!control)
            qFatal("no control %s", qPrintable(field.control));
        // A disabled control cannot be set the way a user would set it, so it is left as it is.
        if (!control->isEnabled())
            continue;
        const quint32 value = valueAt(bytes, field);
        if (auto* option = qobject_cast<QRadioButton*>(control)) {
            if (int(value) == field.option && !option->isChecked())
                option->click();
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            if (check->isChecked() != (value != 0))
                check->click();
        } else if (auto* selector = qobject_cast<QComboBox*>(control)) {
            // activated is emitted by hand after setCurrentIndex because the editor handles a pick
            // through that signal, which setCurrentIndex does not emit.
            selector->setCurrentIndex(int(value));
            Q_EMIT selector->activated(int(value));
        } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
            // shownPlus is added so the box shows the number a user sees, not the stored one.
            text->setText(QString::number(value + field.shownPlus));
        }
    }
}

QStringList unmappedControls(const QObject& window, const ControlMap& map, const QStringList& spared)
{
    QStringList mapped = spared;
    for (const ControlField& field : map)
        mapped << field.control;
    QStringList missing;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
        // A control whose parent is a combo box belongs to that selector, such as an editable
        // combo box's line edit, and is not a field of its own.
        if (input && control->isEnabled() && !control->objectName().isEmpty()
            && !qobject_cast<QComboBox*>(control->parentWidget()) && !mapped.contains(control->objectName()))
            missing << control->objectName();
    }
    return missing;
}

ByteMap changedBytes(const ByteMap& before, const ByteMap& after)
{
    ByteMap changes;
    for (const auto& [offset, value] : after) {
        // Every offset of after must also be in before, or at() throws.
        if (before.at(offset) != value)
            changes[offset] = value;
    }
    return changes;
}

void checkControlMap(QObject& window, TestRom& rom, const ControlMap& map, const std::function<void()>& save)
{
    ByteMap stored;
    // Reads every byte that any field of the map covers, so expected and stored hold the same
    // offsets.
    for (const ControlField& field : map) {
        for (int i = 0; i < widthOf(field); ++i)
            stored[field.offset + i] = rom.byteAt(field.offset + i);
    }
    QCOMPARE(misshownControls(window, map, stored).join(QLatin1Char('\n')), QString());

    const QByteArray before = rom.bytes();
    // Saving a record that nobody changed must write nothing.
    save();
    QCOMPARE(rom.changesSince(before), ByteMap{});

    ByteMap expected = stored;
    // The index i varies the step per field, and each new value is worked out on expected as it is
    // being changed, so a field that shares a byte with an earlier field sees that field's new
    // bits.
    for (int i = 0; i < map.size(); ++i)
        setValue(expected, map[i], newValue(window, map[i], i, expected));
    showInControls(window, map, expected);
    save();
    // The ROM must differ from before in exactly the bytes where expected differs from stored,
    // each holding its expected value.
    QCOMPARE(rom.changesSince(before), changedBytes(stored, expected));
}

} // namespace vantor::test
