/*
 * Creates and applies BPS patches: a header of sizes, then actions that build the target from
 * source bytes, literal bytes and target bytes already written, then three CRC32 checksums.
 * createBps finds where source and target differ, lets targetReadRuns choose which differing spans
 * to join, fills the gaps with SourceRead and hands each run to BpsEncoder, which cuts copies out
 * of the literal bytes where they save space. applyBps reads the header, walks the actions once
 * only to check them, compares checksums, then walks them again to write the target.
 */
#include "patch/bps_patch.h"

#include "core/editor_error.h"
#include "patch/patch_text.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <zlib.h>

namespace vantor {

using patch_text::crcText;

namespace {

// The two low bits of an action code; the length minus one fills the bits above them.
enum Command { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// The footer holds the source CRC, the target CRC and the patch CRC, four little-endian bytes
// each.
constexpr qint64 footerSize = 12;

void appendLittleEndian32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// Builds the value from the highest byte down, so the bytes 78 56 34 12 give 0x12345678.
quint32 readLittleEndian32(const QByteArray& bytes, qint64 at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

void checkImageSize(qint64 size, const char* which)
{
    if (size > maxBpsImageSize)
        throw EditorError(QStringLiteral("The %1 image has %2 bytes; BPS patches here are limited to 64 MiB.")
                              .arg(QLatin1String(which))
                              .arg(size));
}

} // namespace

// Seven bits a byte, lowest first, with the top bit marking the last byte. After each byte but the
// last, the remaining value is lowered by one, so no value has two encodings: 127 gives 0xFF, and
// 128 gives 0x00 then 0x80.
void appendBpsNumber(QByteArray& out, quint64 value)
{
    for (;;) {
        const char low = char(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.append(char(0x80 | low));
            return;
        }
        out.append(low);
        --value;
    }
}

// Uses the same shift and decrement as appendBpsNumber, so it counts exactly the bytes that would
// be written: 127 takes 1, 128 takes 2.
int bpsNumberSize(quint64 value)
{
    int size = 1;
    for (value >>= 7; value != 0; value >>= 7) {
        --value;
        ++size;
    }
    return size;
}

// zlib's CRC32, starting from its initial value and running over the whole array.
quint32 crc32Of(const QByteArray& bytes)
{
    return quint32(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                           uInt(bytes.size())));
}

// ---- Creating ---------------------------------------------------------------------------

namespace {

struct Span {
    qint64 start;
    qint64 end;
};

int actionHeaderSize(qint64 length)
{
    // The number is (length - 1) shifted left two, so a length of 32 gives 124 and still takes one
    // byte, while a length of 33 takes two.
    return bpsNumberSize(quint64(length - 1) << 2);
}

// The maximal runs of target bytes that a SourceRead cannot give.
QList<Span> changedSpans(const QByteArray& source, const QByteArray& target)
{
    QList<Span> spans;
    const char* s = source.constData();
    const char* t = target.constData();
    // Only the shared length can be compared. Target bytes past it always need a TargetRead, and
    // source bytes past it are never read.
    const qint64 common = std::min(source.size(), target.size());
    constexpr qint64 block = 64;
    qint64 at = 0;
    while (at < common) {
        // Equal 64-byte blocks are passed with one memcmp before falling back to single-byte
        // steps.
        if (at + block <= common && std::memcmp(s + at, t + at, block) == 0) {
            at += block;
            continue;
        }
        if (s[at] == t[at]) {
            ++at;
            continue;
        }
        const qint64 start = at;
        while (at < common && s[at] != t[at])
            ++at;
        spans.append({start, at});
    }
    // A span that ends right where the source runs out is stretched over the target's tail instead
    // of a second span being started.
    if (target.size() > common) {
        if (!spans.isEmpty() && spans.last().end == common)
            spans.last().end = target.size();
        else
            spans.append({common, target.size()});
    }
    return spans;
}

// The longest action whose header takes `bytes` bytes.
qint64 longestActionWithHeader(int bytes)
{
    // With one byte, numbers below 128 fit, so (length - 1) << 2 can reach 124 and the longest
    // length is 32; with two bytes, numbers below 16512 fit and the longest is 4128.
    quint64 numbersBelow = 0;  // numbers that take at most `bytes` bytes
    for (int i = 1; i <= bytes; ++i)
        numbersBelow += quint64(1) << (7 * i);
    return qint64((numbersBelow - 1) >> 2) + 1;
}

// Which changed spans to join into one TargetRead, taking the unchanged bytes between
// them along, so that SourceRead and TargetRead actions alone cost the fewest bytes.
//
// Joining across more than 12 unchanged bytes never pays (it saves two action headers of
// at most 4 bytes each, plus the SourceRead's), so a run starts no earlier than the last
// such gap. A run from span `first` to span `last` costs
//     cost[first] + header(length) + length,  length = end[last] - start[first];
// the header takes 1 to 4 bytes, and for each header size the spans it allows form a
// window that only moves forward, so a minimum per header size over a sliding window
// finds the best `first` for every `last` in linear time.
QList<Span> targetReadRuns(const QList<Span>& spans, qint64 targetSize)
{
    constexpr qint64 maxJoinedGap = 12;
    constexpr int headerSizes = 4;  // enough for 64 MiB
    const int count = int(spans.size());
    // No spans means the target matches the start of the source, and createBps then covers it with
    // SourceRead alone.
    if (count == 0)
        return {};
    // cost[i]: fewest bytes for target[0, start[i]) when a TargetRead starts at span i;
    // key[i] = cost[i] - start[i], so a run's cost is key[first] + end[last] + header.
    QList<qint64> key(count);
    // runStart[k] is the first span of the run that ends with span k - 1; following it back from
    // count gives the runs from last to first.
    QList<int> runStart(count + 1, -1);
    // The unchanged prefix before span 0 can only be a SourceRead, which costs its header alone
    // because it carries no bytes.
    qint64 nextCost = spans[0].start > 0 ? actionHeaderSize(spans[0].start) : 0;

    struct Window {
        qint64 longest;
        int from = 0;
        std::deque<int> candidates;  // increasing key
    };
    std::array<Window, headerSizes> windows;
    for (int size = 1; size <= headerSizes; ++size)
        windows[size - 1].longest = size < headerSizes ? longestActionWithHeader(size) : targetSize;

    int firstAllowed = 0;
    for (int last = 0; last < count; ++last) {
        key[last] = nextCost - spans[last].start;
        // A gap of more than 12 unchanged bytes stops every earlier span from starting a run that
        // reaches this one.
        if (last > 0 && spans[last].start - spans[last - 1].end > maxJoinedGap)
            firstAllowed = last;
        qint64 best = std::numeric_limits<qint64>::max();
        for (int size = 1; size <= headerSizes; ++size) {
            Window& window = windows[size - 1];
            // Keeps keys increasing from front to back. A candidate whose key is no lower than the
            // new one can never be the best first again, since the new one stays in every window
            // at least as long.
            while (!window.candidates.empty() && key[window.candidates.back()] >= key[last])
                window.candidates.pop_back();
            window.candidates.push_back(last);
            // from only moves forward, because spans end later as last grows.
            while (window.from <= last && spans[last].end - spans[window.from].start > window.longest)
                ++window.from;
            const int from = std::max(window.from, firstAllowed);
            while (!window.candidates.empty() && window.candidates.front() < from)
                window.candidates.pop_front();
            if (window.candidates.empty())
                continue;
            const int first = window.candidates.front();
            // Example: spans [10,12) and [15,18) in a 20-byte target. key[0] = 1 - 10 = -9, and
            // span 0 alone costs -9 + 12 + 1 = 4. Then nextCost = 4 + 1 and key[1] = 5 - 15 = -10,
            // so span 1 alone costs -10 + 18 + 1 = 9, while joining from span 0 would cost -9 + 18
            // + 1 = 10; the spans stay apart.
            const qint64 cost = key[first] + spans[last].end + size;
            if (cost < best) {
                best = cost;
                runStart[last + 1] = first;
            }
        }
        // The unchanged bytes up to the next span, or up to the target's end, need a SourceRead
        // header; nothing is added when the next span starts right here.
        const qint64 after = (last + 1 < count ? spans[last + 1].start : targetSize) - spans[last].end;
        nextCost = best + (after > 0 ? actionHeaderSize(after) : 0);
    }
    QList<Span> runs;
    for (int end = count; end > 0; end = runStart[end])
        runs.prepend({spans[runStart[end]].start, spans[end - 1].end});
    return runs;
}

// Positions of 4-byte sequences, the last one seen for each hash.
class MatchIndex {
public:
    // The table size is the first power of two from 2^12 up to 2^22 that is at least the data's
    // size: 5000 bytes give 8192 slots.
    explicit MatchIndex(qint64 bytes)
    {
        bits_ = 12;
        while (bits_ < 22 && (qint64(1) << bits_) < bytes)
            ++bits_;
        slots_.fill(0, qsizetype(1) << bits_);
    }

