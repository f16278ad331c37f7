#pragma once

#include "core/write_batch.h"

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <vector>

namespace vantor {

enum class LayoutKind { Number, Flag, NumberList };

// One regular field of a record: its key in the text project, what the window calls it, where
// its bits are stored, the values it takes and the member of the decoded record it fills. The
// codec, the text project and the window all read the field from here, so an offset or a range
// is stated once.
template <class Record>
struct LayoutField {
    const char* key;
    const char* label;
    LayoutKind kind = LayoutKind::Number;
    int offset = 0;          // of the first byte in the record
    int width = 1;           // bytes of one value, low byte first
    quint32 mask = 0xFF;     // the value's bits within those bytes
    qint64 minimum = 0;
    qint64 maximum = 0;
    int count = 1;           // NumberList: values, `width` bytes apart
    std::function<qint64(const Record&, int element)> get;
    std::function<void(Record&, int element, qint64 value)> set;
};

template <class Record>
using RecordLayout = std::vector<LayoutField<Record>>;

template <class Record, class T>
LayoutField<Record> layoutNumber(const char* key, const char* label, int offset, quint32 mask, qint64 maximum,
                                 T Record::*member, int width = 1)
{
    return {key, label, LayoutKind::Number, offset, width, mask, 0, maximum, 1,
            [member](const Record& r, int) { return qint64(r.*member); },
            [member](Record& r, int, qint64 value) { r.*member = T(value); }};
}

template <class Record>
LayoutField<Record> layoutFlag(const char* key, const char* label, int offset, quint8 bit, bool Record::*member)
{
    return {key, label, LayoutKind::Flag, offset, 1, bit, 0, 1, 1,
            [member](const Record& r, int) { return qint64(r.*member); },
            [member](Record& r, int, qint64 value) { r.*member = value != 0; }};
}

template <class Record, class T, std::size_t N>
LayoutField<Record> layoutList(const char* key, const char* label, int offset, qint64 maximum,
                               std::array<T, N> Record::*member, int width = 1)
{
    const quint32 mask = width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    return {key, label, LayoutKind::NumberList, offset, width, mask, 0, maximum, int(N),
            [member](const Record& r, int k) { return qint64((r.*member)[k]); },
            [member](Record& r, int k, qint64 value) { (r.*member)[k] = T(value); }};
}

// Every field of `layout` read from the record's bytes.
template <class Record>
void decodeLayout(const RecordLayout<Record>& layout, const QByteArray& bytes, Record& record)
{
    for (const LayoutField<Record>& field : layout) {
        for (int k = 0; k < field.count; ++k) {
            quint32 value = 0;
            for (int i = 0; i < field.width; ++i)
                value |= quint32(quint8(bytes.at(field.offset + k * field.width + i))) << (8 * i);
            field.set(record, k, (value & field.mask) >> std::countr_zero(field.mask));
        }
    }
}

// The bytes the layout covers, in offset order, from `base`: each field's bits put together.
template <class Record>
void encodeLayout(const RecordLayout<Record>& layout, const Record& record, qint64 base, WriteBatch& batch)
{
    std::vector<quint8> bytes, covered;
    for (const LayoutField<Record>& field : layout) {
        const int end = field.offset + field.count * field.width;
        if (int(bytes.size()) < end) {
            bytes.resize(end, 0);
            covered.resize(end, 0);
        }
        for (int k = 0; k < field.count; ++k) {
            const quint32 value = (quint32(field.get(record, k)) << std::countr_zero(field.mask)) & field.mask;
            for (int i = 0; i < field.width; ++i) {
                const int at = field.offset + k * field.width + i;
                bytes[at] |= quint8(value >> (8 * i));
                covered[at] = 1;
            }
        }
    }
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (covered[at])
            batch.writeByte(base + qint64(at), bytes[at]);
    }
}

// The field with this key; the layout is the program's own, so a missing key is a fault in it.
template <class Record>
const LayoutField<Record>& layoutField(const RecordLayout<Record>& layout, const char* key)
{
    for (const LayoutField<Record>& field : layout) {
        if (qstrcmp(field.key, key) == 0)
            return field;
    }
    qFatal("no layout field %s", key);
}

} // namespace vantor
