#pragma once

#include "core/history_file.h"
#include "core/image_write.h"
#include "core/rom_session.h"

#include <optional>
#include <vector>

namespace vantor {

// The edit history of an image, read whole, with what can be undone and redone now.
// Undo, redo and revert are themselves written as entries, so nothing is ever lost.
class EditHistory {
public:
    // Reads "<image>.history" and checks its last entry against the image.
    static EditHistory read(const RomSession& session);

    const std::vector<HistoryEntry>& entries() const { return entries_; }
    const QStringList& problems() const { return problems_; }
    // The first few problems and how many more, for a message: "line 3 cannot be read (...); and 40 more".
    QString problemsSummary() const;
    const HistoryEntry* entry(int number) const;

    // The entry an undo would take back, and the one a redo would put back again.
    const HistoryEntry* undoable() const;
    const HistoryEntry* redoable() const;

    // The last entry against the image: all its new bytes there, all its old ones, or a mix
    // (the program or the machine stopped in the middle of writing it).
    EntryState lastState() const { return lastState_; }
    bool lastIsHalfWritten() const { return !entries_.empty() && lastState_ == EntryState::Mixed; }
    // Whether entry n reached the image (false for one that never did, or was rolled back).
    bool isApplied(int number) const;

private:
    std::vector<HistoryEntry> entries_;
    QStringList problems_;
    std::vector<int> undo_, redo_;
    std::vector<int> neverApplied_;
    EntryState lastState_ = EntryState::Applied;
};

// Each checks that the image still holds what the history says it should; where it does not
// (changed outside the editor), nothing is written and the message names the offsets.
WriteResult undoLastEntry(const RomSession& session);
WriteResult redoLastEntry(const RomSession& session);
// Writes back what every offset held before entry `number`; itself an entry, so it can be undone.
WriteResult revertToBefore(const RomSession& session, int number);
// For a last entry that reached the image only in part: write the rest of it, or its old bytes.
WriteResult completeLastEntry(const RomSession& session);
WriteResult rollBackLastEntry(const RomSession& session);

// The requests behind the commands above, for callers that write through commitWrite.
WriteRequest undoRequest(const RomSession& session);
WriteRequest redoRequest(const RomSession& session);
WriteRequest revertRequest(const RomSession& session, int number);
WriteRequest completeRequest(const RomSession& session);
WriteRequest rollBackRequest(const RomSession& session);

// Runs a request built above; turns "the image changed" into the history's own message.
WriteResult writeHistoryRequest(const RomSession& session, const WriteRequest& request);
// That message: the image does not hold at these offsets what the history says.
QString changedOutsideMessage(const ImageChangedError& error);

// "number, time, what, bytes changed, applied or not", one line an entry, oldest first.
QStringList historyListing(const EditHistory& history);

} // namespace vantor
