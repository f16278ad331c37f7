#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <vector>

// PNG files read and written without Qt's GUI library, so that the command-line tool can
// import and export pictures without loading it.
namespace vantor {

struct PngColour {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    quint8 alpha = 255;

    friend bool operator==(const PngColour&, const PngColour&) = default;
};

// A picture as a PNG file holds it: an indexed one keeps its indices and its palette (with the
// alpha of tRNS), any other its colours, 8 bits a component (16-bit samples are rounded).
struct PngPicture {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<PngColour> palette;  // indexed only
    std::vector<quint8> indices;     // indexed only: one a pixel, row by row
    std::vector<PngColour> pixels;   // otherwise: one a pixel, row by row

    // The pixel's colour either way; an index past the palette is opaque black.
    PngColour colourAt(int x, int y) const;
    quint8 indexAt(int x, int y) const { return indices[size_t(y) * size_t(width) + size_t(x)]; }
};

class PngError : public std::runtime_error {
public:
    explicit PngError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Neither side may be larger, so no file can make the decoder allocate more than this
// picture's worth of memory, however its data inflates.
constexpr int pngMaxSide = 4096;

// Greyscale, RGB, indexed, grey with alpha and RGBA, at every bit depth the format allows,
// interlaced or not. Every chunk's CRC is checked. Throws PngError saying what is wrong.
PngPicture decodePng(const QByteArray& png);

// An indexed picture as a PNG file: 4 bits a pixel when the palette has at most 16 entries,
// else 8; tRNS only where an entry is not opaque. The same picture always gives the same bytes.
QByteArray encodeIndexedPng(const PngPicture& picture);

} // namespace vantor
