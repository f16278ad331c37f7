/*
 * Exports a job's sprite tiles as an indexed PNG, and turns a PNG back into planned ROM writes. A
 * SpriteArea picks either the whole 48-tile sheet in 8 columns or the six parts of one pose, and
 * tileAt maps every pixel to its tile, so export and import walk the pixels the same way. Import
 * checks the header size before decoding, then turns pixels into palette indices, either from the
 * PNG's own indices or by matching colours. It rebuilds each covered tile and adds to a WriteBatch
 * only the bytes that differ from the current tiles and palette. It also lists the other poses
 * that share a changed tile, and records the bytes it compared against.
 */
#include "tables/graphics/sprite_png.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/output_path.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/job_sprite_tiles.h"
#include "tables/graphics/pose_tiles.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <array>
#include <optional>
#include <set>

namespace vantor {

namespace {

// Tile number on a sheet is 8 × tile row + tile column.
constexpr int sheetColumns = 8;
constexpr int paletteSize = 16;
constexpr int pixelsNamed = 3;  // the first few faulty pixels are named, the rest counted

struct PngHeader {
    QSize size;
};

std::optional<PngHeader> pngHeader(const QByteArray& png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the IHDR chunk: length, type, width, height, bit depth, colour type.
    if (png.size() < 26 || !png.startsWith(signature) || png.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    // After the 8-byte signature come a 4-byte length and a 4-byte type, so width starts at offset
    // 16 and height at 20, both big-endian; 26 bytes reach the colour type at 25.
    const quint32 width = qFromBigEndian<quint32>(bytes + 16), height = qFromBigEndian<quint32>(bytes + 20);
    // Sizes beyond what a QSize holds are no size a sprite has; they read as -1.
    const auto side = [](quint32 value) { return value > 0x7FFFFFFFu ? -1 : int(value); };
    return PngHeader{QSize(side(width), side(height))};
}

// 15 bits of a screen colour, the remainder of each component dropped.
quint16 colourKey(const PngColour& colour)
{
    // Components that differ only in their low three bits share a key: (255, 128, 7) and (248,
    // 135, 0) both become (31, 16, 0), which is word 0x021F.
    return SnesColour{SnesColour::fiveBits(colour.red), SnesColour::fiveBits(colour.green),
                      SnesColour::fiveBits(colour.blue)}.toWord();
}

QString colourText(const PngColour& colour)
{
    // Red goes in bits 16..23, green in 8..15 and blue in 0..7, padded with zeros to six digits.
    return QLatin1Char('#') + upperHex(colour.red << 16 | colour.green << 8 | colour.blue).rightJustified(6, QLatin1Char('0'));
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

// The pixels that stop an import, in reading order.
class PixelFaults {
public:
    explicit PixelFaults(const SpriteArea& area) : area_(area) {}

    // Only the first pixelsNamed faults get a message; every fault is counted.
    void add(int x, int y, const QString& fault)
    {
        if (int(named_.size()) < pixelsNamed) {
            // Pixels are named by tile, and in a pose also by part, so a fault can be traced to
            // the tile that holds it.
            QString place = QStringLiteral("Pixel (%1, %2), tile %3").arg(x).arg(y).arg(area_.tileAt(x, y));
            if (!area_.isSheet())
                place += QStringLiteral(" (part %1)").arg(area_.partAt(x, y));
            named_.push_back(place + QStringLiteral(": ") + fault + QLatin1Char('.'));
        }
        ++count_;
    }

    void throwIfAny() const
    {
        if (count_ == 0)
            return;
        QString message = named_.join(QLatin1Char(' '));
        // With 5 faults, 3 are named and the message ends " 2 more pixels."
        const int more = count_ - int(named_.size());
        if (more > 0)
            message += more == 1 ? QStringLiteral(" 1 more pixel.") : QStringLiteral(" %1 more pixels.").arg(more);
        throw EditorError(message);
    }

private:
    // Held by reference, so the area must outlive this object.
    const SpriteArea& area_;
    QStringList named_;
    int count_ = 0;
};

// The picture's colour indices (0..15 each), row by row, and the palette it brings.
struct Indices {
    std::vector<quint8> pixels;
    std::optional<PaletteColours> palette;
};

// Takes the PNG's own indices as palette indices. An index of 16 or more is a fault, and all
// faults are thrown together before anything is returned. With takePalette, the PNG's palette
// entries replace the current ones, each rounded to 5 bits a component through colourKey; their
// alpha is ignored.
Indices indexedPixels(const PngPicture& picture, const SpriteArea& area, const PaletteColours& current, bool takePalette)
{
    Indices result;
    PixelFaults faults(area);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int index = picture.indexAt(x, y);
            if (index >= paletteSize)
                faults.add(x, y, QStringLiteral("colour index %1 is above 15, the last of a palette").arg(index));
            // A faulty index is already recorded; the mask keeps every stored value within 0..15
            // until throwIfAny throws.
            result.pixels.push_back(quint8(index & 15));
        }
    }
    faults.throwIfAny();
    if (takePalette) {
        PaletteColours palette = current;  // entries the picture lacks keep their colours
        // A shorter PNG palette leaves the later entries as they are; entries past 16 are ignored.
        for (int i = 0; i < std::min(paletteSize, int(picture.palette.size())); ++i)
            palette[i] = SnesColour::fromWord(colourKey(picture.palette[size_t(i)]));
        result.palette = palette;
    }
    return result;
}

// For pictures that are not indexed, each pixel's 15-bit colour key is looked up in indexOf, which
// covers all 32768 keys with -1 for a colour that has no entry. Any pixel with alpha 0 takes index
// 0; any other alpha counts as its colour alone.
Indices matchedPixels(const PngPicture& picture, const SpriteArea& area, const PaletteColours& current, bool takePalette)
{
    Indices result;
    std::array<int, 0x8000> indexOf;
    indexOf.fill(-1);
    if (takePalette) {
        // Colour 0 stays for the transparent pixels when there are any; the picture's colours
        // follow in the order they first appear.
        int transparent = 0;
        std::vector<quint16> found;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const PngColour rgb = picture.colourAt(x, y);
                if (rgb.alpha == 0) {
                    transparent = 1;
                } else if (indexOf[colourKey(rgb)] < 0) {
                    indexOf[colourKey(rgb)] = int(found.size());
                    found.push_back(colourKey(rgb));
                }
            }
        }
        // Transparency plus 15 distinct colours is 16 and fits; 16 distinct opaque colours plus
        // any transparent pixel make 17 and throw.
        const int colours = transparent + int(found.size());
        if (colours > paletteSize) {
            throw EditorError(QStringLiteral("The picture has %1 colours%2; a palette holds 16. Nothing was written.")
                                  .arg(colours)
                                  .arg(transparent ? QStringLiteral(" (transparent counted as one)") : QString()));
        }
        // The first pass stored each colour's order of appearance k; the second pass stores
        // transparent + k. So when nothing is transparent, colours start at entry 0. Entries past
        // the found colours keep their current colours.
        PaletteColours palette = current;
        for (size_t k = 0; k < found.size(); ++k) {
            indexOf[found[k]] = transparent + int(k);
            palette[transparent + k] = SnesColour::fromWord(found[k]);
        }
        result.palette = palette;
    } else {
        // Where two entries hold the same colour, the first one stands for it.
        for (int i = paletteSize - 1; i >= 0; --i)
            indexOf[current[i].toWord()] = i;
    }

