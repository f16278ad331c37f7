#pragma once

#include "core/history_file.h"
#include "core/image_write.h"
#include "core/rom_session.h"

#include <functional>
#include <map>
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
    // The first lines that cannot be read (at most maxHistoryProblems) and how many there are.
    const QStringList& problems() const { return problems_; }
    int problemCount() const { return problemCount_; }
    // The first few problems and how many more, for a message: "line 3 cannot be read (...); and 40 more".
    QString problemsSummary() const;
    // Why the history file as a whole cannot be read; empty when it can (or is missing).
    const QString& unreadable() const { return unreadable_; }
    const HistoryEntry* entry(int number) const;

    // The entry an undo would take back, and the one a redo would put back again.
    const HistoryEntry* undoable() const;
    const HistoryEntry* redoable() const;

    // The last entry against the image: all its new bytes there, all its old ones, or a mix
    // (the program or the machine stopped in the middle of writing it).
    EntryState lastState() const { return lastState_; }
    // A write that reached the image only in part and waits to be completed or rolled back: the
    // last entry, or the one a recovery cut short itself was settling.
    bool lastIsHalfWritten() const { return halfWritten_ != 0; }
    const HistoryEntry* halfWritten() const { return halfWritten_ ? entry(halfWritten_) : nullptr; }
    // Whether entry n reached the image (false for one that never did, or was rolled back).
    bool isApplied(int number) const;

    // What an entry's bytes are to the image now.
    enum class Status { InForce, Undone, Reverted, NeverApplied, HalfWritten };
    Status status(int number) const;
    // "in force", "undone", "reverted", "never applied", "half written"; "changed since" for a
    // last entry another program has written over.
    QString statusText(int number) const;
    // The entries a revert to before entry `number` takes back: those in force from it on.
    std::vector<const HistoryEntry*> revertTakesBack(int number) const;

private:
    std::vector<HistoryEntry> entries_;
    QStringList problems_;
    int problemCount_ = 0;
    QString unreadable_;
    std::vector<int> undo_, redo_;
    std::map<int, Status> status_;
    std::map<int, std::vector<int>> reverted_;  // a revert entry's number -> the entries it took back
    EntryState lastState_ = EntryState::Applied;
    int halfWritten_ = 0;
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

// Builds a request above under the image's lock and writes it; turns "the image changed" into
// the history's own message. `what`, when given, receives the request's description.
WriteResult writeHistoryRequest(const RomSession& session, const std::function<WriteRequest()>& makeRequest,
                                QString* what = nullptr);
// That message: the image does not hold at these offsets what the history says.
QString changedOutsideMessage(const ImageChangedError& error);

// "number, time, what, bytes changed, state", one line an entry, oldest first.
QStringList historyListing(const EditHistory& history);

} // namespace vantor
