#include "project/field_table.h"

#include <QRegularExpression>
#include <cmath>

namespace vantor {

FlagByteNames FlagByteNames::fromCaptions(const QStringList& captions, int firstBit)
{
    FlagByteNames byte;
    for (qsizetype k = 0; k < captions.size(); ++k) {
        const int bit = firstBit + int(k);
        const QString caption = captions[k].trimmed();
        const bool tellsApart = !caption.isEmpty() && caption != QLatin1String("?") && captions.count(captions[k]) == 1;
        byte.mask |= quint8(1u << bit);
        byte.names[bit] = tellsApart ? caption : QStringLiteral("bit %1").arg(bit);
    }
    return byte;
}

std::vector<FlagByteNames> FlagByteNames::bytesFromCaptions(const QStringList& captions)
{
    std::vector<FlagByteNames> bytes;
    for (qsizetype first = 0; first < captions.size(); first += 8)
        bytes.push_back(fromCaptions(captions.mid(first, 8)));
    return bytes;
}

QJsonArray flagList(quint8 value, const FlagByteNames& names)
{
    QJsonArray list;
    for (int bit = 0; bit < 8; ++bit) {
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
        for (int bit = 0; bit < 8 && found < 0; ++bit) {
            if ((names.mask >> bit) & 1 && names.names[bit] == text)
                found = bit;
        }
        // A captioned bit may be named by its number too.
        if (found < 0) {
            if (const QRegularExpressionMatch match = bitName.match(text); match.hasMatch()) {
                const int bit = match.captured(1).toInt();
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
        flags |= quint8(1u << found);
    }
    return flags;
}

QString describeJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        return number == std::floor(number) && std::fabs(number) < 1e15 ? QString::number(qint64(number))
                                                                          : QString::number(number);
    }
    case QJsonValue::String: {
        const QString text = value.toString();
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
    if (number != std::floor(number) || std::fabs(number) > 9.0e15)
        throw FieldError(QStringLiteral("%1 is not a whole number").arg(describeJson(value)));
    return qint64(number);
}

qint64 numberInRange(const QJsonValue& value, qint64 minimum, qint64 maximum)
{
    const qint64 number = wholeNumber(value);
    if (number < minimum) {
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
    if (length >= 0 && list.size() != length)
        throw FieldError(QStringLiteral("a list of %1 %2 is needed, not %3").arg(length).arg(QLatin1String(of)).arg(list.size()));
    return list;
}

} // namespace vantor
