/*
 * Converts between record fields and the JSON a project file holds, and builds probe values for
 * fields. FlagByteNames maps each bit to a caption or to "bit N"; flagList and flagsFromList turn
 * one byte into a caption list and back, and the flagBytes functions stack several bytes.
 * wholeNumber, numberInRange, booleanValue and listValue throw FieldError with messages quoted
 * through describeJson. captionFromKey splits camel-case keys into captions, and probeValues
 * builds grouped alternative values, recursing through leafVariants for structured values.
 */
#include "project/field_table.h"

#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace vantor {

FlagByteNames FlagByteNames::fromCaptions(const QStringList& captions, int firstBit)
{
    FlagByteNames byte;
    for (qsizetype k = 0; k < captions.size(); ++k) {
        const int bit = firstBit + int(k);
        const QString caption = captions[k].trimmed();
        // A caption names its bit only when it is non-empty after trimming, is not "?", and
        // appears once in the list. For example, "Poison", "?", "Blind", "Blind" name bits 0 to 3
        // as "Poison", "bit 1", "bit 2" and "bit 3".
        const bool tellsApart = !caption.isEmpty() && caption != QLatin1String("?") && captions.count(captions[k]) == 1;
        // Every caption position joins the mask, named or not, so a bit without a usable caption
        // can still be written as "bit N".
        byte.mask |= quint8(1u << bit);
        byte.names[bit] = tellsApart ? caption : QStringLiteral("bit %1").arg(bit);
    }
    return byte;
}

std::vector<FlagByteNames> FlagByteNames::bytesFromCaptions(const QStringList& captions)
{
    std::vector<FlagByteNames> bytes;
    // Each chunk of eight captions starts at bit 0 of its own byte; a shorter last chunk leaves
    // its upper bits out of that byte's mask.
    for (qsizetype first = 0; first < captions.size(); first += 8)
        bytes.push_back(fromCaptions(captions.mid(first, 8)));
    return bytes;
}

QJsonArray flagList(quint8 value, const FlagByteNames& names)
{
    QJsonArray list;
    for (int bit = 0; bit < 8; ++bit) {
        // A bit is listed only when it is set both in value and in the mask; set bits outside the
        // mask are dropped.
        if ((names.mask >> bit) & (value >> bit) & 1)
            list.append(names.names[bit]);
    }
    return list;
}

quint8 flagsFromList(const QJsonValue& value, const FlagByteNames& names)
{
    if (!value.isArray())
        throw FieldError(QStringLiteral("%1 is not a list of flags").arg(describeJson(value)));
    static const QRegularExpression bitName(QStringLiteral("^bit ([0-7])$"));
    quint8 flags = 0;
    for (const QJsonValue flag : value.toArray()) {
        if (!flag.isString())
            throw FieldError(QStringLiteral("%1 is not a flag caption").arg(describeJson(flag)));
        const QString text = flag.toString();
        int found = -1;
        // Captions are matched before the "bit N" form, so a caption that reads "bit 5" on another
        // bit takes precedence over bit 5 itself.
        for (int bit = 0; bit < 8 && found < 0; ++bit) {
            if ((names.mask >> bit) & 1 && names.names[bit] == text)
                found = bit;
        }
        // A captioned bit may be named by its number too.
        if (found < 0) {
            if (const QRegularExpressionMatch match = bitName.match(text); match.hasMatch()) {
                const int bit = match.captured(1).toInt();
                // The number form is accepted only for a bit inside the mask; for example, "bit 6"
                // is refused when the mask lacks bit 6.
                if ((names.mask >> bit) & 1)
                    found = bit;
            }
        }
        if (found < 0) {
            QStringList known;
            for (int bit = 0; bit < 8; ++bit) {
                if ((names.mask >> bit) & 1)
                    known << names.names[bit];
            }
            throw FieldError(QStringLiteral("%1 is not a flag of this byte (%2)")
                                 .arg(describeJson(flag), known.join(QStringLiteral(", "))));
        }
        // Naming a bit twice sets it once, and the order of the list does not matter.
        flags |= quint8(1u << found);
    }
    return flags;
}

QJsonValue flagBytesToJson(quint32 value, const std::vector<FlagByteNames>& bytes)
{
    // A single byte is written as a plain flag list, not wrapped in another list; with several
    // bytes, byte k is taken from bits 8k to 8k + 7 of value.
    if (bytes.size() == 1)
        return flagList(quint8(value), bytes[0]);
    QJsonArray lists;
    for (size_t k = 0; k < bytes.size(); ++k)
        lists.append(flagList(quint8(value >> (8 * k)), bytes[k]));
    return lists;
}

