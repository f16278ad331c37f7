#include "history/edit_history.h"

#include "core/editor_error.h"
#include "core/report.h"
#include "core/rom_file.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace vantor {

namespace {

void removeFrom(std::vector<int>& stack, int number)
{
    stack.erase(std::remove(stack.begin(), stack.end(), number), stack.end());
}

bool isHistoryCommand(const QString& kind)
{
    return kind == QLatin1String("undo") || kind == QLatin1String("redo") || kind == QLatin1String("complete")
        || kind == QLatin1String("rollback");
}

// The image's bytes at the entry's offsets, in the entry's order (an offset past the end reads as
// a value no entry can hold, so such an entry never counts as applied).
std::vector<quint8> imageBytesFor(RomFile& file, const HistoryEntry& entry, bool& fits)
{
    std::vector<quint8> bytes;
    bytes.reserve(entry.bytes.size());
    fits = true;
    for (const HistoryByte& byte : entry.bytes) {
        if (byte.romOffset + file.headerOffset() >= file.fileSize()) {
            fits = false;
            return bytes;
        }
        bytes.push_back(file.readByte(byte.romOffset));
    }
    return bytes;
}

WriteRequest requestFor(const QString& kind, int of, const QString& what, const std::map<qint64, quint8>& expected,
                        const std::map<qint64, quint8>& target, const std::vector<qint64>& order)
{
    WriteRequest request;
    request.kind = kind;
    request.of = of;
    request.what = what;
    LoadedBytes seen;
    for (const auto& [offset, value] : expected)
        seen.remember(offset, QByteArray(1, char(value)));
    request.seen = seen;
    for (qint64 offset : order)
        request.batch.writeByte(offset, target.at(offset));
    return request;
}

// Writes an entry's bytes one way or the other, checking the image holds the other side.
WriteRequest entryRequest(const HistoryEntry& entry, bool backwards, const QString& kind, const QString& what)
{
    std::map<qint64, quint8> expected, target;
    std::vector<qint64> order;
    for (const HistoryByte& byte : entry.bytes) {
        expected[byte.romOffset] = backwards ? byte.newValue : byte.oldValue;
        if (target.try_emplace(byte.romOffset, backwards ? byte.oldValue : byte.newValue).second)
            order.push_back(byte.romOffset);
    }
    return requestFor(kind, entry.number, what, expected, target, order);
}

const HistoryEntry& lastEntry(const EditHistory& history)
{
    if (history.entries().empty())
        throw EditorError(QStringLiteral("The image has no edit history."));
    return history.entries().back();
}

} // namespace

EditHistory EditHistory::read(const RomSession& session)
{
    EditHistory history;
    HistoryRead read = readHistory(historyPathFor(session.romPath));
    history.entries_ = std::move(read.entries);
    history.problems_ = std::move(read.problems);

    for (const HistoryEntry& entry : history.entries_) {
        if (entry.skips) {
            removeFrom(history.undo_, entry.skips);
            removeFrom(history.redo_, entry.skips);
            history.neverApplied_.push_back(entry.skips);
        }
        if (entry.kind == QLatin1String("undo")) {
            removeFrom(history.undo_, entry.of);
            history.redo_.push_back(entry.of);
        } else if (entry.kind == QLatin1String("redo")) {
            removeFrom(history.redo_, entry.of);
            history.undo_.push_back(entry.of);
        } else if (entry.kind == QLatin1String("rollback")) {
            removeFrom(history.undo_, entry.of);
            history.neverApplied_.push_back(entry.of);
        } else if (!isHistoryCommand(entry.kind)) {
            history.undo_.push_back(entry.number);
            history.redo_.clear();
        }
    }

    if (!history.entries_.empty()) {
        const HistoryEntry& last = history.entries_.back();
        RomFile file(session);
        bool fits = true;
        const std::vector<quint8> image = imageBytesFor(file, last, fits);
        history.lastState_ = fits ? entryState(last, image) : EntryState::NotApplied;
        // An entry changed since by another program did reach the image; undoing it then says where
        // the image differs.
        if (history.lastState_ == EntryState::NotApplied || history.lastState_ == EntryState::Mixed) {
            // An entry that did not reach the image whole is shown so and never undone.
            const int target = isHistoryCommand(last.kind) ? 0 : last.number;
            removeFrom(history.undo_, target);
            if (last.kind == QLatin1String("undo") || last.kind == QLatin1String("redo")) {
                // The undo or redo did not happen: the stacks stay as they were before it.
                removeFrom(history.redo_, last.of);
                removeFrom(history.undo_, last.of);
                (last.kind == QLatin1String("undo") ? history.undo_ : history.redo_).push_back(last.of);
            }
            if (history.lastState_ == EntryState::NotApplied)
                history.neverApplied_.push_back(last.number);
        }
    }
    return history;
}

const HistoryEntry* EditHistory::entry(int number) const
{
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), number,
                                        [](const HistoryEntry& entry, int n) { return entry.number < n; });
    if (found != entries_.end() && found->number == number)
        return &*found;
    for (const HistoryEntry& candidate : entries_) {  // numbers out of order in an edited file
        if (candidate.number == number)
            return &candidate;
    }
    return nullptr;
}

