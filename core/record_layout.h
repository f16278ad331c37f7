#pragma once

#include "core/write_batch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <vector>

namespace vantor {

class NameTable;
class NameTables;

// Number: one value; Flag: one bit as true or false; NumberList: `count` values in a row;
// Flags: bits named by captions, kept as a number whose bit k is the mask's k-th bit.
enum class LayoutKind { Number, Flag, NumberList, Flags };

// The name list a number stands for ("Cinderwick Rod" for item 12).
using LayoutNames = const NameTable& (NameTables::*)() const;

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
    QStringList captions;         // Flags: the caption of each bit of the mask, lowest first
    LayoutNames names = nullptr;  // Number and NumberList: what the value names, if anything
    qint64 bias = 0;              // the value is the stored bits plus this (a count kept less one)

    LayoutField naming(LayoutNames table) const
    {
        LayoutField copy = *this;
        copy.names = table;
        return copy;
    }
    // The value's bits as they lie in the bytes (a Flags field's mask bits in place).
    int firstBit() const { return std::countr_zero(mask); }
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

// Check boxes kept as one bool each: box k is bit firstBit + k of the byte at `offset`.
template <class Record, std::size_t N>
LayoutField<Record> layoutFlags(const char* key, const char* label, int offset, int firstBit,
                                std::array<bool, N> Record::*member, const QStringList& captions)
{
    static_assert(N <= 8, "one byte of boxes");
    const quint32 mask = ((1u << N) - 1) << firstBit;
    LayoutField<Record> field{key, label, LayoutKind::Flags, offset, 1, mask, 0, (1 << N) - 1, 1,
                              [member](const Record& r, int) {
                                  qint64 value = 0;
                                  for (std::size_t k = 0; k < N; ++k)
                                      value |= qint64((r.*member)[k]) << k;
                                  return value;
                              },
                              [member](Record& r, int, qint64 value) {
                                  for (std::size_t k = 0; k < N; ++k)
                                      (r.*member)[k] = (value >> k) & 1;
                              }};
    field.captions = captions.mid(0, qsizetype(N));
    return field;
}

// One or more whole bytes of flags kept as a number; captions go eight a byte, byte 0 first.
template <class Record, class T>
LayoutField<Record> layoutFlagBytes(const char* key, const char* label, int offset, T Record::*member,
                                    const QStringList& captions, int width = 1)
{
    const quint32 mask = width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    LayoutField<Record> field = layoutNumber(key, label, offset, mask, mask, member, width);
    field.kind = LayoutKind::Flags;
    field.captions = captions;
    return field;
}

// How many bytes the layout reaches into the record.
template <class Record>
int layoutExtent(const RecordLayout<Record>& layout)
{
    int end = 0;
    for (const LayoutField<Record>& field : layout)
        end = std::max(end, field.offset + field.count * field.width);
    return end;
}

// Decimal digits of the field's largest value: how much a person may type into its box.
template <class Record>
int layoutDigits(const LayoutField<Record>& field)
{
    return int(QString::number(field.maximum).size());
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
            field.set(record, k, qint64((value & field.mask) >> field.firstBit()) + field.bias);
        }
    }
}

// The bytes the layout covers, from `base`, each field's bits put together. A byte is written
// where the layout first reaches it, so the layout's order is the order of the writes.
template <class Record>
void encodeLayout(const RecordLayout<Record>& layout, const Record& record, qint64 base, WriteBatch& batch)
{
    const int extent = layoutExtent(layout);
    std::vector<quint8> bytes(extent, 0), covered(extent, 0);
    std::vector<int> order;
    for (const LayoutField<Record>& field : layout) {
        for (int k = 0; k < field.count; ++k) {
            const quint32 value = (quint32(field.get(record, k) - field.bias) << field.firstBit()) & field.mask;
            for (int i = 0; i < field.width; ++i) {
                const int at = field.offset + k * field.width + i;
                bytes[at] |= quint8(value >> (8 * i));
                if (!covered[at])
                    order.push_back(at);
                covered[at] = 1;
            }
        }
    }
    for (int at : order)
        batch.writeByte(base + qint64(at), bytes[at]);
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

// The fields that start in bytes first..end-1, in the layout's order: a piece of the record
// to encode where a save writes the record's bytes in another order than the layout lists them.
template <class Record>
RecordLayout<Record> layoutSpan(const RecordLayout<Record>& layout, int first, int end)
{
    RecordLayout<Record> span;
    for (const LayoutField<Record>& field : layout) {
        if (field.offset >= first && field.offset < end)
            span.push_back(field);
    }
    return span;
}

} // namespace vantor