quint32 flagBytesFromJson(const QJsonValue& value, const std::vector<FlagByteNames>& bytes)
{
    if (bytes.size() == 1)
        return flagsFromList(value, bytes[0]);
    // There must be exactly one inner list per byte; a reason from inner list k gets a "[k]"
    // prefix through atElement.
    const QJsonArray lists = listValue(value, qsizetype(bytes.size()), "flag lists (one a byte)");
    quint32 combined = 0;
    for (qsizetype k = 0; k < lists.size(); ++k)
        combined |= quint32(atElement(k, [&] { return flagsFromList(lists[k], bytes[k]); })) << (8 * k);
    return combined;
}

QString describeJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // A whole value below 1e15 prints without a decimal part, so 70000.0 shows as "70000"; any
        // other value uses QString::number's default form.
        return number == std::floor(number) && std::fabs(number) < 1e15 ? QString::number(qint64(number))
                                                                          : QString::number(number);
    }
    case QJsonValue::String: {
        const QString text = value.toString();
        // A string over 40 characters is cut to 37 characters plus "...", so at most 40 characters
        // appear inside the quotes.
        return QLatin1Char('"') + (text.size() > 40 ? text.left(37) + QStringLiteral("...") : text) + QLatin1Char('"');
    }
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("null");
    }
}

qint64 wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        throw FieldError(QStringLiteral("%1 is not a number").arg(describeJson(value)));
    const double number = value.toDouble();
    // Integers up to 9e15 in magnitude lie below 2^53, where a double still holds every integer
    // exactly, so the qint64 cast is exact.
    if (number != std::floor(number) || std::fabs(number) > 9.0e15)
        throw FieldError(QStringLiteral("%1 is not a whole number").arg(describeJson(value)));
    return qint64(number);
}

qint64 numberInRange(const QJsonValue& value, qint64 minimum, qint64 maximum)
{
    const qint64 number = wholeNumber(value);
    if (number < minimum) {
        // With a minimum of 0 the message reads "-1 is negative"; with a minimum of 3 it reads "-1
        // is below 3".
        throw FieldError(minimum == 0 ? QStringLiteral("%1 is negative").arg(number)
                                      : QStringLiteral("%1 is below %2").arg(number).arg(minimum));
    }
    if (number > maximum)
        throw FieldError(QStringLiteral("%1 is above %2").arg(number).arg(maximum));
    return number;
}

bool booleanValue(const QJsonValue& value)
{
    if (!value.isBool())
        throw FieldError(QStringLiteral("%1 is not true or false").arg(describeJson(value)));
    return value.toBool();
}

QJsonArray listValue(const QJsonValue& value, qsizetype length, const char* of)
{
    if (!value.isArray())
        throw FieldError(QStringLiteral("%1 is not a list").arg(describeJson(value)));
    const QJsonArray list = value.toArray();
    // A negative length skips the element count check.
    if (length >= 0 && list.size() != length)
        throw FieldError(QStringLiteral("a list of %1 %2 is needed, not %3").arg(length).arg(QLatin1String(of)).arg(list.size()));
    return list;
}

} // namespace vantor

namespace vantor {

QString captionFromKey(const QString& key)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("hp"), QStringLiteral("HP")},   {QStringLiteral("mp"), QStringLiteral("MP")},
        {QStringLiteral("abp"), QStringLiteral("ABP")}, {QStringLiteral("gfx"), QStringLiteral("Gfx")},
        {QStringLiteral("fx"), QStringLiteral("FX")},   {QStringLiteral("exp"), QStringLiteral("Exp")},
    };
    QStringList parts;
    QString word;
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        const QString lower = word.toLower();
        QString part = words.value(lower, word);
        if (!words.contains(lower))
            part[0] = part[0].toUpper();
        parts << part;
        word.clear();
    };
    for (const QChar c : key) {
        // A new word starts at an upper-case letter, or at the first digit after a letter. For
        // example, "attack2Power" splits into "attack", "2" and "Power", giving "Attack 2 Power";
        // "hpMax" gives "HP Max" through the case-insensitive table.
        if (c.isUpper() || (c.isDigit() && !word.isEmpty() && !word.back().isDigit()))
            flush();
        word += c;
    }
    flush();
    return parts.join(QLatin1Char(' '));
}