    // Stores the position plus one, so an empty slot holds 0 and find returns -1 for it. A slot
    // keeps only the last position inserted, and a collision can return a position whose bytes
    // differ; the length check in longestMatch drops such a result.
    void insert(const char* data, qint64 at) { slots_[slot(data + at)] = qint32(at + 1); }
    qint64 find(const char* key) const { return qint64(slots_[slot(key)]) - 1; }

private:
    qsizetype slot(const char* key) const
    {
        quint32 word;
        std::memcpy(&word, key, 4);
        // The top bits_ bits of the multiplied word choose the slot.
        return qsizetype((word * 2654435761u) >> (32 - bits_));
    }

    int bits_;
    QList<qint32> slots_;
};

class BpsEncoder {
public:
    // The magic and the three header numbers come first; createBps then calls the actions from the
    // target's start to its end, and finish appends the footer. Source and target are held by
    // reference for the encoder's whole life.
    BpsEncoder(const QByteArray& source, const QByteArray& target) : source_(source), target_(target)
    {
        out_ = QByteArrayLiteral("BPS1");
        appendBpsNumber(out_, quint64(source.size()));
        appendBpsNumber(out_, quint64(target.size()));
        appendBpsNumber(out_, 0);  // no metadata
    }

    void sourceRead(qint64 length) { action(SourceRead, length); }