    PixelFaults faults(area);
    const QString palette = area.paletteName();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const PngColour rgb = picture.colourAt(x, y);
            // An unmatched colour is recorded as a fault and stands in as 0, so the scan goes on
            // and reports every faulty pixel in one message.
            int index = rgb.alpha == 0 ? 0 : indexOf[colourKey(rgb)];
            if (index < 0) {
                faults.add(x, y, QStringLiteral("colour %1 is not in the palette of %2").arg(colourText(rgb), palette));
                index = 0;
            }
            result.pixels.push_back(quint8(index));
        }
    }
    faults.throwIfAny();
    return result;
}

// Adds the bytes of `after` that differ from `before`, both starting at `romOffset`.
int addChangedBytes(WriteBatch& batch, qint64 romOffset, const QByteArray& before, const QByteArray& after)
{
    // `before` must hold at least as many bytes as `after`. The count returned lets callers tell
    // whether anything changed.
    int changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            batch.writeByte(romOffset + i, quint8(after[i]));
            ++changed;
        }
    }
    return changed;
}

QString expectedSizeText(const SpriteArea& area)
{
    return area.isSheet() ? QStringLiteral("a sheet of all 48 tiles is 64 × 48 pixels")
                          : QStringLiteral("a pose is 16 × 24 pixels");
}

} // namespace

QSize SpriteArea::size() const
{
    // A sheet is 8 tiles × 8 pixels = 64 wide and tilesPerJob / 8 rows × 8 pixels high. A pose is
    // two tiles across and three down.
    return isSheet() ? QSize(8 * sheetColumns, 8 * JobSpriteTiles::tilesPerJob / sheetColumns) : QSize(16, 24);
}

