#pragma once

#include "core/editor_error.h"
#include "support/command_errors.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>

namespace vantor::test {

// The same bytes for the same seed, so a failing case can be rerun.
inline QByteArray randomBytes(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

// `image` with `count` bytes, at distinct positions spread by `seed`, changed to another value.
inline QByteArray withScatteredChanges(QByteArray image, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QSet<qint64> changed;
    while (changed.size() < count) {
        const qint64 at = random.bounded(qint64(image.size()));
        if (changed.contains(at))
            continue;
        changed.insert(at);
        image[at] = char(image.at(at) ^ (1 + random.bounded(255)));
    }
    return image;
}

// The message of the EditorError `command` throws, or an empty string when it throws none.
// Bytes of a BPS variable-length number, counted as the format describes it.
inline qint64 bpsNumberBytes(quint64 value)
{
    qint64 bytes = 1;
    for (; value >= 0x80; ++bytes)
        value = (value >> 7) - 1;
    return bytes;
}

// The size of the smallest BPS patch from `source` to `target` that uses only SourceRead
// and TargetRead, found by trying every way of joining changed stretches (and the
// unchanged bytes between them) into one TargetRead. Quadratic in the number of changed
// stretches: for checking the encoder, not for making patches.
inline qint64 smallestReadOnlyBpsSize(const QByteArray& source, const QByteArray& target)
{
    struct Span {
        qint64 start, end;
    };
    QList<Span> spans;
    for (qint64 at = 0; at < target.size(); ++at) {
        if (at < source.size() && source.at(at) == target.at(at))
            continue;
        if (!spans.isEmpty() && spans.last().end == at)
            spans.last().end = at + 1;
        else
            spans.append({at, at + 1});
    }
    const auto header = [](qint64 length) { return bpsNumberBytes(quint64(length - 1) << 2); };
    const auto sourceRead = [&](qint64 length) { return length > 0 ? header(length) : 0; };
    const qint64 fixed = 4 + bpsNumberBytes(source.size()) + bpsNumberBytes(target.size()) + 1 + 12;
    const qsizetype count = spans.size();
    if (count == 0)
        return fixed + sourceRead(target.size());
    // before[i]: fewest bytes for target[0, start of span i) when a TargetRead starts there.
    QList<qint64> before(count + 1, std::numeric_limits<qint64>::max());
    before[0] = sourceRead(spans[0].start);
    for (qsizetype first = 0; first < count; ++first) {
        for (qsizetype last = first; last < count; ++last) {
            const qint64 length = spans[last].end - spans[first].start;
            const qint64 next = last + 1 < count ? spans[last + 1].start : target.size();
            before[last + 1] = std::min(before[last + 1],
                                        before[first] + header(length) + length + sourceRead(next - spans[last].end));
        }
    }
    return fixed + before[count];
}

} // namespace vantor::test
