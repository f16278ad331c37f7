#pragma once

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/record_layout.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace vantor {

// Why a JSON value cannot go into its field: "70000 is above 65535". A field's write throws
// it; the import puts the file, the record and the field in front. A reason about one element
// of a list starts with its place, "[2]: 300 is above 255", and is joined without a colon.
class FieldError : public EditorError {
public:
    using EditorError::EditorError;
};

// How a flag list names the bits of one byte: by the caption the window shows, or "bit N"
// (N = 0..7 within the byte) where the caption is empty, "?" or repeated within the byte and
// so does not tell the bits apart.
struct FlagByteNames {
    quint8 mask = 0;              // the bits of the byte that belong to the field
    std::array<QString, 8> names;

    // The captions of bits firstBit, firstBit + 1, ...
    static FlagByteNames fromCaptions(const QStringList& captions, int firstBit = 0);
    // Eight captions a byte, byte 0 first.
    static std::vector<FlagByteNames> bytesFromCaptions(const QStringList& captions);
};

// The names of the set bits, bit 0 first.
QJsonArray flagList(quint8 value, const FlagByteNames& names);
// The byte a flag list stands for; a caption that is not a flag of the byte is refused.
quint8 flagsFromList(const QJsonValue& list, const FlagByteNames& names);

// Flags of one or more bytes as the file writes them: one flag list, or for several bytes a
// list of one flag list a byte, so "bit N" always names a bit within its byte.
QJsonValue flagBytesToJson(quint32 value, const std::vector<FlagByteNames>& bytes);
quint32 flagBytesFromJson(const QJsonValue& value, const std::vector<FlagByteNames>& bytes);

// "70000", "\"seventy\"", "true", "a list": a JSON value as a message quotes it.
QString describeJson(const QJsonValue& value);
// A whole number, or FieldError ("2.5 is not a whole number").
qint64 wholeNumber(const QJsonValue& value);
// A whole number in minimum..maximum; outside it is refused, never wrapped.
qint64 numberInRange(const QJsonValue& value, qint64 minimum, qint64 maximum);
bool booleanValue(const QJsonValue& value);
// A list; with `length` >= 0 it must have exactly that many elements.
QJsonArray listValue(const QJsonValue& value, qsizetype length = -1, const char* of = "values");
// Runs `convert` on one element of a list, putting "[index]" in front of its reason.
template <class Convert>
auto atElement(qsizetype index, Convert&& convert) -> decltype(convert())
{
    try {
        return convert();
    } catch (const FieldError& error) {
        const QString reason = error.message();
        throw FieldError(QStringLiteral("[%1]").arg(index) + (reason.startsWith(QLatin1Char('[')) ? reason : QStringLiteral(": ") + reason));
    }
}

enum class FieldKind { Number, Boolean, Flags, NumberList, Structured };

// "Magic Defense" for "magicDefense", "HP" for "hp": a caption where the table gives none.
QString captionFromKey(const QString& key);
// Row `value` of `table`, or empty where there is none.
QString nameOrEmpty(const NameTable& table, qint64 value);

// Other values of a field than `current`, which between them change every byte the field is
// stored in: the range's ends and bit patterns, every flag on and off, each leaf of a structured
// value at zero and at the widest all-ones value it takes. In groups, each in ascending order:
// of a group only the last value the field takes before one it refuses is used (a refused first
// value: none).
std::vector<std::vector<QJsonValue>> probeValues(FieldKind kind, qint64 minimum, qint64 maximum, int length,
                                                 const std::vector<FlagByteNames>& flagBytes, const QJsonValue& current);

// One field of a record as the project writes it: the record struct's field name, its range or
// its flag captions, and how to read it from the decoded record and write it back. Both the
// export and the import are driven by a table of these, so neither restates an offset: the
// bytes come and go through the record module's decode and encode.
template <class Record>
struct Field {
    QString key;
    FieldKind kind = FieldKind::Number;
    qint64 minimum = 0;  // Number and NumberList: the range of one value
    qint64 maximum = 0;
    int length = 0;      // NumberList: how many values
    std::vector<FlagByteNames> flagBytes;  // Flags: one per byte, byte 0 first
    std::function<QJsonValue(const Record&)> read;
    // Checks the value and stores it in the record; throws FieldError.
    std::function<void(Record&, const QJsonValue&)> write;
    // What the windows call the field ("HP"); empty: made from the key ("magicDefense" gives
    // "Magic Defense").
    QString caption;
    // The name a number (or each number of a list) stands for ("Cinderwick Rod"); empty: none.
    std::function<QString(qint64)> valueName;

    Field titled(const char* text) const
    {
        Field copy = *this;
        copy.caption = QString::fromUtf8(text);
        return copy;
    }
    Field naming(const NameTable& (NameTables::*table)() const) const
    {
        Field copy = *this;
        copy.valueName = [table](qint64 value) { return nameOrEmpty((NameTables::instance().*table)(), value); };
        return copy;
    }
};

template <class Record, class T>
Field<Record> numberField(const char* key, T Record::*member, qint64 maximum, qint64 minimum = 0)
{
    Field<Record> field{QLatin1String(key), FieldKind::Number, minimum, maximum};
    field.read = [member](const Record& record) { return QJsonValue(qint64(record.*member)); };
    field.write = [member, minimum, maximum](Record& record, const QJsonValue& value) {
        record.*member = T(numberInRange(value, minimum, maximum));
    };
    return field;
}

template <class Record, class T, std::size_t N>
Field<Record> numberListField(const char* key, std::array<T, N> Record::*member, qint64 maximum, qint64 minimum = 0)
{
    Field<Record> field{QLatin1String(key), FieldKind::NumberList, minimum, maximum, int(N)};
    field.read = [member](const Record& record) {
        QJsonArray list;
        for (const T& value : record.*member)
            list.append(qint64(value));
        return QJsonValue(list);
    };
    field.write = [member, minimum, maximum](Record& record, const QJsonValue& value) {
        const QJsonArray list = listValue(value, qsizetype(N), "numbers");
        std::array<T, N> values{};
        for (qsizetype k = 0; k < list.size(); ++k)
            values[k] = T(atElement(k, [&] { return numberInRange(list[k], minimum, maximum); }));
        record.*member = values;
    };
    return field;
}

// The fields of a record layout, in its order: a number and each number of a list in the
// layout's range, a flag as true or false, flags as the list of their captions.
template <class Record>
std::vector<Field<Record>> layoutFields(const RecordLayout<Record>& layout)
{
    std::vector<Field<Record>> fields;
    for (const LayoutField<Record>& l : layout) {
        Field<Record> field{QLatin1String(l.key), FieldKind::Number, l.minimum, l.maximum};
        field.caption = QString::fromUtf8(l.label);
        const auto get = l.get;
        const auto set = l.set;
        const qint64 minimum = l.minimum, maximum = l.maximum;
        const int count = l.count;
        switch (l.kind) {
        case LayoutKind::Number:
            field.read = [get](const Record& record) { return QJsonValue(get(record, 0)); };
            field.write = [set, minimum, maximum](Record& record, const QJsonValue& value) {
                set(record, 0, numberInRange(value, minimum, maximum));
            };
            break;
        case LayoutKind::Flag:
            field.kind = FieldKind::Boolean;
            field.read = [get](const Record& record) { return QJsonValue(get(record, 0) != 0); };
            field.write = [set](Record& record, const QJsonValue& value) { set(record, 0, booleanValue(value)); };
            break;
        case LayoutKind::Flags: {
            field.kind = FieldKind::Flags;
            const int firstBit = l.firstBit();
            const std::vector<FlagByteNames> bytes = l.width == 1
                ? std::vector<FlagByteNames>{FlagByteNames::fromCaptions(l.captions, firstBit)}
                : FlagByteNames::bytesFromCaptions(l.captions);
            field.flagBytes = bytes;
            field.read = [get, bytes, firstBit](const Record& record) {
                return flagBytesToJson(quint32(get(record, 0)) << firstBit, bytes);
            };
            field.write = [set, bytes, firstBit](Record& record, const QJsonValue& value) {
                set(record, 0, flagBytesFromJson(value, bytes) >> firstBit);
            };
            break;
        }
        case LayoutKind::NumberList:
            field.kind = FieldKind::NumberList;
            field.length = count;
            field.read = [get, count](const Record& record) {
                QJsonArray list;
                for (int k = 0; k < count; ++k)
                    list.append(get(record, k));
                return QJsonValue(list);
            };
            field.write = [set, minimum, maximum, count](Record& record, const QJsonValue& value) {
                const QJsonArray list = listValue(value, count, "numbers");
                std::vector<qint64> values(count);
                for (qsizetype k = 0; k < list.size(); ++k)
                    values[k] = atElement(k, [&] { return numberInRange(list[k], minimum, maximum); });
                for (int k = 0; k < count; ++k)
                    set(record, k, values[k]);
            };
            break;
        }
        if (l.names)
            field = field.naming(l.names);
        fields.push_back(std::move(field));
    }
    return fields;
}

// Anything else (ability lists, positions, colours, script bytes): its own read and write.
template <class Record>
Field<Record> structuredField(const char* key, std::function<QJsonValue(const Record&)> read,
                              std::function<void(Record&, const QJsonValue&)> write)
{
    Field<Record> field{QLatin1String(key), FieldKind::Structured};
    field.read = std::move(read);
    field.write = std::move(write);
    return field;
}

} // namespace vantor
