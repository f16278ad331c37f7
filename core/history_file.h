#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace vantor {

// One byte of a write: where, what it held before, what it holds after.
struct HistoryByte {
    qint64 romOffset = 0;
    quint8 oldValue = 0;
    quint8 newValue = 0;
    bool operator==(const HistoryByte&) const = default;
};

// How many of the bytes a write wrote hold another value than before.
int changedByteCount(const std::vector<HistoryByte>& bytes);

// What made a write, as its entry names it ("save", "undo", ...). A kind this program does
// not know (from a later version, or an edited file) is Unknown and counts as a plain save.
enum class HistoryKind { Save, Undo, Redo, Revert, Complete, Rollback, Unknown };

QString historyKindText(HistoryKind kind);             // empty for Unknown
HistoryKind historyKindFromText(const QString& text);  // Unknown for a text no kind has

// One write to the image, as one line of "<image>.history" (JSON Lines, append-only).
struct HistoryEntry {
    int number = 0;       // 1, 2, ... in the order written
    QDateTime time;       // UTC
    QString what;         // "Enemy 12 Drip Bat", "Undo: Level table", "Fix checksum"
    HistoryKind kind = HistoryKind::Save;
    QString unknownKind;  // the text of an Unknown kind, kept as read
    int of = 0;           // the entry an undo, redo, complete or rollback acts on; a revert's first entry undone
    int skips = 0;        // the entry before this one never reached the image
    std::vector<HistoryByte> bytes;
    int line = 0;         // line number in the file, from 1
};

// What is said of a history on reading: the lines that could not be read, by number.
struct HistoryRead {
    std::vector<HistoryEntry> entries;
    QStringList problems;   // "line 12 cannot be read: ...", the first maxHistoryProblems of them
    int problemCount = 0;   // all of them
    QString unreadable;     // why the file as a whole cannot be read (not a regular file, too large)
};

constexpr int maxHistoryProblems = 100;
constexpr qint64 maxHistorySize = qint64(256) * 1024 * 1024;

QString historyPathFor(const QString& imagePath);

// Throws EditorError unless the history is missing or a regular file of at most
// maxHistorySize bytes: a pipe would block every read, a device never end.
void checkHistoryFile(const QString& historyPath);

QByteArray historyLine(const HistoryEntry& entry);  // without the line break
std::optional<HistoryEntry> parseHistoryLine(const QByteArray& line, QString* problem = nullptr);

// Every readable entry of the file; a missing file is an empty history, one that cannot be read
// says why in `unreadable`. The file is never changed by reading, whatever it holds.
HistoryRead readHistory(const QString& historyPath);
// The last readable entry, read from the end of the file (cheap for a long history). Throws
// EditorError for a history checkHistoryFile refuses.
std::optional<HistoryEntry> readLastHistoryEntry(const QString& historyPath);

// Appends one line and makes sure it reached the disk; throws EditorError when it could not.
// A file whose last line was cut short gets its line break first, so that line stays as it was.
void appendHistoryEntry(const QString& historyPath, const HistoryEntry& entry);

// complete and rollback: entries that settle a write cut short, which their `of` names.
bool isRecoveryKind(HistoryKind kind);
// The write a recovery entry settles, following recoveries of recoveries back to it; the entry
// itself when it is no recovery, nullptr when the history does not hold the write.
const HistoryEntry* settledWrite(const std::vector<HistoryEntry>& entries, const HistoryEntry& entry);

// Whether the image holds an entry's bytes: all new values, all old ones, a mix of the two (a
// write that stopped midway), or at some byte neither (changed since by another program).
enum class EntryState { Applied, NotApplied, Mixed, ChangedOutside };
EntryState entryState(const HistoryEntry& entry, const std::vector<quint8>& imageBytesAtOffsets);

} // namespace vantor
