#pragma once

#include "core/image_write.h"
#include "tables/graphics/png_codec.h"

#include <QByteArray>
#include <QSize>
#include <vector>

namespace vantor {

class RomFile;

// What a picture stands for: one pose of a character's job sprite (16 × 24), or the job's
// whole block of 48 tiles as a sheet of 8 × 6 tiles (64 × 48), tile t at column t mod 8 and
// row t / 8.
struct SpriteArea {
    int character = 0;
    int job = 0;
    int pose = 0;  // 1..11, or 0 for the sheet

    bool isSheet() const { return pose == 0; }
    QSize size() const;
    int tileAt(int x, int y) const;
    int partAt(int x, int y) const;  // 1..6; 0 on the sheet
    // "Ellory's Bulwark": whose palette the colours must come from.
    QString paletteName() const;
    // "Ellory Bulwark pose 5 (Right arm attack)", "Ellory Bulwark sheet"
    QString description() const;
};

// A job's graphics as the image holds them.
struct JobGraphics {
    QByteArray tiles;    // 48 tiles of 32 bytes
    QByteArray palette;  // 16 words

    static JobGraphics read(RomFile& file, int character, int job);
};

// The area as an indexed picture whose colour table is the palette's 16 screen colours.
PngPicture spritePicture(const JobGraphics& graphics, const SpriteArea& area);

// Writes the area's picture to `outPath` as a PNG, whole or not at all. The image and its
// history are never written over, under any name.
void exportSpritePng(const RomSession& session, const SpriteArea& area, const QString& outPath);

// The size a PNG file's header gives, without decoding the picture; invalid when the bytes do
// not start as a PNG file does.
QSize pngHeaderSize(const QByteArray& png);

// What importing a picture would write.
struct SpriteImport {
    WriteRequest request;         // only the bytes that change; an empty batch when none do
    std::vector<int> otherPoses;  // poses besides the one imported that change with it
    int changedTiles = 0;
    bool paletteChanged = false;
};

// A PNG file checked in full against the area and turned into the bytes to write: an indexed
// picture gives its indices, any other is matched colour by colour to the palette in 15 bits
// (a fully transparent pixel is colour 0). With `takePalette` the colours come from the
// picture instead and the palette is written too. Throws EditorError naming the size expected
// or the first pixels that do not fit; nothing is written either way.
SpriteImport planSpriteImport(const JobGraphics& current, const SpriteArea& area, const QByteArray& png,
                              bool takePalette);

// Reads the file and the image, then plans as above.
SpriteImport readSpriteImport(const RomSession& session, const SpriteArea& area, const QString& pngPath,
                              bool takePalette);

} // namespace vantor
