#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vantor {

class RomFile;
struct RomSession;

// The game data of the image (no copier header), read in one piece for a whole export or
// import, so every table is decoded from the same bytes.
class ImageBytes {
public:
    explicit ImageBytes(QByteArray rom) : rom_(std::move(rom)) {}
    static ImageBytes read(const RomSession& session);
    // From a file already open, for a reader that checked it first.
    static ImageBytes read(RomFile& file);

    const QByteArray& rom() const { return rom_; }
    qint64 size() const { return rom_.size(); }
    quint8 at(qint64 romOffset) const;
    // `count` bytes from `romOffset`; throws EditorError when the image ends before them.
    QByteArray mid(qint64 romOffset, qint64 count) const;

private:
    QByteArray rom_;
};

} // namespace vantor
