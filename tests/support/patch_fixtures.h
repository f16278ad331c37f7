#pragma once

#include "core/editor_error.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QSet>
#include <functional>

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
inline QString errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EditorError& error) {
        return error.message();
    }
    return {};
}

} // namespace vantor::test
