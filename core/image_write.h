#pragma once

#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/loaded_bytes.h"
#include "core/rom_session.h"
#include "core/write_batch.h"

#include <functional>
#include <optional>
#include <vector>

namespace vantor {

// One write to the image and what the history says of it.
struct WriteRequest {
    WriteBatch batch;
    QString what;                       // "Enemy 12 Drip Bat"
    HistoryKind kind = HistoryKind::Save;
    int of = 0;                         // see HistoryEntry
    // The bytes the caller saw: where the file now differs from them, nothing is written and
    // ImageChangedError names the offsets.
    std::optional<LoadedBytes> seen;
    // Completing or rolling back a half-written entry is allowed while the last entry is half written.
    bool recovering = false;
    // Undo, redo and revert: the four checksum bytes are no user data, so where only they differ
    // from `seen` the write goes ahead (and with the checksum setting carries the right ones).
    bool checksumMayDiffer = false;
};

struct WriteResult {
    int entry = 0;                    // the history entry written, 0 without a history
    std::vector<HistoryByte> bytes;   // every byte written, net, with its old value
};

// The file holds other bytes than the caller saw at these ROM offsets.
class ImageChangedError : public EditorError {
public:
    ImageChangedError(const QString& message, std::vector<qint64> offsets)
        : EditorError(message), offsets_(std::move(offsets)) {}
    const std::vector<qint64>& offsets() const { return offsets_; }

private:
    std::vector<qint64> offsets_;
};

// The one write path. Under the image's lock (see ImageLock), in one open of the image: the header offset is checked against the one
// at load, every offset against the file's size and, when given, the bytes the caller saw;
// the old bytes are read; with the checksum setting the four checksum bytes join the batch;
// with the history setting the entry is appended and flushed before the image is touched;
// then the bytes are written in order and flushed to disk. A write that fails midway puts the
// old bytes back and says whether that worked. An empty batch, or one that changes no byte,
// writes and records nothing.
WriteResult writeImage(const RomSession& session, const WriteRequest& request);
// The same with the request made under the lock: undo, redo and revert read the history and
// the image they act on while no other writer can change either.
WriteResult writeImage(const RomSession& session, const std::function<WriteRequest()>& makeRequest);

// The shorthand of writeImage for a plain save.
WriteResult applyBatch(const RomSession& session, const WriteBatch& batch, const QString& what);

// "0x100008, 0x100009 and 0x10000A" (ranges joined: "0x100000..0x100007"), at most a dozen shown.
QString offsetList(const std::vector<qint64>& offsets);

// Tests only: called at each stage of a write, to start a second writer exactly there.
enum class WriteStage { Locked, HistoryRead, HistoryAppended };
void setWriteStageHookForTests(std::function<void(WriteStage)> hook);

} // namespace vantor