    // Target bytes [start, end) that SourceRead does not give: TargetRead, with copies
    // cut out of it wherever they are shorter than the bytes they replace.
    void changedBytes(qint64 start, qint64 end)
    {
        qint64 literalStart = start;
        qint64 at = start;
        // Greedy: at each byte the longest match is taken when it is worth its cost, and otherwise
        // the byte joins the pending literal run.
        while (at < end) {
            const Match match = longestMatch(at, end);
            // A 6-byte match whose header, offset and following TargetRead header take 3 bytes
            // saves 3; a 4-byte match costing 4 or more is passed over.
            if (match.length > 0 && match.length > copyCost(match, at, end)) {
                targetRead(literalStart, at);
                copy(match);
                at += match.length;
                literalStart = at;
            } else {
                ++at;
            }
        }
        targetRead(literalStart, end);
    }

    QByteArray finish()
    {
        appendLittleEndian32(out_, crc32Of(source_));
        appendLittleEndian32(out_, crc32Of(target_));
        // The patch CRC covers everything before it, including the two checksums just appended,
        // which is what applyBps checks against all but the last four bytes.
        appendLittleEndian32(out_, crc32Of(out_));
        return out_;
    }

    int actions() const { return actions_; }

private:
    static constexpr qint64 minMatch = 4;

