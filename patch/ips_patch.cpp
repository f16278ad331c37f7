/*
 * Builds and applies IPS patches. createIps compares the modified image with the original and
 * groups the differing bytes into regions. Each region goes to writeChangedRegion, which chooses
 * between literal and run records and writes them through IpsWriter; the writer holds the growing
 * patch and counts its records. applyIps reads records with IpsReader, which tracks the read
 * position and turns any read past the patch's end into an EditorError naming the byte where that
 * record starts. Both functions refuse images larger than maxIpsImageSize.
 */
#include "patch/ips_patch.h"

#include "core/editor_error.h"
#include "patch/patch_text.h"

#include <algorithm>
#include <cstring>

namespace vantor {

using patch_text::hexOffset;

namespace {

constexpr qint64 eofOffset = 0x454F46;     // "EOF" read as an offset ends the patch
constexpr qint64 maxRecordSize = 0xFFFF;
constexpr qint64 recordHeaderSize = 5;
constexpr qint64 runRecordSize = 8;

// The offset field has three bytes, so no image larger than maxIpsImageSize can be addressed.
void checkImageSize(const QByteArray& image, const char* which)
{
    if (image.size() > maxIpsImageSize) {
        throw EditorError(QStringLiteral("The %1 image has %2 bytes; IPS patches cannot address more than 16 MiB.")
                              .arg(QLatin1String(which))
                              .arg(image.size()));
    }
}

// Starts the output with "PATCH" and appends records to it. Both record kinds are split into
// chunks of at most 0xFFFF bytes, because the size field has only two bytes.
class IpsWriter {
public:
    explicit IpsWriter(const QByteArray& modified) : modified_(modified) { out_ = QByteArrayLiteral("PATCH"); }

    // Bytes [start, end) of the modified image as literal records.
    void literal(qint64 start, qint64 end)
    {
        while (start < end) {
            // A record at 0x454F46 would read as the end marker: rewrite one byte before it instead.
            const qint64 from = start == eofOffset ? start - 1 : start;
            const qint64 to = std::min(end, from + maxRecordSize);
            header(from, to - from);
            out_.append(modified_.constData() + from, to - from);
            start = to;
        }
    }

    // `length` bytes from `start`, all equal to modified[start], as run records.
    void run(qint64 start, qint64 length)
    {
        while (length > 0) {
            if (start == eofOffset) {
                // The byte at the marker offset goes out as a one-byte literal, which itself
                // starts one byte earlier. The run then resumes at the next byte; this is valid
                // because every byte in the run has the same value.
                literal(start, start + 1);
                ++start;
                --length;
                continue;
            }
            const qint64 chunk = std::min(length, maxRecordSize);
            header(start, 0);
            appendBigEndian(chunk, 2);
            out_.append(modified_.at(start));
            start += chunk;
            length -= chunk;
        }
    }

    // A negative `truncateTo` leaves out the 3-byte length after "EOF".
    QByteArray finish(qint64 truncateTo)
    {
        out_.append("EOF", 3);
        if (truncateTo >= 0)
            appendBigEndian(truncateTo, 3);
        return out_;
    }

    int records() const { return records_; }

private:
    void header(qint64 offset, qint64 size)
    {
        appendBigEndian(offset, 3);
        appendBigEndian(size, 2);
        ++records_;
    }

    // Writes the most significant byte first.
    void appendBigEndian(qint64 value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out_.append(char((value >> shift) & 0xFF));
    }

    // This is only a reference, so the writer must not outlive the image it was given.
    const QByteArray& modified_;
    QByteArray out_;
    int records_ = 0;
};

// Writes one stretch of changed bytes, using run records where they save bytes. A run
// cut out of the middle of literal bytes costs its own record plus a new header for the
// literal bytes after it; at either end only its own record.
void writeChangedRegion(IpsWriter& writer, const QByteArray& modified, qint64 start, qint64 end)
{
    qint64 literalStart = start;
    qint64 at = start;
    while (at < end) {
        qint64 length = 1;
        // Measures how many bytes in a row repeat modified[at]. The loop below then steps past the
        // whole repeat, whether it was written as a run or not.
        while (at + length < end && modified.at(at + length) == modified.at(at))
            ++length;
        // A run record costs 8 bytes: offset, a zero size, length and value. If the run is the
        // whole remaining region, it replaces a literal record that would cost 5 header bytes plus
        // the data, so it wins from 4 bytes. If it sits at one end, it saves only its own data
        // bytes, so it wins from 9 bytes. In the middle it also forces a new header, so it wins
        // from 14 bytes; a 10-byte repeat there stays literal.
        const bool aloneInRegion = at == literalStart && at + length == end;
        const bool atAnEnd = at == literalStart || at + length == end;
        const qint64 costAsRun = aloneInRegion ? runRecordSize - recordHeaderSize
                                 : atAnEnd     ? runRecordSize
                                               : runRecordSize + recordHeaderSize;
        if (length > costAsRun) {
            writer.literal(literalStart, at);
            writer.run(at, length);
            literalStart = at + length;
        }
        at += length;
    }
    // Writes nothing when the region ended with a run.
    writer.literal(literalStart, end);
}

} // namespace

QByteArray createIps(const QByteArray& original, const QByteArray& modified, int* recordCount)
{
    checkImageSize(original, "original");
    checkImageSize(modified, "modified");
    const qint64 size = modified.size();
    const qint64 common = std::min<qint64>(original.size(), size);
    // Any byte past the original's length counts as changed, so a longer image always has its tail
    // written.
    const auto differs = [&](qint64 i) { return i >= common || original.at(i) != modified.at(i); };

    IpsWriter writer(modified);
    qint64 at = 0;
    while (at < size) {
        // Skips 64 equal bytes at a time before falling back to checking single bytes.
        if (at + 64 <= common && std::memcmp(original.constData() + at, modified.constData() + at, 64) == 0) {
            at += 64;
            continue;
        }
        if (!differs(at)) {
            ++at;
            continue;
        }
        // Unchanged bytes shorter than a record header are cheaper written again than skipped.
        qint64 end = at + 1;
        // `next - end` counts the unchanged bytes since the last changed one. For example, with
        // changes at bytes 10 and 14, the 3-byte gap between them is shorter than a 5-byte header,
        // so both join one region [10, 15).
        for (qint64 next = end; next < size && next - end < recordHeaderSize; ++next) {
            if (differs(next))
                end = next + 1;
        }
        writeChangedRegion(writer, modified, at, end);
        at = end;
    }
    // A length is written only when the result must shrink. A longer result is already covered by
    // the records written for its tail.
    QByteArray patch = writer.finish(size < original.size() ? size : -1);
    if (recordCount)
        *recordCount = writer.records();
    return patch;
}

namespace {

class IpsReader {
public:
    explicit IpsReader(const QByteArray& patch) : patch_(patch) {}

