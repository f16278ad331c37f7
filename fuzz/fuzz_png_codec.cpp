// Any bytes read as a PNG file: refused with a message, or a picture within the size limit
// whose every pixel is there; an indexed one is written and read back unchanged.
#include "tables/graphics/png_codec.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray png(reinterpret_cast<const char*>(data), qsizetype(size));
    PngPicture picture;
    try {
        picture = decodePng(png);
    } catch (const PngError&) {
        return 0;
    }
    require(picture.width > 0 && picture.width <= pngMaxSide && picture.height > 0 && picture.height <= pngMaxSide,
            "the picture is within the size limit");
    const size_t pixels = size_t(picture.width) * size_t(picture.height);
    require(picture.indexed ? picture.indices.size() == pixels && !picture.palette.empty() : picture.pixels.size() == pixels,
            "every pixel is there");
    if (!picture.indexed)
        return 0;
    for (quint8 index : picture.indices) {
        if (index >= picture.palette.size())
            return 0;
    }
    const PngPicture again = decodePng(encodeIndexedPng(picture));
    require(again.indices == picture.indices && again.palette == picture.palette, "an indexed picture is written as it was read");
    return 0;
}
