/*
 * The single path by which bytes reach the image. writeImage takes the image's lock and builds the
 * request under it, then writeLocked runs in order: every offset is range-checked, one span is
 * read, the caller's loaded bytes are compared with it, the checksum bytes are added, the history
 * entry is appended, the bytes are written, and the file is synced. A failed write or sync writes
 * every old byte back and reports which offsets may still hold new values. followHistory chooses
 * the new entry's number from the state of the last entry on disk.
 */
#include "core/image_write.h"

#include "core/checksum.h"
#include "core/image_lock.h"
#include "core/report.h"
#include "core/loaded_bytes.h"
#include "core/rom_file.h"

#include <QDateTime>
#include <algorithm>
#include <map>

namespace vantor {

namespace {

// Set only by setWriteStageHookForTests; while it is empty, reached does nothing.
std::function<void(WriteStage)> stageHook;

void reached(WriteStage stage)
{
    if (stageHook)
        stageHook(stage);
}

// The system's error text as the middle of a sentence: "no space left on device".
QString reason(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // Only a capital followed by a small letter is lowered, so "Disk full." becomes "disk full"
    // while "EIO" keeps its capitals.
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// Bytes of the file read once over the span the writes cover.
class Span {
public:
    // Reads last - first + 1 bytes starting at `first`; at() indexes from `first`, so first 0x100
    // and last 0x103 read four bytes and at(0x102) is bytes_[2]. Callers must ask only for offsets
    // in [first, last].
    Span(RomFile& file, qint64 first, qint64 last) : first_(first), bytes_(file.readBytes(first, last - first + 1)) {}
    quint8 at(qint64 romOffset) const { return quint8(bytes_[romOffset - first_]); }
    QByteArray& bytes() { return bytes_; }
    qint64 first() const { return first_; }

private:
    qint64 first_;
    QByteArray bytes_;
};

struct NetWrite {
    qint64 romOffset;
    quint8 value;
};

// Every offset once, in the order first written, with the value written last.
std::vector<NetWrite> netWrites(const WriteBatch& batch)
{
    std::vector<NetWrite> net;
    std::map<qint64, size_t> index;
    for (const WriteBatch::Write& write : batch.writes()) {
        // try_emplace records the slot the offset would take in `net`; a repeated offset keeps its
        // first slot and takes the new value. Writes (5,A), (3,B), (5,C) give (5,C), (3,B).
        const auto [found, added] = index.try_emplace(write.romOffset, net.size());
        if (added)
            net.push_back({write.romOffset, write.value});
        else
            net[found->second].value = write.value;
    }
    return net;
}

bool isChecksumByte(qint64 romOffset)
{
    return romOffset >= checksumComplementOffset && romOffset < checksumComplementOffset + 4;
}

// Offsets the window never loaded (at() gives nullopt) are not compared, and every differing
// offset is gathered before the single throw.
void checkSeen(const Span& span, const std::vector<NetWrite>& net, const LoadedBytes& seen, bool checksumMayDiffer)
{
    std::vector<qint64> changed;
    for (const NetWrite& write : net) {
        if (checksumMayDiffer && isChecksumByte(write.romOffset))
            continue;
        const std::optional<quint8> value = seen.at(write.romOffset);
        if (value && *value != span.at(write.romOffset))
            changed.push_back(write.romOffset);
    }
    if (!changed.empty()) {
        throw ImageChangedError(QStringLiteral("The image holds other bytes than were loaded at ROM offset(s) %1. "
                                               "Nothing was written.").arg(offsetList(changed)),
                                changed);
    }
}

// The state of the history's last entry against the image, and what the new entry follows.
int followHistory(RomFile& file, const QString& historyPath, const WriteRequest& request, int& skips)
{
    const std::optional<HistoryEntry> last = readLastHistoryEntry(historyPath);
    // With no entry yet the new one is number 1, and `skips` is left as the caller set it.
    if (!last)
        return 1;
    const auto stateOf = [&](const HistoryEntry& entry) {
        std::vector<quint8> image;
        image.reserve(entry.bytes.size());
        for (const HistoryByte& byte : entry.bytes) {
            // An entry past the end of this file cannot be this image's; treat it as never applied.
            if (byte.romOffset + file.headerOffset() >= file.fileSize())
                return EntryState::NotApplied;
            image.push_back(file.readByte(byte.romOffset));
        }
        return entryState(entry, image);
    };
    EntryState state = stateOf(*last);
    HistoryEntry torn = *last;
    // Only a recovery entry that is not applied, or only partly applied, leads to a read of the
    // whole history to judge the write it was meant to settle.
    if (isRecoveryKind(last->kind) && (state == EntryState::NotApplied || state == EntryState::Mixed)) {
        // A recovery cut short: the write it was to settle may still be torn.
        const HistoryRead all = readHistory(historyPath);
        if (const HistoryEntry* settled = settledWrite(all.entries, *last); settled && stateOf(*settled) == EntryState::Mixed) {
            state = EntryState::Mixed;
            torn = *settled;
        }
    }
    switch (state) {
    case EntryState::Applied:
    case EntryState::ChangedOutside:  // it was written; another program changed it since
        break;
    case EntryState::NotApplied:
        // The new entry records that the last entry never reached the image.
        skips = last->number;
        break;
    case EntryState::Mixed:
        // A torn last entry blocks every write except a recovery, which exists to settle it.
        if (!request.recovering) {
            throw EditorError(QStringLiteral("The last write in the edit history (entry %1, \"%2\") reached the image "
                                             "only in part. Complete it or roll it back first: open the image in the "
                                             "editor again, or use `vantor-cli recover`. Nothing was written.")
                                  .arg(torn.number).arg(torn.what));
        }
        break;
    }
    // Numbers continue whether or not the last entry was applied: after entry 7 comes entry 8.
    return last->number + 1;
}

} // namespace

QString offsetList(const std::vector<qint64>& offsets)
{
    std::vector<qint64> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    // Sorting and dropping duplicates lets runs of neighbouring offsets be found in a single pass.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList parts;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        // Extends j while the next offset is exactly one more, so sorted offsets 1, 2, 3 and 7
        // give the two parts "1..3" and "7".
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1)
            ++j;
        parts << (j == i ? offsetText(sorted[i]) : offsetText(sorted[i]) + QStringLiteral("..") + offsetText(sorted[j]));
        i = j + 1;
    }
    constexpr int shown = 12;
    // Counts parts, not offsets: 15 parts keep the first 12 and add "3 more", which then follows
    // the final " and ".
    if (parts.size() > shown) {
        const qsizetype more = parts.size() - shown;
        parts = parts.mid(0, shown);
        parts << QStringLiteral("%1 more").arg(more);
    }
    if (parts.size() == 1)
        return parts.constFirst();
    const QString lastPart = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + lastPart;
}