int SpriteArea::partAt(int x, int y) const
{
    // Parts run left to right, then top to bottom: pixel (9, 17) is 1 + 2 × 2 + 1 = part 6. On a
    // sheet the part is 0.
    return isSheet() ? 0 : 1 + 2 * (y / 8) + x / 8;
}

int SpriteArea::tileAt(int x, int y) const
{
    // On a sheet, pixel (9, 17) lies in tile 8 × 2 + 1 = 17.
    return isSheet() ? sheetColumns * (y / 8) + x / 8 : PoseTiles::tile(pose, partAt(x, y));
}

QString SpriteArea::paletteName() const
{
    const NameTables& names = NameTables::instance();
    return QStringLiteral("%1's %2").arg(names.characterNames()[character], names.jobNames()[job]);
}

QString SpriteArea::description() const
{
    const NameTables& names = NameTables::instance();
    const QString whose = names.characterNames()[character] + QLatin1Char(' ') + names.jobNames()[job];
    if (isSheet())
        return whose + QStringLiteral(" sheet");
    return QStringLiteral("%1 pose %2 (%3)").arg(whose).arg(pose).arg(PoseTiles::name(pose));
}

JobGraphics JobGraphics::read(RomFile& file, int character, int job)
{
    const qint64 first = JobSpriteTiles::tileStart(character, job, 0);
    requireTable(file, QStringLiteral("job sprite tile table"), JobSpriteTiles::last + 1);
    JobGraphics graphics;
    // The tiles are read as one block starting at tile 0, so tile n sits at n × tileBytes in
    // graphics.tiles; spritePicture and planSpriteImport index it that way.
    graphics.tiles = file.readBytes(first, JobSpriteTiles::jobBytes);
    graphics.palette = CharacterPalettes::readBytes(file, character, job);
    return graphics;
}

PngPicture spritePicture(const JobGraphics& graphics, const SpriteArea& area)
{
    PngPicture picture;
    picture.width = area.size().width();
    picture.height = area.size().height();
    picture.indexed = true;
    // Every palette entry is opaque and scaled by screenValue, so component 31 exports as 248 and
    // fiveBits brings it back to 31.
    for (const SnesColour& colour : CharacterPalettes::decode(graphics.palette)) {
        picture.palette.push_back({quint8(SnesColour::screenValue(colour.red)), quint8(SnesColour::screenValue(colour.green)),
                                   quint8(SnesColour::screenValue(colour.blue)), 255});
    }
    picture.indices.resize(size_t(picture.width) * size_t(picture.height));
    std::map<int, TilePixels> tiles;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each tile is decoded once and kept in `tiles`. Its pixel 8 × (y % 8) + x % 8 is this
            // pixel's index: on a sheet, (9, 17) is pixel 9 of tile 17.
            const int tile = area.tileAt(x, y);
            auto found = tiles.find(tile);
            if (found == tiles.end()) {
                const QByteArray bytes = graphics.tiles.mid(tile * JobSpriteTiles::tileBytes, JobSpriteTiles::tileBytes);
                found = tiles.emplace(tile, JobSpriteTiles::decodeTile(bytes)).first;
            }
            picture.indices[size_t(y * picture.width + x)] = found->second[8 * (y % 8) + x % 8];
        }
    }
    return picture;
}

void exportSpritePng(const RomSession& session, const SpriteArea& area, const QString& outPath)
{
    // The output path is checked against the ROM and its history file before the ROM is opened.
    checkOutputPath(outPath, {session.romPath, historyPathFor(session.romPath)});
    // The RomFile exists only inside the lambda, so it is gone before the output file is opened.
    const QByteArray png = [&] {
        RomFile file(session);
        return encodeIndexedPng(spritePicture(JobGraphics::read(file, area.character, area.job), area));
    }();
    // QSaveFile writes to a temporary file and replaces outPath only on commit, so a failed write
    // leaves any existing file as it was.
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        throw EditorError(QStringLiteral("Cannot write '%1': %2").arg(outPath, out.errorString()));
    if (out.write(png) != png.size()) {
        out.cancelWriting();
        throw EditorError(QStringLiteral("Cannot write '%1': %2").arg(outPath, out.errorString()));
    }
    if (!out.commit())
        throw EditorError(QStringLiteral("Cannot write '%1': %2").arg(outPath, out.errorString()));
}

// Gives an invalid QSize for bytes that do not begin like a PNG, so callers can check a picture's
// size without decoding it.
QSize pngHeaderSize(const QByteArray& png)
{
    const std::optional<PngHeader> header = pngHeader(png);
    return header ? header->size : QSize();
}