    struct Match {
        Command command = TargetCopy;
        qint64 from = 0;
        qint64 length = 0;
    };

    void action(Command command, qint64 length)
    {
        appendBpsNumber(out_, (quint64(length - 1) << 2) | command);
        ++actions_;
    }

    void targetRead(qint64 start, qint64 end)
    {
        // An empty literal run writes nothing; this happens when a copy reaches right up to a
        // run's start or end.
        if (start >= end)
            return;
        action(TargetRead, end - start);
        out_.append(target_.constData() + start, end - start);
    }

    quint64 offsetCode(const Match& match) const
    {
        // Offsets are relative to where the last copy of the same kind ended. With sourceOffset_
        // at 100, a copy from 90 has delta -10 and code (10 << 1) | 1 = 21.
        const qint64 delta = match.from - (match.command == SourceCopy ? sourceOffset_ : targetOffset_);
        return (quint64(delta < 0 ? -delta : delta) << 1) | (delta < 0 ? 1 : 0);
    }

    // The copy's action and offset, plus the header of the TargetRead that resumes after it.
    qint64 copyCost(const Match& match, qint64 at, qint64 end) const
    {
        // The last term is the header of the TargetRead that must resume after the copy when bytes
        // remain in the run, counted as one byte.
        return actionHeaderSize(match.length) + bpsNumberSize(offsetCode(match)) + (at + match.length < end ? 1 : 0);
    }

    void copy(const Match& match)
    {
        const quint64 code = offsetCode(match);
        action(match.command, match.length);
        // The offset code was taken before the position moves; the position is then set to the
        // copy's end for the next copy of that kind.
        appendBpsNumber(out_, code);
        (match.command == SourceCopy ? sourceOffset_ : targetOffset_) = match.from + match.length;
    }

    Match longestMatch(qint64 at, qint64 end)
    {
        Match best;
        // Fewer than 4 bytes left in the run cannot hold a match, and the hash reads 4 bytes.
        if (end - at < minMatch)
            return best;
        const char* t = target_.constData();
        const qint64 limit = end - at;
        // Counts equal bytes, never past the run's end and never past the bytes the copy's origin
        // has.
        const auto extend = [&](const char* from, qint64 available) {
            qint64 length = 0;
            const qint64 most = std::min(limit, available);
            while (length < most && from[length] == t[at + length])
                ++length;
            return length;
        };
        const auto consider = [&](Command command, qint64 from, qint64 length) {
            if (length >= minMatch && length > best.length)
                best = {command, from, length};
        };
        // A run of one repeated byte: a TargetCopy of the byte before, overlapping itself.
        if (at > 0 && t[at - 1] == t[at])
            consider(TargetCopy, at - 1, extend(t + at - 1, limit));

        // The source is indexed in full at the first lookup, every 4-byte position, so a
        // SourceCopy can come from anywhere in it.
        if (source_.size() >= minMatch) {
            if (!sourceIndex_) {
                sourceIndex_.emplace(source_.size());
                for (qint64 i = 0; i + minMatch <= source_.size(); ++i)
                    sourceIndex_->insert(source_.constData(), i);
            }
            const qint64 from = sourceIndex_->find(t + at);
            if (from >= 0)
                consider(SourceCopy, from, extend(source_.constData() + from, source_.size() - from));
        }

        if (!targetIndex_)
            targetIndex_.emplace(target_.size());
        // The target index grows lazily up to the current position, taking unchanged bytes as well
        // as changed ones; positions at or after `at` are not yet inserted.
        for (; targetIndexed_ < at; ++targetIndexed_)
            targetIndex_->insert(t, targetIndexed_);
        const qint64 from = targetIndex_->find(t + at);
        // The match may run on into bytes this copy itself writes; the decoder copies such a copy
        // one byte at a time.
        if (from >= 0 && from < at)
            consider(TargetCopy, from, extend(t + from, limit));
        return best;
    }