QString EditHistory::problemsSummary() const
{
    constexpr int shown = 5;
    QStringList lines = problems_.mid(0, shown);
    if (problems_.size() > shown)
        lines << QStringLiteral("and %1 more").arg(problems_.size() - shown);
    return lines.join(QStringLiteral("; "));
}

const HistoryEntry* EditHistory::undoable() const
{
    return undo_.empty() ? nullptr : entry(undo_.back());
}

const HistoryEntry* EditHistory::redoable() const
{
    return redo_.empty() ? nullptr : entry(redo_.back());
}

bool EditHistory::isApplied(int number) const
{
    if (std::find(neverApplied_.begin(), neverApplied_.end(), number) != neverApplied_.end())
        return false;
    return !(lastIsHalfWritten() && entries_.back().number == number);
}

WriteRequest undoRequest(const RomSession& session)
{
    const EditHistory history = EditHistory::read(session);
    const HistoryEntry* entry = history.undoable();
    if (!entry)
        throw EditorError(QStringLiteral("There is nothing to undo."));
    return entryRequest(*entry, true, QStringLiteral("undo"), QStringLiteral("Undo: ") + entry->what);
}

WriteRequest redoRequest(const RomSession& session)
{
    const EditHistory history = EditHistory::read(session);
    const HistoryEntry* entry = history.redoable();
    if (!entry)
        throw EditorError(QStringLiteral("There is nothing to redo."));
    return entryRequest(*entry, false, QStringLiteral("redo"), QStringLiteral("Redo: ") + entry->what);
}

WriteRequest revertRequest(const RomSession& session, int number)
{
    const EditHistory history = EditHistory::read(session);
    const HistoryEntry* from = history.entry(number);
    if (!from)
        throw EditorError(QStringLiteral("The edit history has no entry %1.").arg(number));
    // Every offset goes back to what it held before the first applied entry from `number` on that
    // touched it, and must now hold what the last such entry wrote.
    std::map<qint64, quint8> expected, target;
    std::vector<qint64> order;
    for (const HistoryEntry& entry : history.entries()) {
        if (entry.number < number || !history.isApplied(entry.number))
            continue;
        for (const HistoryByte& byte : entry.bytes) {
            if (target.try_emplace(byte.romOffset, byte.oldValue).second)
                order.push_back(byte.romOffset);
            expected[byte.romOffset] = byte.newValue;
        }
    }
    return requestFor(QStringLiteral("revert"), number,
                      QStringLiteral("Revert to before entry %1 (%2)").arg(number).arg(from->what), expected, target,
                      order);
}

namespace {

// The rest of a half-written last entry (forwards), or its old bytes (backwards).
WriteRequest recoveryRequest(const RomSession& session, bool backwards, const QString& kind, const QString& verb)
{
    const EditHistory history = EditHistory::read(session);
    const HistoryEntry& last = lastEntry(history);
    if (!history.lastIsHalfWritten())
        throw EditorError(QStringLiteral("The last entry of the edit history is not half written."));
    WriteRequest request = entryRequest(last, backwards, kind, verb + last.what);
    request.seen.reset();  // a mix of old and new bytes is what is expected here
    request.recovering = true;
    return request;
}

} // namespace

WriteRequest completeRequest(const RomSession& session)
{
    return recoveryRequest(session, false, QStringLiteral("complete"), QStringLiteral("Complete: "));
}

WriteRequest rollBackRequest(const RomSession& session)
{
    return recoveryRequest(session, true, QStringLiteral("rollback"), QStringLiteral("Roll back: "));
}

QString changedOutsideMessage(const ImageChangedError& error)
{
    return QStringLiteral("The image does not hold what the edit history says at ROM offset(s) %1: it was changed "
                          "outside the editor, or by a program that keeps no history. Nothing was written.")
        .arg(offsetList(error.offsets()));
}

WriteResult writeHistoryRequest(const RomSession& session, const WriteRequest& request)
{
    try {
        return writeImage(session, request);
    } catch (const ImageChangedError& error) {
        throw EditorError(changedOutsideMessage(error));
    }
}

WriteResult undoLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, undoRequest(session));
}

WriteResult redoLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, redoRequest(session));
}

WriteResult revertToBefore(const RomSession& session, int number)
{
    return writeHistoryRequest(session, revertRequest(session, number));
}

WriteResult completeLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, completeRequest(session));
}

WriteResult rollBackLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, rollBackRequest(session));
}

QStringList historyListing(const EditHistory& history)
{
    QStringList lines;
    for (const HistoryEntry& entry : history.entries()) {
        const int changed = changedByteCount(entry.bytes);
        QString state = history.isApplied(entry.number) ? QStringLiteral("applied") : QStringLiteral("not applied");
        if (entry.number == history.entries().back().number) {
            if (history.lastIsHalfWritten())
                state = QStringLiteral("half written");
            else if (history.lastState() == EntryState::ChangedOutside)
                state = QStringLiteral("applied, changed since by another program");
        }
        lines << QStringLiteral("%1  %2  %3  %4 changed  %5")
                     .arg(entry.number)
                     .arg(entry.time.toLocalTime().toString(Qt::ISODate), entry.what, countOf(changed, "byte", "bytes"), state);
    }
    return lines;
}

} // namespace vantor
