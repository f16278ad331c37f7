/*
 * Reads PNG files into a PngPicture and writes indexed pictures as PNG. readChunks checks the
 * signature, each chunk's CRC and the order of chunks, and collects IHDR, PLTE, tRNS and the
 * joined IDAT data. decodePng then inflates exactly the byte count the header implies and
 * unfilters row by row in one pass, or in the seven Adam7 passes when the picture is interlaced.
 * It places every sample at its pixel, keeping indices for palette pictures and 8-bit RGBA
 * otherwise, with tRNS setting palette alpha or a key colour. encodeIndexedPng writes IHDR, PLTE,
 * an optional tRNS, one IDAT of unfiltered rows, then IEND.
 */
#include "tables/graphics/png_codec.h"

#include <QtEndian>
#include <array>
#include <cstdlib>
#include <zlib.h>

namespace vantor {

namespace {

const QByteArray signature("\x89PNG\r\n\x1a\n", 8);

enum ColourType { grey = 0, rgb = 2, indexedType = 3, greyAlpha = 4, rgba = 6 };

struct Header {
    int width = 0;
    int height = 0;
    int depth = 0;
    int colourType = 0;
    bool interlaced = false;

    // Palette and grey pictures have one sample per pixel.
    int channels() const
    {
        switch (colourType) {
        case rgb: return 3;
        case greyAlpha: return 2;
        case rgba: return 4;
        default: return 1;
        }
    }
    // Filters work on whole bytes: a pixel's width rounded up.
    int filterStep() const { return std::max(1, channels() * depth / 8); }
    // Example: 5 pixels of 4-bit index are (20 + 7) / 8 = 3 bytes.
    size_t rowBytes(int pixels) const { return (size_t(pixels) * size_t(channels() * depth) + 7) / 8; }
};

// The seven passes of an interlaced picture: first column and row, then the steps.
struct Pass {
    int x, y, dx, dy;
};
// Each pass reads the pixels at x + k·dx, y + j·dy.
constexpr std::array<Pass, 7> adam7{{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
constexpr Pass wholePicture{0, 0, 1, 1};

quint32 readWord(const char* at)
{
    return qFromBigEndian<quint32>(at);
}

quint32 crcOf(const char* data, size_t size)
{
    // zlib's CRC-32, started from its own initial value.
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), uInt(size)));
}

Header readHeader(const char* data, quint32 length)
{
    if (length != 13)
        throw PngError(QStringLiteral("the IHDR chunk is %1 bytes long, not 13").arg(length));
    const quint32 width = readWord(data), height = readWord(data + 4);
    Header header;
    header.depth = quint8(data[8]);
    header.colourType = quint8(data[9]);
    if (width == 0 || height == 0)
        throw PngError(QStringLiteral("the picture has no pixels"));
    // Bounding both sides keeps the int conversions and the width × height products below from
    // overflowing.
    if (width > quint32(pngMaxSide) || height > quint32(pngMaxSide)) {
        throw PngError(QStringLiteral("the picture is %1 × %2 pixels; at most %3 × %3 are read")
                           .arg(width).arg(height).arg(pngMaxSide));
    }
    header.width = int(width);
    header.height = int(height);
    const int d = header.depth;
    bool valid = false;
    switch (header.colourType) {
    case grey: valid = d == 1 || d == 2 || d == 4 || d == 8 || d == 16; break;
    case indexedType: valid = d == 1 || d == 2 || d == 4 || d == 8; break;
    case rgb: case greyAlpha: case rgba: valid = d == 8 || d == 16; break;
    default:
        throw PngError(QStringLiteral("colour type %1 is not one PNG has").arg(header.colourType));
    }
    if (!valid)
        throw PngError(QStringLiteral("bit depth %1 is not allowed with colour type %2").arg(d).arg(header.colourType));
    // Bytes 10 and 11 are the compression and filter methods, and only 0 is defined for each.
    if (data[10] != 0 || data[11] != 0)
        throw PngError(QStringLiteral("unknown compression or filter method"));
    if (quint8(data[12]) > 1)
        throw PngError(QStringLiteral("unknown interlace method %1").arg(quint8(data[12])));
    header.interlaced = data[12] == 1;
    return header;
}

int paeth(int a, int b, int c)
{
    // Paeth predictor: ties go to a, then to b. Example: a = 10, b = 20, c = 15 gives p = 15 and
    // distances 5, 5, 0, so c is returned.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes the filter of one row in place; `prior` is the row above, unfiltered (zeros for the first).
void unfilter(int type, quint8* row, const quint8* prior, size_t size, size_t step)
{
    switch (type) {
    case 0:
        return;
    case 1:
        // The first `step` bytes have no left neighbour, which counts as zero, so they stay as
        // they are.
        for (size_t i = step; i < size; ++i)
            row[i] = quint8(row[i] + row[i - step]);
        return;
    case 2:
        for (size_t i = 0; i < size; ++i)
            row[i] = quint8(row[i] + prior[i]);
        return;
    case 3:
        for (size_t i = 0; i < size; ++i)
            row[i] = quint8(row[i] + ((i >= step ? row[i - step] : 0) + prior[i]) / 2);
        return;
    case 4:
        for (size_t i = 0; i < size; ++i) {
            const int a = i >= step ? row[i - step] : 0, c = i >= step ? prior[i - step] : 0;
            row[i] = quint8(row[i] + paeth(a, prior[i], c));
        }
        return;
    default:
        throw PngError(QStringLiteral("unknown filter type %1").arg(type));
    }
}

// Sample n of a row of samples of `depth` bits, highest bits first.
int sampleAt(const quint8* row, size_t n, int depth)
{
    switch (depth) {
    // 16-bit samples are big-endian.
    case 16: return row[2 * n] << 8 | row[2 * n + 1];
    case 8: return row[n];
    default: {
        const size_t bit = n * size_t(depth);
        // Example: depth 2, sample 5 is bit 10, in byte 1 shifted right by 8 − 2 − 2 = 4 and
        // masked with 3.
        return (row[bit / 8] >> (8 - depth - int(bit % 8))) & ((1 << depth) - 1);
    }
    }
}

quint8 toEightBits(int sample, int depth)
{
    switch (depth) {
    // Rounded scaling: 65535 gives 255 and 32768 gives 128.
    case 16: return quint8((sample * 255 + 32767) / 65535);
    case 8: return quint8(sample);
    // Low depths scale to the full range: at depth 4, 15 gives 255 and 7 gives 119.
    default: return quint8(sample * 255 / ((1 << depth) - 1));
    }
}

struct Chunks {
    Header header;
    std::vector<PngColour> palette;
    QByteArray transparency;
    QByteArray data;
};

Chunks readChunks(const QByteArray& png)
{
    if (!png.startsWith(signature))
        throw PngError(QStringLiteral("the file does not start as a PNG file does"));
    Chunks chunks;
    bool seenHeader = false, seenData = false, dataEnded = false;
    qsizetype at = signature.size();
    for (;;) {
        // Twelve bytes are the least a chunk can take: length, type and CRC.
        if (png.size() - at < 12)
            throw PngError(QStringLiteral("the file ends before its IEND chunk"));
        const quint32 length = readWord(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        // PNG caps a chunk's length at 2^31 − 1, and the data plus its CRC must fit in what is
        // left of the file.
        if (length > 0x7FFFFFFFu || qsizetype(length) > png.size() - at - 12)
            throw PngError(QStringLiteral("a chunk runs past the end of the file"));
        for (char c : type) {
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                throw PngError(QStringLiteral("a chunk's name is not four letters"));
        }
        const QString name = QString::fromLatin1(type);
        const char* data = png.constData() + at + 8;
        // The CRC covers the type and the data, not the length.
        if (crcOf(png.constData() + at + 4, size_t(length) + 4) != readWord(data + length))
            throw PngError(QStringLiteral("the %1 chunk is damaged (its CRC does not match)").arg(name));
        // The position moves on before the chunk is handled; `data` still points into png.
        at += 12 + qsizetype(length);

        if (!seenHeader && type != "IHDR")
            throw PngError(QStringLiteral("the file does not start with an IHDR chunk"));
        // Any chunk other than IDAT after picture data ends the run of data, so a later IDAT is
        // refused.
        if (type != "IDAT" && seenData)
            dataEnded = true;
        if (type == "IHDR") {
            if (seenHeader)
                throw PngError(QStringLiteral("the file has two IHDR chunks"));
            chunks.header = readHeader(data, length);
            seenHeader = true;
        } else if (type == "PLTE") {
            // One to 256 entries of three bytes each.
            if (length == 0 || length % 3 != 0 || length > 3 * 256)
                throw PngError(QStringLiteral("the PLTE chunk is %1 bytes long").arg(length));
            if (seenData)
                throw PngError(QStringLiteral("the PLTE chunk comes after the picture data"));
            const int colourType = chunks.header.colourType;
            if (colourType == grey || colourType == greyAlpha)
                throw PngError(QStringLiteral("a greyscale picture has a PLTE chunk"));
            // A later PLTE replaces an earlier one rather than adding to it.
            chunks.palette.clear();
            for (quint32 i = 0; i < length; i += 3)
                chunks.palette.push_back({quint8(data[i]), quint8(data[i + 1]), quint8(data[i + 2]), 255});
        } else if (type == "tRNS") {
            // Kept raw; its meaning depends on the colour type and is applied later, and a later
            // tRNS replaces an earlier one.
            chunks.transparency = QByteArray(data, length);
        } else if (type == "IDAT") {
            if (dataEnded)
                throw PngError(QStringLiteral("the IDAT chunks are not one after the other"));
            seenData = true;
            chunks.data.append(data, length);
        } else if (type == "IEND") {
            break;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            throw PngError(QStringLiteral("the file has a %1 chunk, which is needed to read it and unknown here").arg(name));
        }
        // Other ancillary chunks (gamma, text, resolution...) change no pixel here.
    }
    if (!seenData)
        throw PngError(QStringLiteral("the file has no picture data"));
    if (chunks.header.colourType == indexedType) {
        if (chunks.palette.empty())
            throw PngError(QStringLiteral("an indexed picture has no PLTE chunk"));
        if (qsizetype(chunks.transparency.size()) > qsizetype(chunks.palette.size()))
            throw PngError(QStringLiteral("the tRNS chunk has more entries than the palette"));
        for (qsizetype i = 0; i < chunks.transparency.size(); ++i)
            chunks.palette[size_t(i)].alpha = quint8(chunks.transparency[i]);
    }
    return chunks;
}

// The bytes the picture data inflates to: exactly `expected`, or an error. The buffer grows
// with what the data really holds, so a short file claiming a large picture costs little.
std::vector<quint8> inflated(const QByteArray& data, size_t expected)
{
    // Output grows in pieces of at most 1 MiB.
    constexpr size_t piece = size_t(1) << 20;
    std::vector<quint8> out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw PngError(QStringLiteral("the picture data cannot be unpacked"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    int status = Z_OK;
    // Stops once `expected` bytes exist or inflate reports anything but Z_OK, such as the end of
    // the stream or no progress.
    while (out.size() < expected && status == Z_OK) {
        const size_t produced = out.size();
        out.resize(std::min(expected, produced + piece));
        stream.next_out = out.data() + produced;
        stream.avail_out = uInt(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the buffer to the bytes inflate actually produced.
        out.resize(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Only the bytes the picture needs are unpacked; data beyond them is ignored, as other
    // readers do.
    if (out.size() < expected) {
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR)
            throw PngError(QStringLiteral("the picture data is damaged"));
        throw PngError(QStringLiteral("the picture data ends after %1 of %2 bytes").arg(out.size()).arg(expected));
    }
    return out;
}

size_t passSize(int full, int first, int step)
{
    // Example: width 5 in the pass starting at column 4 with step 8 gives 1 column; width 3 gives
    // 0, and such an empty pass holds no rows at all.
    return full > first ? size_t((full - first + step - 1) / step) : 0;
}

} // namespace

PngColour PngPicture::colourAt(int x, int y) const
{
    const size_t at = size_t(y) * size_t(width) + size_t(x);
    if (!indexed)
        return pixels[at];
    // An index past the palette gives a default PngColour.
    return indices[at] < palette.size() ? palette[indices[at]] : PngColour{};
}

PngPicture decodePng(const QByteArray& png)
{
    const Chunks chunks = readChunks(png);
    const Header& header = chunks.header;

    const std::vector<Pass> passes = header.interlaced ? std::vector<Pass>(adam7.begin(), adam7.end())
                                                       : std::vector<Pass>{wholePicture};
    // Each row of a pass is one filter byte plus its packed samples. Example: a 16 × 24 4-bit
    // picture without interlacing needs 24 × (1 + 8) = 216 bytes.
    size_t expected = 0;
    for (const Pass& pass : passes) {
        const size_t columns = passSize(header.width, pass.x, pass.dx), rows = passSize(header.height, pass.y, pass.dy);
        if (columns > 0)
            expected += rows * (1 + header.rowBytes(int(columns)));
    }
    std::vector<quint8> bytes = inflated(chunks.data, expected);

    PngPicture picture;
    picture.width = header.width;
    picture.height = header.height;
    picture.indexed = header.colourType == indexedType;
    const size_t pixelCount = size_t(header.width) * size_t(header.height);
    if (picture.indexed) {
        picture.palette = chunks.palette;
        picture.indices.resize(pixelCount);
    } else {
        picture.pixels.resize(pixelCount);
    }

    // The key colour of tRNS for greyscale and RGB pictures, in the file's own samples.
    const QByteArray& key = chunks.transparency;
    // The key is compared with the file's raw samples, before scaling, and needs 2 bytes for grey
    // or 6 for RGB.
    const bool keyed = (header.colourType == grey && key.size() >= 2) || (header.colourType == rgb && key.size() >= 6);
    const auto keySample = [&](int c) { return quint8(key[2 * c]) << 8 | quint8(key[2 * c + 1]); };

    const size_t step = size_t(header.filterStep());
    const int channels = header.channels();
    size_t at = 0;
    for (const Pass& pass : passes) {
        const size_t columns = passSize(header.width, pass.x, pass.dx), rows = passSize(header.height, pass.y, pass.dy);
        if (columns == 0)
            continue;
        const size_t size = header.rowBytes(int(columns));
        // Every pass restarts filtering, with an all-zero row standing in above its first row.
        const std::vector<quint8> zeros(size, 0);
        const quint8* prior = zeros.data();
        for (size_t r = 0; r < rows; ++r) {
            quint8* row = bytes.data() + at + 1;
            // The row is unfiltered in place, so `prior` is always the already unfiltered row
            // above.
            unfilter(bytes[at], row, prior, size, step);
            prior = row;
            at += 1 + size;
            const size_t y = size_t(pass.y) + r * size_t(pass.dy);
            for (size_t c = 0; c < columns; ++c) {
                const size_t target = y * size_t(header.width) + size_t(pass.x) + c * size_t(pass.dx);
                // Four slots cover the most channels any colour type has.
                int samples[4];
                for (int s = 0; s < channels; ++s)
                    samples[s] = sampleAt(row, c * size_t(channels) + size_t(s), header.depth);
                if (picture.indexed) {
                    // The raw sample is kept as the index; colourAt deals with indices past the
                    // palette.
                    picture.indices[target] = quint8(samples[0]);
                    continue;
                }
                const auto eight = [&](int s) { return toEightBits(samples[s], header.depth); };
                PngColour& colour = picture.pixels[target];
                switch (header.colourType) {
                case grey:
                case greyAlpha:
                    // A grey sample fills all three colour parts.
                    colour = {eight(0), eight(0), eight(0), channels == 2 ? eight(1) : quint8(255)};
                    if (keyed && samples[0] == keySample(0))
                        colour.alpha = 0;
                    break;
                default:
                    colour = {eight(0), eight(1), eight(2), channels == 4 ? eight(3) : quint8(255)};
                    if (keyed && samples[0] == keySample(0) && samples[1] == keySample(1) && samples[2] == keySample(2))
                        colour.alpha = 0;
                    break;
                }
            }
        }
    }
    return picture;
}

namespace {

void appendWord(QByteArray& out, quint32 word)
{
    char bytes[4];
    qToBigEndian(word, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendWord(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    appendWord(out, crcOf(out.constData() + start, size_t(data.size()) + 4));
}

} // namespace

QByteArray encodeIndexedPng(const PngPicture& picture)
{
    if (!picture.indexed || picture.palette.empty() || picture.palette.size() > 256 || picture.width <= 0
        || picture.height <= 0 || picture.indices.size() != size_t(picture.width) * size_t(picture.height))
        throw PngError(QStringLiteral("not an indexed picture that a PNG file can hold"));
    // Up to 16 colours are packed two per byte, the even pixel in the high nibble.
    const int depth = picture.palette.size() <= 16 ? 4 : 8;
    Header header{picture.width, picture.height, depth, indexedType, false};
    const size_t rowBytes = header.rowBytes(picture.width);

    // Every row unfiltered: a sprite's few colours pack well as they are, and the bytes stay
    // the same for the same picture.
    std::vector<quint8> raw;
    raw.reserve(size_t(picture.height) * (1 + rowBytes));
    for (int y = 0; y < picture.height; ++y) {
        // Filter byte 0: the row is stored as is.
        raw.push_back(0);
        std::vector<quint8> row(rowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            const quint8 index = picture.indexAt(x, y);
            if (index >= picture.palette.size())
                throw PngError(QStringLiteral("pixel (%1, %2) has index %3, past the palette").arg(x).arg(y).arg(index));
            if (depth == 8)
                row[size_t(x)] = index;
            else
                row[size_t(x) / 2] |= quint8(x % 2 == 0 ? index << 4 : index);
        }
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives a buffer that holds the worst case, and the buffer is trimmed to the
    // real size afterwards.
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(packedSize), '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
        throw PngError(QStringLiteral("the picture data cannot be packed"));
    packed.truncate(qsizetype(packedSize));

    QByteArray ihdr;
    appendWord(ihdr, quint32(picture.width));
    appendWord(ihdr, quint32(picture.height));
    ihdr += char(depth);
    ihdr += char(indexedType);
    // Compression, filter and interlace methods are all 0.
    ihdr += QByteArray(3, '\0');
    QByteArray plte, trns;
    // tRNS stops at the last entry that is not opaque, since entries it leaves out count as
    // opaque. Alphas 0, 255, 255 give a one-byte tRNS, and a fully opaque palette gives none.
    int lastTranslucent = -1;
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        const PngColour& c = picture.palette[i];
        plte += char(c.red);
        plte += char(c.green);
        plte += char(c.blue);
        trns += char(c.alpha);
        if (c.alpha != 255)
            lastTranslucent = int(i);
    }

    QByteArray out = signature;
    appendChunk(out, "IHDR", ihdr);
    appendChunk(out, "PLTE", plte);
    if (lastTranslucent >= 0)
        appendChunk(out, "tRNS", trns.left(lastTranslucent + 1));
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", QByteArray());
    return out;
}

} // namespace vantor