QString nameOrEmpty(const NameTable& table, qint64 value)
{
    // An out-of-range value, negative or too large, gives an empty name instead of throwing.
    return value >= 0 && value < table.size() ? table.rows().at(value) : QString();
}

namespace {

// The all-ones values a leaf number may take, narrowest first: the widest the field takes is
// used, with zero.
const qint64 leafValues[] = {1, 3, 7, 0xF, 0x1F, 0x3F, 0x7F, 0xFF, 0x3FF, 0xFFF, 0x7FFF, 0xFFFF, 0xFFFFFF};

using Groups = std::vector<std::vector<QJsonValue>>;

// `value` with one leaf changed, in groups as probeValues gives them.
Groups leafVariants(const QJsonValue& value)
{
    Groups groups;
    if (value.isDouble()) {
        // A number leaf gives two groups: zero on its own, and the all-ones values in ascending
        // width, of which only the last value the field accepts is used.
        groups.push_back({QJsonValue(0)});
        std::vector<QJsonValue> ones;
        for (const qint64 v : leafValues)
            ones.emplace_back(v);
        groups.push_back(ones);
    } else if (value.isBool()) {
        groups.push_back({QJsonValue(!value.toBool())});
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // Each variant of an element is wrapped back into a copy of the whole array, so every
            // value in a group is a complete array that differs from value at one leaf.
            for (std::vector<QJsonValue>& group : leafVariants(array[i])) {
                for (QJsonValue& leaf : group) {
                    QJsonArray copy = array;
                    copy[i] = leaf;
                    leaf = copy;
                }
                groups.push_back(std::move(group));
            }
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            for (std::vector<QJsonValue>& group : leafVariants(it.value())) {
                for (QJsonValue& leaf : group) {
                    QJsonObject copy = object;
                    copy.insert(it.key(), leaf);
                    leaf = copy;
                }
                groups.push_back(std::move(group));
            }
        }
    }
    // A string or null leaf adds no groups, so it is never probed.
    return groups;
}

QJsonArray allFlags(const FlagByteNames& byte)
{
    QJsonArray list;
    for (int bit = 0; bit < 8; ++bit) {
        if ((byte.mask >> bit) & 1)
            list.append(byte.names[bit]);
    }
    return list;
}

} // namespace

std::vector<std::vector<QJsonValue>> probeValues(FieldKind kind, qint64 minimum, qint64 maximum, int length,
                                                 const std::vector<FlagByteNames>& flagBytes, const QJsonValue& current)
{
    if (kind == FieldKind::Structured)
        return leafVariants(current);
    std::vector<QJsonValue> values;
    const auto numbers = [&] {
        // The values are the range's ends plus maximum masked with the alternating-bit patterns
        // 0101... and 1010..., raised to minimum when a mask falls below it. For example, 0..255
        // gives 0, 255, 85 and 170.
        std::vector<qint64> list{minimum, maximum, std::max(minimum, maximum & 0x5555555555LL),
                                 std::max(minimum, maximum & 0x2AAAAAAAAALL)};
        return list;
    };
    switch (kind) {
    case FieldKind::Number:
        for (const qint64 n : numbers())
            values.emplace_back(n);
        break;
    case FieldKind::Boolean:
        values.emplace_back(!current.toBool());
        break;
    case FieldKind::Flags:
        if (flagBytes.size() == 1) {
            // The two values are every masked flag on and every flag off, in the single-list or
            // list-of-lists shape that flagBytesFromJson expects.
            values.emplace_back(allFlags(flagBytes[0]));
            values.emplace_back(QJsonArray());
        } else {
            QJsonArray all, none;
            for (const FlagByteNames& byte : flagBytes) {
                all.append(allFlags(byte));
                none.append(QJsonArray());
            }
            values.emplace_back(all);
            values.emplace_back(none);
        }
        break;
    case FieldKind::NumberList:
        for (const qint64 n : numbers()) {
            QJsonArray list;
            for (int k = 0; k < length; ++k)
                list.append(n);
            values.emplace_back(list);
        }
        break;
    case FieldKind::Structured:
        break;
    }
    Groups groups;
    // Each value of a non-structured kind is put in a group of its own, so every value is tried
    // independently.
    for (QJsonValue& value : values)
        groups.push_back({std::move(value)});
    return groups;
}

} // namespace vantor