    const QByteArray& source_;
    const QByteArray& target_;
    QByteArray out_;
    int actions_ = 0;
    qint64 sourceOffset_ = 0;
    qint64 targetOffset_ = 0;
    std::optional<MatchIndex> sourceIndex_;
    std::optional<MatchIndex> targetIndex_;
    qint64 targetIndexed_ = 0;
};

} // namespace

QByteArray createBps(const QByteArray& source, const QByteArray& target, int* actionCount)
{
    // Both sizes are checked before any work is done.
    checkImageSize(source.size(), "original");
    checkImageSize(target.size(), "modified");
    BpsEncoder encoder(source, target);
    qint64 done = 0;
    // The unchanged bytes before each run become a SourceRead, so the actions cover each target
    // byte exactly once and in order.
    for (const Span& run : targetReadRuns(changedSpans(source, target), target.size())) {
        if (run.start > done)
            encoder.sourceRead(run.start - done);
        encoder.changedBytes(run.start, run.end);
        done = run.end;
    }
    // A target equal to the source has no spans and becomes one SourceRead; an empty target gets
    // no actions at all.
    if (target.size() > done)
        encoder.sourceRead(target.size() - done);
    const QByteArray patch = encoder.finish();
    if (actionCount)
        *actionCount = encoder.actions();
    return patch;
}

// ---- Applying ---------------------------------------------------------------------------

namespace {

class BpsReader {
public:
    // end_ stops before the footer, so numbers and literal bytes are never read from the
    // checksums.
    BpsReader(const QByteArray& patch, qint64 at) : patch_(patch), at_(at), end_(patch.size() - footerSize) {}

    qint64 position() const { return at_; }
    qint64 remaining() const { return end_ - at_; }

    // Reverses appendBpsNumber: each byte without the end mark adds its seven bits and then the
    // next place value, undoing the writer's decrement.
    quint64 number(const char* what)
    {
        const qint64 start = at_;
        quint64 value = 0;
        quint64 shift = 1;
        for (;;) {
            if (at_ >= end_) {
                throw EditorError(QStringLiteral("The BPS patch is truncated: the %1 at byte %2 runs into the "
                                                 "checksums at byte %3.")
                                      .arg(QLatin1String(what))
                                      .arg(start)
                                      .arg(end_));
            }
            const quint8 byte = quint8(patch_.at(at_++));
            value += (byte & 0x7F) * shift;
            if (byte & 0x80)
                return value;
            shift <<= 7;
            value += shift;
            // The eighth byte without an end mark throws, so a number has at most eight bytes and
            // its sum stays within 64 bits.
            if (shift > (quint64(1) << 49))
                throw EditorError(QStringLiteral("The BPS patch is malformed: the %1 at byte %2 is too large.")
                                      .arg(QLatin1String(what))
                                      .arg(start));
        }
    }

