/*
 * Rebuilds the state of the edit history from the history file and the image's bytes, and turns
 * undo, redo, revert, complete and roll back into write requests. EditHistory::read loads the
 * entries and compares the last entry, or the write a cut-short recovery settles, with the image
 * to find writes that never landed or landed in part. It then replays every entry in order to fill
 * the undo and redo stacks and each entry's status. Each request builder reads that history, picks
 * the entries, and lists the bytes the image must hold now (seen) and the bytes to write.
 * writeHistoryRequest passes the request maker to writeImage and turns an ImageChangedError into a
 * message.
 */
#include "history/edit_history.h"

#include "core/editor_error.h"
#include "core/report.h"
#include "core/rom_file.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <set>

namespace vantor {

namespace {

void removeFrom(std::vector<int>& stack, int number)
{
    // Every copy of the number is dropped, and nothing happens if it is absent.
    stack.erase(std::remove(stack.begin(), stack.end(), number), stack.end());
}

bool isHistoryCommand(HistoryKind kind)
{
    // Recovery kinds count as commands, so they never join the undo stack.
    return kind == HistoryKind::Undo || kind == HistoryKind::Redo || isRecoveryKind(kind);
}

// The image's bytes at the entry's offsets, in the entry's order (an offset past the end reads as
// a value no entry can hold, so such an entry never counts as applied).
std::vector<quint8> imageBytesFor(RomFile& file, const HistoryEntry& entry, bool& fits)
{
    std::vector<quint8> bytes;
    bytes.reserve(entry.bytes.size());
    fits = true;
    for (const HistoryByte& byte : entry.bytes) {
        // At the first offset past the end of the file, the list is cut short and fits is set
        // false, and the caller then takes the entry as NotApplied without comparing bytes.
        if (byte.romOffset + file.headerOffset() >= file.fileSize()) {
            fits = false;
            return bytes;
        }
        // Duplicated offsets are read once for each occurrence, so the list pairs one to one with
        // entry.bytes.
        bytes.push_back(file.readByte(byte.romOffset));
    }
    return bytes;
}

WriteRequest requestFor(HistoryKind kind, int of, const QString& what, const std::map<qint64, quint8>& expected,
                        const std::map<qint64, quint8>& target, const std::vector<qint64>& order)
{
    WriteRequest request;
    request.kind = kind;
    request.of = of;
    request.what = what;
    // seen holds one expected byte per offset, and the offsets come from the map.
    LoadedBytes seen;
    for (const auto& [offset, value] : expected)
        seen.remember(offset, QByteArray(1, char(value)));
    request.seen = seen;
    // Writes follow the order in which offsets were first met, not the map's sorted order.
    for (qint64 offset : order)
        request.batch.writeByte(offset, target.at(offset));
    return request;
}

// Writes an entry's bytes one way or the other, checking the image holds the other side.
WriteRequest entryRequest(const HistoryEntry& entry, bool backwards, HistoryKind kind, const QString& what)
{
    std::map<qint64, quint8> expected, target;
    std::vector<qint64> order;
    for (const HistoryByte& byte : entry.bytes) {
        // For an offset named twice, expected keeps the last assignment and target the first: with
        // 1→2 then 2→3 at one offset, an undo expects 3 and writes 1.
        expected[byte.romOffset] = backwards ? byte.newValue : byte.oldValue;
        if (target.try_emplace(byte.romOffset, backwards ? byte.oldValue : byte.newValue).second)
            order.push_back(byte.romOffset);
    }
    return requestFor(kind, entry.number, what, expected, target, order);
}

// The history an undo, redo or revert acts on: readable as a whole, and with no write waiting to
// be completed or rolled back (whose bytes would otherwise read as changed outside the editor).
EditHistory readForCommand(const RomSession& session)
{
    EditHistory history = EditHistory::read(session);
    // An unreadable history blocks every command.
    if (!history.unreadable().isEmpty())
        throw EditorError(history.unreadable() + QStringLiteral(" Nothing was written."));
    if (const HistoryEntry* torn = history.halfWritten()) {
        const HistoryEntry& last = *torn;
        throw EditorError(QStringLiteral("The last write in the edit history (entry %1, \"%2\") reached the image only "
                                         "in part. Complete it or roll it back first: open the image in the editor "
                                         "again, or use `vantor-cli recover`. Nothing was written.")
                              .arg(last.number)
                              .arg(last.what));
    }
    return history;
}

const HistoryEntry& lastEntry(const EditHistory& history)
{
    // An empty history is refused here.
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
    history.problemCount_ = read.problemCount;
    history.unreadable_ = std::move(read.unreadable);

    // Entries that never reached the image, or that wait to be settled, take no part in what
    // undo and redo offer: the stacks are as they were before them.
    std::set<int> left;
    int pending = 0;
    int unfinishedRecovery = 0;  // the last entry, a recovery that did not reach the image whole
    if (!history.entries_.empty()) {
        const HistoryEntry& last = history.entries_.back();
        RomFile file(session);
        // An entry that does not fit the file is NotApplied, and entryState is never asked about
        // it.
        const auto stateOf = [&](const HistoryEntry& entry) {
            bool fits = true;
            const std::vector<quint8> image = imageBytesFor(file, entry, fits);
            return fits ? entryState(entry, image) : EntryState::NotApplied;
        };
        // Only the last entry is compared with the image; earlier entries take their status from
        // the replay below.
        history.lastState_ = stateOf(last);
        // An entry changed since by another program did reach the image; undoing it then says where
        // the image differs.
        if (isRecoveryKind(last.kind)
            && (history.lastState_ == EntryState::NotApplied || history.lastState_ == EntryState::Mixed)) {
            // Cut short itself: the write it settles decides.
            unfinishedRecovery = last.number;
            // For example, if a cut-short rollback's write still reads Mixed, it stays pending; if
            // it reads NotApplied, it is left out.
            if (const HistoryEntry* settled = settledWrite(history.entries_, last)) {
                const EntryState state = stateOf(*settled);
                if (state == EntryState::Mixed)
                    pending = settled->number;
                else if (state == EntryState::NotApplied)
                    left.insert(settled->number);
            }
        } else if (history.lastState_ == EntryState::NotApplied) {
            // A last write that never reached the image is left out of the stacks.
            left.insert(last.number);
        } else if (history.lastState_ == EntryState::Mixed) {
            // A last write that landed in part becomes the half-written entry that commands refuse
            // to pass.
            pending = last.number;
        }
    }
    history.halfWritten_ = pending;
    std::map<int, HistoryKind> fate;  // a write cut short -> the kind of the last recovery that settled it
    for (const HistoryEntry& entry : history.entries_) {
        // An entry's skips number puts that entry among the ones that take no part.
        if (entry.skips)
            left.insert(entry.skips);
        // A later recovery of the same write overwrites an earlier one in fate, so the last
        // recovery decides.
        if (isRecoveryKind(entry.kind) && entry.number != unfinishedRecovery) {
            if (const HistoryEntry* settled = settledWrite(history.entries_, entry))
                fate[settled->number] = entry.kind;
        }
    }
    for (const auto& [number, kind] : fate) {
        // A rolled-back write counts as never applied unless it is the one still pending.
        if (kind == HistoryKind::Rollback && number != pending)
            left.insert(number);
    }

    // Only numbers whose status is exactly from are changed.
    const auto setStatus = [&](const std::vector<int>& numbers, Status from, Status to) {
        for (int number : numbers) {
            const auto found = history.status_.find(number);
            if (found != history.status_.end() && found->second == from)
                found->second = to;
        }
    };
    for (const HistoryEntry& entry : history.entries_) {
        if (left.count(entry.number)) {
            history.status_[entry.number] = Status::NeverApplied;
            continue;
        }
        if (entry.number == pending || entry.number == unfinishedRecovery) {
            // When a write is pending, the unfinished recovery shows HalfWritten as well;
            // otherwise it shows NeverApplied. The number 0 stands for none.
            history.status_[entry.number] = pending ? Status::HalfWritten : Status::NeverApplied;
            continue;
        }
        history.status_[entry.number] = Status::InForce;
        if (entry.kind == HistoryKind::Undo) {
            // Undoing moves the target from the undo stack to the redo stack. If the target was a
            // revert, the entries it took back return to InForce.
            removeFrom(history.undo_, entry.of);
            history.redo_.push_back(entry.of);
            history.status_[entry.of] = Status::Undone;
            // operator[] makes an empty list for an entry that reverted nothing.
            setStatus(history.reverted_[entry.of], Status::Reverted, Status::InForce);
        } else if (entry.kind == HistoryKind::Redo) {
            // Redo mirrors undo: the target returns to the undo stack, and the entries it reverts
            // are taken back again.
            removeFrom(history.redo_, entry.of);
            history.undo_.push_back(entry.of);
            history.status_[entry.of] = Status::InForce;
            setStatus(history.reverted_[entry.of], Status::InForce, Status::Reverted);
        } else if (!isHistoryCommand(entry.kind)) {
            if (entry.kind == HistoryKind::Revert) {
                std::vector<int>& takenBack = history.reverted_[entry.number];
                // status_ is ordered by number, so this walks every entry from entry.of on. Each
                // earlier in-force entry that is not a recovery becomes Reverted and is recorded
                // under this revert.
                for (auto it = history.status_.lower_bound(entry.of); it != history.status_.end(); ++it) {
                    const HistoryEntry* earlier = history.entry(it->first);
                    // it->first < entry.number keeps the revert itself, set InForce just above,
                    // out of its own list.
                    if (it->first < entry.number && it->second == Status::InForce && earlier
                        && !isRecoveryKind(earlier->kind)) {
                        it->second = Status::Reverted;
                        takenBack.push_back(it->first);
                    }
                }
            }
            // A write that changed no byte is nothing to undo.
            if (changedByteCount(entry.bytes) > 0) {
                // A new write empties the redo stack; reverts that changed bytes land here too.
                history.undo_.push_back(entry.number);
                history.redo_.clear();
            }
        }
    }
    return history;
}

EditHistory::Status EditHistory::status(int number) const
{
    const auto found = status_.find(number);
    // Unknown numbers count as never applied.
    return found == status_.end() ? Status::NeverApplied : found->second;
}

QString EditHistory::statusText(int number) const
{
    // ChangedOutside is tested first and only for the last entry, so it hides that entry's status
    // text.
    if (!entries_.empty() && entries_.back().number == number && lastState_ == EntryState::ChangedOutside)
        return QStringLiteral("changed since");
    switch (status(number)) {
    case Status::InForce:
        return QStringLiteral("in force");
    case Status::Undone:
        return QStringLiteral("undone");
    case Status::Reverted:
        return QStringLiteral("reverted");
    case Status::HalfWritten:
        return QStringLiteral("half written");
    case Status::NeverApplied:
        break;
    }
    return QStringLiteral("never applied");
}

std::vector<const HistoryEntry*> EditHistory::revertTakesBack(int number) const
{
    std::vector<const HistoryEntry*> takenBack;
    for (const HistoryEntry& entry : entries_) {
        // The entry named by number is included, along with every later one that still counts.
        if (entry.number >= number && status(entry.number) == Status::InForce && changedByteCount(entry.bytes) > 0
            && !isRecoveryKind(entry.kind))
            takenBack.push_back(&entry);
    }
    return takenBack;
}

const HistoryEntry* EditHistory::entry(int number) const
{
    // The binary search assumes ascending numbers, and the loop below covers files where they are
    // not.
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
    // problemCount_ can exceed the stored problems: with 8 problems, five lines are shown and then
    // "and 3 more".
    QStringList lines = problems_.mid(0, shown);
    if (problemCount_ > shown)
        lines << QStringLiteral("and %1 more").arg(problemCount_ - shown);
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
    const Status state = status(number);
    // Undone and reverted entries were still written to the image, so they count as applied.
    return state != Status::NeverApplied && state != Status::HalfWritten;
}

WriteRequest undoRequest(const RomSession& session)
{
    const EditHistory history = readForCommand(session);
    const HistoryEntry* entry = history.undoable();
    if (!entry)
        throw EditorError(QStringLiteral("There is nothing to undo."));
    // Going backwards, the image must hold the entry's new values and gets its old ones.
    WriteRequest request = entryRequest(*entry, true, HistoryKind::Undo, QStringLiteral("Undo: ") + entry->what);
    request.checksumMayDiffer = true;
    return request;
}

WriteRequest redoRequest(const RomSession& session)
{
    const EditHistory history = readForCommand(session);
    const HistoryEntry* entry = history.redoable();
    if (!entry)
        throw EditorError(QStringLiteral("There is nothing to redo."));
    // Going forwards, the image must hold the old values and gets the new ones again.
    WriteRequest request = entryRequest(*entry, false, HistoryKind::Redo, QStringLiteral("Redo: ") + entry->what);
    request.checksumMayDiffer = true;
    return request;
}

WriteRequest revertRequest(const RomSession& session, int number)
{
    const EditHistory history = readForCommand(session);
    const HistoryEntry* from = history.entry(number);
    if (!from)
        throw EditorError(QStringLiteral("The edit history has no entry %1.").arg(number));
    // Every offset goes back to what it held before the first applied entry from `number` on that
    // touched it, and must now hold what the last such entry wrote.
    std::map<qint64, quint8> expected, target;
    std::vector<qint64> order;
    for (const HistoryEntry& entry : history.entries()) {
        // Undone and reverted entries from number on still take part, because their bytes were
        // written.
        if (entry.number < number || !history.isApplied(entry.number))
            continue;
        for (const HistoryByte& byte : entry.bytes) {
            // With entry 4 writing 5→6 and entry 6 writing 6→9 at one offset, reverting to before
            // 4 expects 9 and writes 5.
            if (target.try_emplace(byte.romOffset, byte.oldValue).second)
                order.push_back(byte.romOffset);
            expected[byte.romOffset] = byte.newValue;
        }
    }
    WriteRequest request = requestFor(HistoryKind::Revert, number,
                                      QStringLiteral("Revert to before entry %1 (%2)").arg(number).arg(from->what),
                                      expected, target, order);
    request.checksumMayDiffer = true;
    return request;
}

namespace {

// The rest of a half-written last entry (forwards), or its old bytes (backwards).
WriteRequest recoveryRequest(const RomSession& session, bool backwards, HistoryKind kind, const QString& verb)
{
    // This reads the history directly rather than through readForCommand, which refuses exactly
    // the half-written state needed here.
    const EditHistory history = EditHistory::read(session);
    if (!history.unreadable().isEmpty())
        throw EditorError(history.unreadable() + QStringLiteral(" Nothing was written."));
    // The call is made only for its refusal of an empty history.
    lastEntry(history);
    const HistoryEntry* torn = history.halfWritten();
    if (!torn)
        throw EditorError(QStringLiteral("The last entry of the edit history is not half written."));
    // Always the write cut short, never an earlier recovery of it: a rollback run twice must not
    // roll back the rollback.
    WriteRequest request = entryRequest(*torn, backwards, kind, verb + torn->what);
    request.seen.reset();  // a mix of old and new bytes is what is expected here
    request.recovering = true;
    return request;
}

} // namespace

WriteRequest completeRequest(const RomSession& session)
{
    return recoveryRequest(session, false, HistoryKind::Complete, QStringLiteral("Complete: "));
}

WriteRequest rollBackRequest(const RomSession& session)
{
    return recoveryRequest(session, true, HistoryKind::Rollback, QStringLiteral("Roll back: "));
}

QString changedOutsideMessage(const ImageChangedError& error)
{
    return QStringLiteral("The image does not hold what the edit history says at ROM offset(s) %1: it was changed "
                          "outside the editor, or by a program that keeps no history. Nothing was written.")
        .arg(offsetList(error.offsets()));
}

WriteResult writeHistoryRequest(const RomSession& session, const std::function<WriteRequest()>& makeRequest,
                                QString* what)
{
    try {
        // The request is built inside writeImage's callback, and its text is copied out when what
        // is not null.
        return writeImage(session, [&] {
            WriteRequest request = makeRequest();
            if (what)
                *what = request.what;
            return request;
        });
    } catch (const ImageChangedError& error) {
        // The offsets where the image differs become part of the message.
        throw EditorError(changedOutsideMessage(error));
    }
}

WriteResult undoLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, [&] { return undoRequest(session); });
}

WriteResult redoLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, [&] { return redoRequest(session); });
}

WriteResult revertToBefore(const RomSession& session, int number)
{
    return writeHistoryRequest(session, [&] { return revertRequest(session, number); });
}

WriteResult completeLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, [&] { return completeRequest(session); });
}

WriteResult rollBackLastEntry(const RomSession& session)
{
    return writeHistoryRequest(session, [&] { return rollBackRequest(session); });
}

QStringList historyListing(const EditHistory& history)
{
    QStringList lines;
    for (const HistoryEntry& entry : history.entries()) {
        const int changed = changedByteCount(entry.bytes);
        QString state = history.statusText(entry.number);
        // In the listing, the short "changed since" text is spelled out as a fuller phrase.
        if (state == QLatin1String("changed since"))
            state = QStringLiteral("in force, changed since by another program");
        // Columns are the number, the local ISO time, the text, the changed-byte count and the
        // state.
        lines << QStringLiteral("%1  %2  %3  %4 changed  %5")
                     .arg(entry.number)
                     .arg(entry.time.toLocalTime().toString(Qt::ISODate), entry.what, countOf(changed, "byte", "bytes"), state);
    }
    return lines;
}

} // namespace vantor
