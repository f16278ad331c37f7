#include "project/json_text.h"

#include "core/editor_error.h"

#include <QByteArrayView>
#include <QSet>
#include <algorithm>
#include <vector>

namespace vantor {

namespace {

// One line of QJsonDocument::Indented output, which writes every element on a line of its own,
// opening brackets at the end of a line and closing ones at its start, and never a raw line
// break inside a string.
struct Line {
    qsizetype indent = 0;
    QByteArrayView text;  // without the indent

    bool isPlainValue() const
    {
        return !text.isEmpty() && text.front() != ']' && text.front() != '}' && text.back() != '[' && text.back() != '{';
    }
    bool closes(char bracket) const
    {
        return !text.isEmpty() && text.front() == bracket && (text.size() == 1 || (text.size() == 2 && text.back() == ','));
    }
};

std::vector<Line> linesOf(const QByteArray& indented)
{
    std::vector<Line> lines;
    lines.reserve(indented.size() / 16);
    qsizetype start = 0;
    while (start < indented.size()) {
        qsizetype end = indented.indexOf('\n', start);
        if (end < 0)
            end = indented.size();
        qsizetype text = start;
        while (text < end && indented[text] == ' ')
            ++text;
        if (text < end)
            lines.push_back({text - start, QByteArrayView(indented.constData() + text, end - text)});
        start = end + 1;
    }
    return lines;
}

// The end of the string literal starting at `at` (its opening quote): the index of the closing quote.
qsizetype stringEnd(const QByteArray& text, qsizetype at)
{
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return text.size();
}

// A key as the parser reads it: escapes decoded, so "\u0069ndex" is "index".
QString keyText(const QByteArray& literal)
{
    if (!literal.contains('\\'))
        return QString::fromUtf8(literal.mid(1, literal.size() - 2));
    return QJsonDocument::fromJson('[' + literal + ']').array().at(0).toString();
}

// The parser lets the last of two equal keys win without a word; a file that says two things
// of one field is refused instead. `text` has parsed without error.
void refuseDuplicateKeys(const QByteArray& text, const QString& fileName)
{
    std::vector<QSet<QString>> objects;  // keys seen in each object open at this point; arrays hold none
    std::vector<bool> isObject;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            isObject.push_back(c == '{');
            objects.emplace_back();
        } else if (c == '}' || c == ']') {
            if (!isObject.empty()) {
                isObject.pop_back();
                objects.pop_back();
            }
        } else if (c == '"') {
            const qsizetype end = stringEnd(text, i);
            qsizetype next = end + 1;
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' || text[next] == '\n'))
                ++next;
            if (!isObject.empty() && isObject.back() && next < text.size() && text[next] == ':') {
                const QString key = keyText(text.mid(i, end - i + 1));
                if (objects.back().contains(key)) {
                    throw EditorError(QStringLiteral("%1: line %2: \"%3\" is given twice in one object")
                                          .arg(fileName).arg(line).arg(key));
                }
                objects.back().insert(key);
            }
            i = end;  // strings hold no raw line breaks
        }
    }
}

} // namespace

QByteArray projectJsonText(const QJsonDocument& document)
{
    const QByteArray indented = document.toJson(QJsonDocument::Indented);
    const std::vector<Line> lines = linesOf(indented);
    QByteArray text;
    text.reserve(indented.size() / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        text.append(QByteArray(line.indent / 2, ' '));
        text.append(line.text);
        const char opening = line.text.back();
        if (opening == '[' || opening == '{') {
            // A list of plain values, or an empty object, goes on this one line.
            size_t close = i + 1;
            while (close < lines.size() && opening == '[' && lines[close].isPlainValue())
                ++close;
            if (close < lines.size() && lines[close].closes(opening == '[' ? ']' : '}')) {
                for (size_t j = i + 1; j < close; ++j) {
                    QByteArrayView value = lines[j].text;
                    if (value.endsWith(','))
                        value.chop(1);
                    if (j > i + 1)
                        text.append(", ");
                    text.append(value);
                }
                text.append(lines[close].text);
                i = close;
            }
        }
        text.append('\n');
    }
    return text;
}

QJsonDocument parseProjectJson(const QByteArray& text, const QString& fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError) {
        refuseDuplicateKeys(text, fileName);
        return document;
    }
    const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, text.size());
    const qsizetype lineStart = offset > 0 ? text.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = text.left(offset).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(text.mid(lineStart, offset - lineStart)).size() + 1;
    throw EditorError(QStringLiteral("%1: line %2, column %3: %4").arg(fileName).arg(line).arg(column).arg(error.errorString()));
}

} // namespace vantor
