#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <map>
#include <optional>

namespace vantor {

class WriteBatch;

// The bytes of the image as a window read them, by ROM offset. A save compares them with the
// file, so that what another program wrote since the load is never overwritten without a word.
class LoadedBytes {
public:
    void remember(qint64 romOffset, const QByteArray& bytes);
    // After a save the window's own values are what the file holds.
    void update(const WriteBatch& batch);
    void clear() { bytes_.clear(); }
    std::optional<quint8> at(qint64 romOffset) const;
    bool isEmpty() const { return bytes_.empty(); }
    const std::map<qint64, quint8>& bytes() const { return bytes_; }

private:
    std::map<qint64, quint8> bytes_;
};

} // namespace vantor