    // Returns the current position and moves past `bytes`; callers check remaining() first.
    const char* take(qint64 bytes) { return patch_.constData() + std::exchange(at_, at_ + bytes); }
    void skip(qint64 bytes) { at_ += bytes; }

private:
    const QByteArray& patch_;
    qint64 at_;
    qint64 end_;
};

struct BpsHeader {
    qint64 sourceSize = 0;
    qint64 targetSize = 0;
    qint64 actionsStart = 0;
};

BpsHeader readHeader(const QByteArray& patch)
{
    if (!patch.startsWith("BPS1"))
        throw EditorError(QStringLiteral("Not a BPS patch: byte 0 does not start with \"BPS1\"."));
    // The smallest patch: the 4-byte magic, three one-byte numbers and the footer.
    if (patch.size() < 4 + 3 + footerSize)
        throw EditorError(QStringLiteral("The BPS patch is truncated: it ends at byte %1, before its sizes and checksums.")
                              .arg(patch.size()));
    BpsReader reader(patch, 4);
    BpsHeader header;
    const quint64 sourceSize = reader.number("source size");
    const quint64 targetSize = reader.number("target size");
    if (sourceSize > quint64(maxBpsImageSize) || targetSize > quint64(maxBpsImageSize))
        throw EditorError(QStringLiteral("The BPS patch is for images of %1 and %2 bytes; more than 64 MiB is refused.")
                              .arg(sourceSize)
                              .arg(targetSize));
    header.sourceSize = qint64(sourceSize);
    header.targetSize = qint64(targetSize);
    const qint64 metadataAt = reader.position();
    const quint64 metadataSize = reader.number("metadata size");
    // The metadata must end before the footer; it is skipped without being read.
    if (metadataSize > quint64(reader.remaining()))
        throw EditorError(QStringLiteral("The BPS patch is truncated: its metadata (size at byte %1) runs into the "
                                         "checksums.")
                              .arg(metadataAt));
    reader.skip(qint64(metadataSize));
    header.actionsStart = reader.position();
    return header;
}

// Walks every action, checking each length and offset before it is used. With `source`
// and `target` null it only checks; otherwise `target` has header.targetSize bytes and
// `source` header.sourceSize bytes. Returns the number of actions.
int runActions(const QByteArray& patch, const BpsHeader& header, const char* source, char* target)
{
    BpsReader reader(patch, header.actionsStart);
    qint64 written = 0;
    qint64 sourceOffset = 0;
    qint64 targetOffset = 0;
    int actions = 0;
    // Actions run until the footer; the check after the loop then requires that exactly targetSize
    // bytes were written.
    while (reader.remaining() > 0) {
        const qint64 actionAt = reader.position();
        const quint64 code = reader.number("action");
        const auto command = Command(code & 3);
        // Example: code 29 is command 29 & 3 = 1, a TargetRead, of length (29 >> 2) + 1 = 8.
        const quint64 length = (code >> 2) + 1;
        const auto refuse = [&](const QString& why) {
            static const char* const names[] = {"SourceRead", "TargetRead", "SourceCopy", "TargetCopy"};
            return EditorError(QStringLiteral("The BPS patch is malformed: the %1 at byte %2 %3.")
                                   .arg(QLatin1String(names[command]))
                                   .arg(actionAt)
                                   .arg(why));
        };
        // Compared while still unsigned, so a huge length cannot wrap into a small count.
        if (length > quint64(header.targetSize - written))
            throw refuse(QStringLiteral("writes %1 bytes from offset %2, past the end of the %3-byte target")
                             .arg(length)
                             .arg(written)
                             .arg(header.targetSize));
        const qint64 count = qint64(length);
        switch (command) {
        case SourceRead:
            // A SourceRead takes the source at the same offset as the target position, so the
            // source must reach written + count.
            if (written + count > header.sourceSize)
                throw refuse(QStringLiteral("reads past the end of the %1-byte source").arg(header.sourceSize));
            if (target)
                std::memcpy(target + written, source + written, size_t(count));
            break;
        case TargetRead:
            if (count > reader.remaining())
                throw refuse(QStringLiteral("needs %1 bytes but only %2 come before the checksums")
                                 .arg(count)
                                 .arg(reader.remaining()));
            if (target)
                std::memcpy(target + written, reader.take(count), size_t(count));
            else
                reader.skip(count);
            break;
        case SourceCopy:
        case TargetCopy: {
            const quint64 offsetCode = reader.number("copy offset");
            // The low bit is the sign and the rest the distance from the last copy's end of the
            // same kind: code 21 with an offset of 100 gives 90.
            const qint64 distance = qint64(offsetCode >> 1);
            qint64& offset = command == SourceCopy ? sourceOffset : targetOffset;
            const qint64 from = offset + ((offsetCode & 1) ? -distance : distance);
            // A TargetCopy may overlap what it writes, as long as it starts on a written byte.
            const bool inRange = command == SourceCopy ? from >= 0 && from + count <= header.sourceSize
                                                       : from >= 0 && from < written;
            if (!inRange)
                throw refuse(QStringLiteral("copies from offset %1, out of range").arg(from));
            if (target) {
                const char* copyFrom = command == SourceCopy ? source + from : target + from;
                // When the copy reaches past the written bytes it goes one byte at a time, so each
                // byte can repeat one written a moment earlier; a copy from written - 1 fills the
                // whole run with one byte.
                if (command == SourceCopy || from + count <= written)
                    std::memcpy(target + written, copyFrom, size_t(count));
                else
                    for (qint64 i = 0; i < count; ++i)
                        target[written + i] = copyFrom[i];
            }
            // The offsets advance in the checking pass too, so later copies are checked against
            // the same positions the writing pass uses.
            offset = from + count;
            break;
        }
        }
        written += count;
        ++actions;
    }
    // Actions that stop short of the target size are refused here; those that would pass it were
    // refused above.
    if (written != header.targetSize)
        throw EditorError(QStringLiteral("The BPS patch is truncated: its actions end at byte %1 after %2 of the "
                                         "%3 target bytes.")
                              .arg(reader.position())
                              .arg(written)
                              .arg(header.targetSize));
    return actions;
}

} // namespace

QByteArray applyBps(const QByteArray& patch, const QByteArray& source, int* actionCount)
{
    const BpsHeader header = readHeader(patch);
    // A first pass without buffers checks every action, so a malformed patch is refused before any
    // checksum is compared or the target is allocated.
    runActions(patch, header, nullptr, nullptr);

    const qint64 footer = patch.size() - footerSize;
    const quint32 expectedPatchCrc = readLittleEndian32(patch, footer + 8);
    // The patch CRC covers all but its own last four bytes; fromRawData reads the patch in place
    // without copying it.
    const quint32 patchCrc = crc32Of(QByteArray::fromRawData(patch.constData(), patch.size() - 4));
    if (patchCrc != expectedPatchCrc)
        throw EditorError(QStringLiteral("The BPS patch is damaged: its bytes give CRC32 %1, but it records %2 "
                                         "(at byte %3).")
                              .arg(crcText(patchCrc), crcText(expectedPatchCrc))
                              .arg(footer + 8));

    const quint32 expectedSourceCrc = readLittleEndian32(patch, footer);
    const quint32 sourceCrc = crc32Of(source);
    // The size is checked along with the CRC because the actions were checked against the header's
    // source size; a source of another size is refused even if its CRC matches.
    if (sourceCrc != expectedSourceCrc || source.size() != header.sourceSize) {
        QString message = QStringLiteral("This patch is for a different image: expected CRC32 %1, this image has %2")
                              .arg(crcText(expectedSourceCrc), crcText(sourceCrc));
        if (source.size() != header.sourceSize)
            message += QStringLiteral(" (and %1 bytes where the patch expects %2)").arg(source.size()).arg(header.sourceSize);
        throw EditorError(message + QLatin1Char('.'));
    }

    // Left uninitialised because the checked actions write every byte, covering exactly targetSize
    // bytes.
    QByteArray target(header.targetSize, Qt::Uninitialized);
    const int actions = runActions(patch, header, source.constData(), target.data());
    const quint32 expectedTargetCrc = readLittleEndian32(patch, footer + 4);
    const quint32 targetCrc = crc32Of(target);
    // A last check that the result is the image the patch was made for.
    if (targetCrc != expectedTargetCrc)
        throw EditorError(QStringLiteral("The patched image has CRC32 %1, but the patch expects %2.")
                              .arg(crcText(targetCrc), crcText(expectedTargetCrc)));
    if (actionCount)
        *actionCount = actions;
    return target;
}

} // namespace vantor