// Writes nothing itself: the result carries a WriteBatch holding only the bytes that differ, which
// is why every error says nothing was written.
SpriteImport planSpriteImport(const JobGraphics& current, const SpriteArea& area, const QByteArray& png,
                              bool takePalette)
{
    const std::optional<PngHeader> header = pngHeader(png);
    if (!header)
        throw EditorError(QStringLiteral("The file is not a PNG picture. Nothing was written."));
    // The size is checked before anything is decoded, so no picture of any size is unpacked.
    if (header->size != area.size()) {
        throw EditorError(QStringLiteral("The picture is %1 pixels; %2. Nothing was written.")
                              .arg(sizeText(header->size), expectedSizeText(area)));
    }
    PngPicture picture;
    try {
        picture = decodePng(png);
    } catch (const PngError&) {
        throw EditorError(QStringLiteral("The PNG picture cannot be read: it is damaged. Nothing was written."));
    }
    // The decoded size is compared again, so the loops below, which assume area.size(), never read
    // past the decoded pixels.
    if (QSize(picture.width, picture.height) != area.size())
        throw EditorError(QStringLiteral("The PNG picture cannot be read: it is damaged. Nothing was written."));

    const PaletteColours palette = CharacterPalettes::decode(current.palette);
    const Indices indices = picture.indexed ? indexedPixels(picture, area, palette, takePalette)
                                    : matchedPixels(picture, area, palette, takePalette);

    // Every tile the area covers, put together from the indices.
    std::map<int, TilePixels> tiles;
    const int width = area.size().width();
    for (int y = 0; y < area.size().height(); ++y) {
        for (int x = 0; x < width; ++x)
            tiles[area.tileAt(x, y)][8 * (y % 8) + x % 8] = indices.pixels[size_t(y * width + x)];
    }

    SpriteImport result;
    WriteBatch& batch = result.request.batch;
    std::set<int> changedTiles;
    for (const auto& [tile, pixels] : tiles) {
        const qint64 start = JobSpriteTiles::tileStart(area.character, area.job, tile);
        const QByteArray before = current.tiles.mid(tile * JobSpriteTiles::tileBytes, JobSpriteTiles::tileBytes);
        // A tile counts as changed only if its encoded bytes differ from the current ones.
        if (addChangedBytes(batch, start, before, JobSpriteTiles::encodeTile(pixels)) > 0)
            changedTiles.insert(tile);
    }
    result.changedTiles = int(changedTiles.size());
    if (indices.palette) {
        WriteBatch words;
        // Encode writes into a separate batch. Its write values, taken in order, form the new
        // palette bytes, which are compared with current.palette from paletteStart on.
        CharacterPalettes::encode(*indices.palette, current.palette, area.character, area.job, words);
        QByteArray after;
        for (const WriteBatch::Write& write : words.writes())
            after += char(write.value);
        result.paletteChanged = addChangedBytes(batch, CharacterPalettes::paletteStart(area.character, area.job),
                                                current.palette, after) > 0;
    }
    if (!area.isSheet()) {
        for (int pose = 1; pose <= PoseTiles::poseCount; ++pose) {
            // The condition skips every part of the imported pose itself, and the break lists each
            // other pose once. For example, a changed tile 0 from Walking lists Standing and the
            // other poses that use tile 0.
            for (int part = 1; pose != area.pose && part <= PoseTiles::partCount; ++part) {
                if (changedTiles.count(PoseTiles::tile(pose, part))) {
                    result.otherPoses.push_back(pose);
                    break;
                }
            }
        }
    }

    result.request.what = (takePalette ? QStringLiteral("Sprite and palette: ") : QStringLiteral("Sprite: "))
                          + area.description();
    // Records the tiles and palette as they were read, at their ROM offsets: these are the bytes
    // the plan was computed from.
    LoadedBytes seen;
    seen.remember(JobSpriteTiles::tileStart(area.character, area.job, 0), current.tiles);
    seen.remember(CharacterPalettes::paletteStart(area.character, area.job), current.palette);
    result.request.seen = seen;
    return result;
}

SpriteImport readSpriteImport(const RomSession& session, const SpriteArea& area, const QString& pngPath,
                              bool takePalette)
{
    QFile in(pngPath);
    if (!in.open(QIODevice::ReadOnly))
        throw EditorError(QStringLiteral("Cannot read '%1': %2").arg(pngPath, in.errorString()));
    // Only the header is needed to refuse a picture of the wrong size, whatever the file's length.
    const QByteArray png = in.read(qint64(64) * 1024 * 1024);
    // The ROM is read only after the PNG file has been opened, so an unreadable PNG stops the
    // import before the ROM is touched.
    const JobGraphics current = [&] {
        RomFile file(session);
        return JobGraphics::read(file, area.character, area.job);
    }();
    return planSpriteImport(current, area, png, takePalette);
}

} // namespace vantor