    qint64 position() const { return at_; }
    qint64 remaining() const { return patch_.size() - at_; }

    qint64 bigEndian(int bytes, qint64 recordStart)
    {
        need(bytes, recordStart);
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(patch_.at(at_++));
        return value;
    }

    const char* take(qint64 bytes, qint64 recordStart)
    {
        need(bytes, recordStart);
        const char* data = patch_.constData() + at_;
        at_ += bytes;
        return data;
    }

    // A record offset of 0x454F46 would be taken for this marker, which is why IpsWriter never
    // emits one.
    bool atEndMarker() const { return remaining() >= 3 && std::memcmp(patch_.constData() + at_, "EOF", 3) == 0; }

private:
    void need(qint64 bytes, qint64 recordStart) const
    {
        if (bytes <= remaining())
            return;
        // The patch ended exactly where a new record should have begun.
        if (recordStart == patch_.size())
            throw EditorError(QStringLiteral("The IPS patch is truncated: it ends at byte %1 without an EOF marker.")
                                  .arg(recordStart));
        throw EditorError(QStringLiteral("The IPS patch is truncated: the record at byte %1 runs past its end at byte %2.")
                              .arg(recordStart)
                              .arg(patch_.size()));
    }

    const QByteArray& patch_;
    qint64 at_ = 0;
};

} // namespace

QByteArray applyIps(const QByteArray& patch, const QByteArray& input, int* recordCount)
{
    if (!patch.startsWith("PATCH"))
        throw EditorError(QStringLiteral("Not an IPS patch: byte 0 does not start with \"PATCH\"."));
    checkImageSize(input, "input");

    QByteArray image = input;
    IpsReader reader(patch);
    // Skips "PATCH", which startsWith has already confirmed.
    reader.take(5, 0);
    int records = 0;
    while (!reader.atEndMarker()) {
        const qint64 recordStart = reader.position();
        const qint64 offset = reader.bigEndian(3, recordStart);
        qint64 length = reader.bigEndian(2, recordStart);
        const char* data = nullptr;
        char runValue = 0;
        if (length == 0) {
            length = reader.bigEndian(2, recordStart);
            runValue = *reader.take(1, recordStart);
            if (length == 0)
                throw EditorError(QStringLiteral("The IPS patch is malformed: the run record at byte %1 has length 0.")
                                      .arg(recordStart));
        } else {
            data = reader.take(length, recordStart);
        }
        // An offset near 0xFFFFFF plus a length of up to 0xFFFF can reach past 16 MiB, so the
        // check comes before any resizing.
        if (offset + length > maxIpsImageSize) {
            throw EditorError(QStringLiteral("The IPS record at byte %1 writes up to offset %2, past 16 MiB.")
                                  .arg(recordStart)
                                  .arg(hexOffset(offset + length - 1)));
        }
        // Growing the image fills the gap before `offset` with zero bytes.
        if (offset + length > image.size())
            image.resize(offset + length, '\0');
        if (data)
            std::memcpy(image.data() + offset, data, length);
        else
            std::memset(image.data() + offset, runValue, length);
        ++records;
    }
    const qint64 markerAt = reader.position();
    reader.take(3, markerAt);
    // Exactly three bytes after "EOF" are read as the final image size. No bytes means the size is
    // left as the records made it; any other count is rejected.
    if (reader.remaining() == 3) {
        // The size the result must have. Longer than what the records made: pad with zero
        // bytes, as the patch asks for an image of exactly this size.
        image.resize(reader.bigEndian(3, markerAt + 3), '\0');
    } else if (reader.remaining() != 0) {
        throw EditorError(QStringLiteral("The IPS patch is malformed: %1 unexpected bytes follow the EOF marker at byte %2.")
                              .arg(reader.remaining())
                              .arg(markerAt));
    }
    if (recordCount)
        *recordCount = records;
    return image;
}

} // namespace vantor