namespace {

WriteResult writeLocked(const RomSession& session, const WriteRequest& request)
{
    WriteResult result;
    RomFile file(session, RomFile::Mode::ReadWrite);
    if (request.batch.isEmpty())
        return result;
    // Every offset is checked before the span is read or anything is written.
    for (const WriteBatch::Write& write : request.batch.writes())
        file.checkRange(write.romOffset, 1, "write");

    WriteBatch batch = request.batch;
    // The checksum is kept only for images of exactly checksumImageSize bytes with the setting on.
    const bool checksum = session.policy.keepChecksum && file.romSize() == checksumImageSize;
    std::vector<NetWrite> net = netWrites(batch);
    // `net` is not empty here because the batch is not.
    qint64 first = net.front().romOffset, last = first;
    for (const NetWrite& write : net) {
        first = std::min(first, write.romOffset);
        last = std::max(last, write.romOffset);
    }
    // The checksum covers the whole image, so the span becomes the whole image and already holds
    // the checksum bytes' old values.
    if (checksum) {
        first = 0;
        last = checksumImageSize - 1;
    }
    Span span(file, first, last);
    if (request.seen)
        checkSeen(span, net, *request.seen, request.checksumMayDiffer);

    if (checksum) {
        // Worked out on the image as it will be, so the checksum bytes land in this same write.
        QByteArray after = span.bytes();
        // Indexing by ROM offset is valid only because the span starts at 0 in this branch.
        for (const NetWrite& write : net)
            after[write.romOffset] = char(write.value);
        batch.append(checksumBatch(checksumOf(after)->computed));
        // The computed checksum bytes come last, so netWrites lets them replace any value the
        // caller wrote to those four offsets.
        net = netWrites(batch);
    }

    // Old values come from the span that was read, new values from the net writes, checksum bytes
    // included.
    for (const NetWrite& write : net)
        result.bytes.push_back({write.romOffset, span.at(write.romOffset), write.value});
    if (changedByteCount(result.bytes) == 0)
        return result;  // nothing to undo later, so nothing to record

    if (session.policy.keepHistory) {
        const QString historyPath = historyPathFor(session.romPath);
        const QString turnOff = QStringLiteral(" Nothing was saved. To save without a history, turn off \"Keep an edit "
                                               "history beside the image\".");
        try {
            checkHistoryFile(historyPath);
        } catch (const EditorError& error) {
            // The history check's own "Nothing was written." is dropped, so the message ends with
            // the advice to turn the history off.
            throw EditorError(QString(error.message()).remove(QStringLiteral(" Nothing was written.")) + turnOff);
        }
        HistoryEntry entry;
        entry.number = followHistory(file, historyPath, request, entry.skips);
        reached(WriteStage::HistoryRead);
        entry.time = QDateTime::currentDateTimeUtc();
        entry.what = request.what;
        entry.kind = request.kind;
        entry.of = request.of;
        entry.bytes = result.bytes;
        try {
            // The entry is appended before the image is touched, so a write that stops midway
            // leaves an entry that followHistory later finds Mixed.
            appendHistoryEntry(historyPath, entry);
        } catch (const EditorError& error) {
            throw EditorError(error.message() + turnOff);
        }
        result.entry = entry.number;
        reached(WriteStage::HistoryAppended);
    }

    // Bytes that follow each other in the batch go to the file in one write, so a whole table
    // (an import) costs one system call, not one per byte.
    QString error;
    bool written = true;
    const std::vector<WriteBatch::Write>& writes = batch.writes();
    // Runs follow the batch's order, not sorted offsets: writes to 10, 11, 12 and then 5 become
    // two writes, 10..12 and 5. Repeated offsets are written in order, so the last value stays.
    // The first failed write ends the loop.
    for (size_t first = 0; first < writes.size() && written;) {
        QByteArray run(1, char(writes[first].value));
        size_t next = first + 1;
        for (; next < writes.size() && writes[next].romOffset == writes[next - 1].romOffset + 1; ++next)
            run += char(writes[next].value);
        written = file.writeBytes(writes[first].romOffset, run, error);
        first = next;
    }
    if (written && file.sync(error))
        return result;

    // Put every old byte back: which of the new ones reached the disk is not known.
    QString rollbackError;
    std::vector<qint64> unsure;
    // Every net offset is written back, the checksum bytes too, and each one that fails is noted.
    for (const HistoryByte& byte : result.bytes) {
        QString byteError;
        if (!file.writeByte(byte.romOffset, byte.oldValue, byteError)) {
            unsure.push_back(byte.romOffset);
            rollbackError = byteError;
        }
    }
    if (unsure.empty() && !file.sync(rollbackError)) {
        // Only what the file does not hold as before is in doubt: read it back before saying so.
        for (const HistoryByte& byte : result.bytes) {
            try {
                if (file.readByte(byte.romOffset) != byte.oldValue)
                    unsure.push_back(byte.romOffset);
            } catch (const EditorError&) {
                unsure.push_back(byte.romOffset);
            }
        }
    }
    // An empty list means every old byte is known to be back in place.
    if (unsure.empty())
        throw EditorError(QStringLiteral("Saving failed: %1. Nothing was changed.").arg(reason(error)));
    throw EditorError(QStringLiteral("Saving failed: %1. Putting the old bytes back failed too (%2): ROM offset(s) %3 "
                                     "may hold new values.")
                          .arg(reason(error), reason(rollbackError), offsetList(unsure)));
}

} // namespace

WriteResult writeImage(const RomSession& session, const WriteRequest& request)
{
    // Wraps the request in a function that returns it, so both overloads share the lock-then-write
    // path.
    return writeImage(session, [&] { return request; });
}

WriteResult writeImage(const RomSession& session, const std::function<WriteRequest()>& makeRequest)
{
    // The lock is held until writeLocked returns or throws, and it also covers makeRequest, so
    // what the request reads cannot change before it is written.
    const ImageLock lock(session.romPath);
    reached(WriteStage::Locked);
    return writeLocked(session, makeRequest());
}

void setWriteStageHookForTests(std::function<void(WriteStage)> hook)
{
    stageHook = std::move(hook);
}

WriteResult applyBatch(const RomSession& session, const WriteBatch& batch, const QString& what)
{
    // A plain save: kind Save, no loaded bytes, so nothing is compared with the file.
    WriteRequest request;
    request.batch = batch;
    request.what = what;
    return writeImage(session, request);
}

} // namespace vantor
