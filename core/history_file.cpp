/*
 * Reads and writes the edit history, in which each write to the image is one compact JSON line
 * whose "writes" text packs its bytes as "offset:old>new". historyLine and parseHistoryLine
 * convert between entries and lines. readHistory reads the whole file and gathers numbered
 * problems. readLastHistoryEntry scans back from the end, and appendHistoryEntry adds one line and
 * syncs it to disk. All three first pass checkHistoryFile. settledWrite and entryState then relate
 * the entries to each other and to the bytes the image holds.
 */
#include "core/history_file.h"

#include "core/editor_error.h"
#include "core/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <utility>

namespace vantor {

namespace {

// "100008:10>27": ROM offset, old and new value, upper-case hexadecimal. Written digit by digit:
// an import or its undo can hold tens of thousands of bytes.
QString bytesText(const std::vector<HistoryByte>& bytes)
{
    // The offset has no leading zeros, and each value always has two digits: offset 0x100008, old
    // 0x10 and new 0x27 give "100008:10>27".
    static const char digits[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(qsizetype(bytes.size()) * 13);
    for (const HistoryByte& byte : bytes) {
        if (!text.isEmpty())
            text += ' ';
        char offset[16];
        int length = 0;
        // The digits come out lowest first into a buffer that is copied back in reverse. The
        // length == 0 test makes offset 0 still write "0".
        for (quint64 rest = quint64(byte.romOffset); length == 0 || rest != 0; rest >>= 4)
            offset[length++] = digits[rest & 15];
        while (length > 0)
            text += offset[--length];
        text += ':';
        text += digits[byte.oldValue >> 4];
        text += digits[byte.oldValue & 15];
        text += '>';
        text += digits[byte.newValue >> 4];
        text += digits[byte.newValue & 15];
    }
    return QString::fromLatin1(text);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Hexadecimal digits from `at` up to the first character that is not one; -1 when there are none
// or too many for a ROM offset.
qint64 hexNumber(QStringView text, qsizetype& at, int maxDigits)
{
    qint64 value = 0;
    const qsizetype start = at;
    // Stops at the first character that is not a hex digit and leaves `at` there for the caller's
    // separator check. A digit beyond maxDigits gives -1, so at most 8 digits keep an offset far
    // inside qint64.
    for (int digit; at < text.size() && (digit = hexDigit(text[at])) >= 0; ++at) {
        if (at - start == maxDigits)
            return -1;
        value = value * 16 + digit;
    }
    return at == start ? -1 : value;
}

// By hand rather than with split(): a long history holds hundreds of thousands of these.
bool parseBytes(QStringView text, std::vector<HistoryByte>& bytes)
{
    // Empty or all-space text is a valid entry with no bytes.
    bytes.reserve(size_t(text.size() / 13 + 1));
    qsizetype at = 0;
    while (true) {
        while (at < text.size() && text[at] == QLatin1Char(' '))
            ++at;
        if (at == text.size())
            return true;
        const qint64 offset = hexNumber(text, at, 8);
        if (offset < 0 || at >= text.size() || text[at++] != QLatin1Char(':'))
            return false;
        const qsizetype oldStart = at;
        const qint64 oldValue = hexNumber(text, at, 2);
        // A value must be exactly two digits: "1A:0>27" fails on the old value, and a third digit
        // makes hexNumber give -1.
        if (oldValue < 0 || at - oldStart != 2 || at >= text.size() || text[at++] != QLatin1Char('>'))
            return false;
        const qsizetype newStart = at;
        const qint64 newValue = hexNumber(text, at, 2);
        // The new value must be followed by a space or by the end of the text, so trailing
        // characters refuse the whole line.
        if (newValue < 0 || at - newStart != 2 || (at < text.size() && text[at] != QLatin1Char(' ')))
            return false;
        bytes.push_back({offset, quint8(oldValue), quint8(newValue)});
    }
}

// "2026-12-13T04:52:43.405Z", the form the history writes, read without the general ISO parser
// (the slowest part of reading a long history); any other form goes to that parser.
QDateTime parseTime(const QString& text)
{
    const auto at = [&](int i, char c) { return text[i] == QLatin1Char(c); };
    // This matches only the exact 24-character UTC form with milliseconds that historyLine writes.
    // Other text, or a date or time out of range, goes to the general parser.
    if (text.size() == 24 && at(4, '-') && at(7, '-') && at(10, 'T') && at(13, ':') && at(16, ':') && at(19, '.')
        && at(23, 'Z')) {
        const auto number = [&](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

bool syncFile(QFile& file)
{
    // Succeeds only when flushToDisk gives back empty text.
    return platform::flushToDisk(file).isEmpty();
}

} // namespace

int changedByteCount(const std::vector<HistoryByte>& bytes)
{
    return int(std::count_if(bytes.begin(), bytes.end(),
                             [](const HistoryByte& byte) { return byte.oldValue != byte.newValue; }));
}

QString historyPathFor(const QString& imagePath)
{
    return imagePath + QStringLiteral(".history");
}

void checkHistoryFile(const QString& historyPath)
{
    const QFileInfo info(historyPath);
    // A broken symbolic link does not exist but is a link, so it goes on to the isFile test and is
    // refused there.
    if (!info.exists() && !info.isSymLink())
        return;
    if (!info.isFile()) {
        throw EditorError(QStringLiteral("The edit history '%1' is not a regular file (a folder, device, pipe or broken "
                                         "link). Move it away. Nothing was written.")
                              .arg(historyPath));
    }
    if (info.size() > maxHistorySize) {
        throw EditorError(QStringLiteral("The edit history '%1' has %2 bytes; more than 256 MiB is refused. Move it "
                                         "away to keep working. Nothing was written.")
                              .arg(historyPath)
                              .arg(info.size()));
    }
}

namespace {

// One table serves both directions, so a kind and its text cannot drift apart.
constexpr std::pair<HistoryKind, const char*> kindTexts[] = {
    {HistoryKind::Save, "save"},         {HistoryKind::Undo, "undo"},         {HistoryKind::Redo, "redo"},
    {HistoryKind::Revert, "revert"},     {HistoryKind::Complete, "complete"}, {HistoryKind::Rollback, "rollback"},
};

} // namespace

QString historyKindText(HistoryKind kind)
{
    for (const auto& [known, text] : kindTexts) {
        if (known == kind)
            return QString::fromLatin1(text);
    }
    return QString();
}

HistoryKind historyKindFromText(const QString& text)
{
    for (const auto& [kind, known] : kindTexts) {
        if (text == QLatin1String(known))
            return kind;
    }
    return HistoryKind::Unknown;
}

QByteArray historyLine(const HistoryEntry& entry)
{
    QJsonObject object;
    object.insert(QStringLiteral("entry"), entry.number);
    object.insert(QStringLiteral("time"), entry.time.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("what"), entry.what);
    object.insert(QStringLiteral("kind"),
                  entry.kind == HistoryKind::Unknown ? entry.unknownKind : historyKindText(entry.kind));
    // of and skips are left out when they are zero, and reading takes a missing field as 0.
    if (entry.of)
        object.insert(QStringLiteral("of"), entry.of);
    if (entry.skips)
        object.insert(QStringLiteral("skips"), entry.skips);
    // count is stored so that reading can tell when bytes are missing from the writes text.
    object.insert(QStringLiteral("count"), int(entry.bytes.size()));
    object.insert(QStringLiteral("writes"), bytesText(entry.bytes));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HistoryEntry> parseHistoryLine(const QByteArray& line, QString* problem)
{
    const auto fail = [&](const QString& why) -> std::optional<HistoryEntry> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(error.errorString());
    if (!document.isObject())
        return fail(QStringLiteral("not an entry"));
    const QJsonObject object = document.object();
    HistoryEntry entry;
    entry.number = object.value(QStringLiteral("entry")).toInt();
    entry.time = parseTime(object.value(QStringLiteral("time")).toString());
    entry.what = object.value(QStringLiteral("what")).toString();
    const QString kind = object.value(QStringLiteral("kind")).toString();
    entry.kind = historyKindFromText(kind);
    if (entry.kind == HistoryKind::Unknown)
        entry.unknownKind = kind;
    entry.of = object.value(QStringLiteral("of")).toInt();
    entry.skips = object.value(QStringLiteral("skips")).toInt();
    // A missing entry or time reads as 0 or an invalid time, and these are refused. An unknown but
    // non-empty kind is kept.
    if (entry.number <= 0 || kind.isEmpty() || !entry.time.isValid())
        return fail(QStringLiteral("an entry number, time or kind is missing"));
    if (!parseBytes(object.value(QStringLiteral("writes")).toString(), entry.bytes))
        return fail(QStringLiteral("its bytes cannot be read"));
    // toInt(-1) makes a missing count differ from every size, since a size is never negative.
    if (int(entry.bytes.size()) != object.value(QStringLiteral("count")).toInt(-1))
        return fail(QStringLiteral("it holds another number of bytes than it says"));
    return entry;
}

HistoryRead readHistory(const QString& historyPath)
{
    HistoryRead result;
    QFile file(historyPath);
    try {
        checkHistoryFile(historyPath);
    } catch (const EditorError& error) {
        // Reading writes nothing, so the sentence saying so is taken out of the check's message.
        result.unreadable = QString(error.message()).remove(QStringLiteral(" Nothing was written."));
        return result;
    }
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.unreadable = QStringLiteral("The edit history '%1' cannot be read: %2.").arg(historyPath, file.errorString());
        return result;
    }
    // One byte past the limit is read, so a file that grew after checkHistoryFile is still
    // refused.
    const QByteArray all = file.read(maxHistorySize + 1);
    if (all.size() > maxHistorySize) {
        result.unreadable = QStringLiteral("The edit history '%1' has grown past 256 MiB; it is refused.").arg(historyPath);
        return result;
    }
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        const bool complete = end >= 0;
        if (!complete)
            end = all.size();
        // Blank lines are counted too, so a line number matches the file.
        ++lineNumber;
        const QByteArray line = all.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        QString problem;
        std::optional<HistoryEntry> entry = parseHistoryLine(line, &problem);
        if (!entry) {
            // problemCount counts every bad line, while only the first maxHistoryProblems (counts
            // 0 to 99) get a message.
            if (result.problemCount++ >= maxHistoryProblems)
                continue;
            // A bad last line with no line break is said to be cut short rather than unreadable.
            result.problems << (complete ? QStringLiteral("line %1 cannot be read (%2)").arg(lineNumber).arg(problem)
                                         : QStringLiteral("line %1 was cut short").arg(lineNumber));
            continue;
        }
        entry->line = lineNumber;
        result.entries.push_back(std::move(*entry));
    }
    return result;
}

std::optional<HistoryEntry> readLastHistoryEntry(const QString& historyPath)
{
    checkHistoryFile(historyPath);
    QFile file(historyPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read back from the end in growing pieces until a whole readable line turns up.
    const qint64 size = file.size();
    // The pieces are 64 KiB, then 256 KiB, 1 MiB and so on, until a readable line is found or the
    // whole file has been read.
    for (qint64 piece = 64 * 1024;; piece *= 4) {
        const qint64 from = std::max<qint64>(0, size - piece);
        file.seek(from);
        const QByteArray tail = file.read(size - from);
        QList<QByteArray> lines = tail.split('\n');
        if (from > 0)
            lines.removeFirst();  // may start in the middle of a line
        // Lines are scanned from the last one, so a cut-short final line is passed over and the
        // readable line before it is returned.
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            const QByteArray trimmed = line->trimmed();
            if (trimmed.isEmpty())
                continue;
            if (std::optional<HistoryEntry> entry = parseHistoryLine(trimmed))
                return entry;
        }
        // The whole file was read without finding a readable line.
        if (from == 0)
            return std::nullopt;
    }
}

void appendHistoryEntry(const QString& historyPath, const HistoryEntry& entry)
{
    checkHistoryFile(historyPath);
    QFile file(historyPath);
    bool needsBreak = false;
    if (file.exists() && file.size() > 0 && file.open(QIODevice::ReadOnly)) {
        file.seek(file.size() - 1);
        // A last byte that is not a line break marks a line cut short. The break prepended below
        // keeps that line apart from the new entry.
        needsBreak = file.read(1) != "\n";
        file.close();
    }
    const auto fail = [&](const QString& why) {
        throw EditorError(QStringLiteral("Cannot write the edit history '%1': %2.").arg(historyPath, why));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        fail(file.errorString());
    QByteArray line = historyLine(entry) + '\n';
    if (needsBreak)
        line.prepend('\n');
    // A short write, a failed flush or a failed sync each throws, so returning normally means the
    // line reached the disk.
    if (file.write(line) != line.size() || !file.flush())
        fail(file.errorString());
    if (!syncFile(file))
        fail(QStringLiteral("it did not reach the disk"));
}

bool isRecoveryKind(HistoryKind kind)
{
    return kind == HistoryKind::Complete || kind == HistoryKind::Rollback;
}

const HistoryEntry* settledWrite(const std::vector<HistoryEntry>& entries, const HistoryEntry& entry)
{
    const HistoryEntry* at = &entry;
    while (at && isRecoveryKind(at->kind)) {
        const int of = at->of;
        // `of` must name an earlier entry, so each step goes to a lower number and the walk ends.
        // Example: rollback 9 of complete 7, which is of save 5, gives entry 5.
        if (of <= 0 || of >= at->number)
            return nullptr;  // an edited file; no loop is followed
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [of](const HistoryEntry& candidate) { return candidate.number == of; });
        // A recovery whose `of` entry is not in the list gives nullptr.
        at = found == entries.end() ? nullptr : &*found;
    }
    return at;
}

EntryState entryState(const HistoryEntry& entry, const std::vector<quint8>& image)
{
    bool allNew = true, allOld = true;
    // image[i] is the image's byte at entry.bytes[i].romOffset.
    for (size_t i = 0; i < entry.bytes.size(); ++i) {
        const HistoryByte& byte = entry.bytes[i];
        // A byte whose old and new values are equal cannot show whether the write happened, so it
        // is skipped. An entry with no changed bytes counts as Applied.
        if (byte.oldValue == byte.newValue)
            continue;
        // A single byte that holds neither value decides ChangedOutside at once.
        if (image[i] != byte.newValue && image[i] != byte.oldValue)
            return EntryState::ChangedOutside;
        if (image[i] != byte.newValue)
            allNew = false;
        if (image[i] != byte.oldValue)
            allOld = false;
    }
    if (allNew)
        return EntryState::Applied;
    if (allOld)
        return EntryState::NotApplied;
    // Bytes 10>27 and 00>05 with the image holding 27 and 00 give Mixed.
    return EntryState::Mixed;
}

} // namespace vantor
