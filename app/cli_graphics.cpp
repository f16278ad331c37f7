/*
 * Provides the palette and sprite verbs. Both name a character and a job by number or name through
 * rowOf, and read from the image through its session. Changes go as a single WriteRequest through
 * writeImage, so one command makes one history entry. palette get decodes 16 colours and prints
 * each in screen and SNES notation; palette set parses 16 colours with colourOf. sprite export
 * writes a pose or the whole sheet as a PNG. sprite import builds a plan from a PNG, warns about
 * shared poses and writes only when the plan changes bytes.
 */
#include "app/cli_verbs.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/rom_file.h"
#include "tables/graphics/character_palettes.h"
#include "tables/graphics/pose_tiles.h"
#include "tables/graphics/sprite_png.h"

#include <QRegularExpression>

namespace vantor {

namespace {

// A row of a name table by its number or its name (any case).
int rowOf(const NameTable& table, int rows, const QString& text, const QString& what)
{
    // A number is only range-checked. For example, with 5 rows, "7" is refused with "0 to 4". Any
    // other text is matched as a name.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber) {
        if (number < 0 || number >= rows)
            throw EditorError(QStringLiteral("There is no %1 %2 (0 to %3).").arg(what).arg(number).arg(rows - 1));
        return number;
    }
    // The given text is trimmed but the table entry is not. The first row that matches
    // case-insensitively wins.
    for (int row = 0; row < rows; ++row) {
        if (table[row].compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return row;
    }
    throw EditorError(QStringLiteral("There is no %1 named '%2'.").arg(what, text));
}

int characterOf(const QString& text)
{
    // The row count comes from CharacterPalettes rather than from the name table, so only rows
    // that have palettes can be named.
    return rowOf(NameTables::instance().characterNames(), CharacterPalettes::characterCount, text,
                 QStringLiteral("character"));
}

int jobOf(const QString& text)
{
    return rowOf(NameTables::instance().jobNames(), CharacterPalettes::paletteCount, text, QStringLiteral("job"));
}

// "#RRGGBB" (screen values, each divided by 8) or "R,G,B" (SNES values 0..31).
SnesColour colourOf(const QString& text, int index)
{
    // The static patterns are compiled once and reused by every colour of a set call.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    static const QRegularExpression triple(QStringLiteral("^(\\d+),(\\d+),(\\d+)$"));
    if (const QRegularExpressionMatch match = hex.match(text); match.hasMatch()) {
        // Each 8-bit screen component goes through fiveBits, which the verb's help describes as
        // division by 8 with the remainder dropped. For example, #FF0010 becomes 31,0,2.
        const uint rgb = match.captured(1).toUInt(nullptr, 16);
        return {SnesColour::fiveBits(int(rgb >> 16)), SnesColour::fiveBits(int(rgb >> 8 & 0xFF)),
                SnesColour::fiveBits(int(rgb & 0xFF))};
    }
    if (const QRegularExpressionMatch match = triple.match(text); match.hasMatch()) {
        int components[3];
        for (int c = 0; c < 3; ++c) {
            components[c] = match.captured(c + 1).toInt();
            // Capping components at two digits catches inputs that toInt cannot convert.
            // "999999999999" overflows toInt, which returns 0 and would pass the "above 31" test
            // on its own. "031" is refused as well.
            if (match.captured(c + 1).size() > 2 || components[c] > 31)
                throw EditorError(QStringLiteral("Colour %1: %2 is above 31").arg(index).arg(match.captured(c + 1)));
        }
        return {components[0], components[1], components[2]};
    }
    throw EditorError(QStringLiteral("Colour %1: '%2' is neither #RRGGBB nor R,G,B").arg(index).arg(text));
}

int paletteVerb(const CliCall& call)
{
    const QString& action = call.args[0];
    const bool get = action == QLatin1String("get");
    if (!get && action != QLatin1String("set"))
        throw EditorError(QStringLiteral("unknown palette action '%1' (use get or set)").arg(action));
    // get must have exactly four arguments. set is checked later by its colour count, since the
    // registration allows any number from four up.
    if (get && call.args.size() != 4)
        throw EditorError(QStringLiteral("palette get takes ROM CHARACTER JOB"));
    const RomSession session = openCliImage(call.args[1]);
    const int character = characterOf(call.args[2]);
    const int job = jobOf(call.args[3]);
    // The RomFile exists only inside this lambda, so it is closed before any write below.
    const QByteArray stored = [&] {
        RomFile file(session);
        return CharacterPalettes::readBytes(file, character, job);
    }();

    if (get) {
        const PaletteColours colours = CharacterPalettes::decode(stored);
        for (int i = 0; i < int(colours.size()); ++i) {
            const SnesColour& c = colours[i];
            // The three screen values are packed as 0xRRGGBB and printed as six upper-case hex
            // digits. For example, 255, 0 and 16 print as #FF0010.
            const int screen = SnesColour::screenValue(c.red) << 16 | SnesColour::screenValue(c.green) << 8
                               | SnesColour::screenValue(c.blue);
            const QString hex = QStringLiteral("#%1").arg(screen, 6, 16, QLatin1Char('0')).toUpper();
            // arg(i, 2) right-aligns the colour number in two columns, so " 0" to "15" line up.
            call.out << QStringLiteral("%1  %2  %3,%4,%5\n").arg(i, 2).arg(hex).arg(c.red).arg(c.green).arg(c.blue);
        }
        return 0;
    }

    // Colours may come one an argument or several in one, as `palette get` prints them.
    QStringList words;
    // Arguments after the fourth are split on whitespace, so "#FF0000 0,0,31" given as one
    // argument counts as two colours.
    for (const QString& argument : call.args.mid(4))
        words += argument.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() != 16)
        throw EditorError(QStringLiteral("A palette has 16 colours; %1 were given").arg(words.size()));
    PaletteColours colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = colourOf(words[i], i);
    // The stored bytes go along with the new colours; the help says bit 15 of each word keeps its
    // stored value.
    const WriteRequest request = paletteWriteRequest(stored, character, job, colours);
    call.out << writeSummary(writeImage(session, request), request.what) << '\n';
    return 0;
}

int spriteVerb(const CliCall& call)
{
    const QString& action = call.args[0];
    const bool isExport = action == QLatin1String("export");
    if (!isExport && action != QLatin1String("import"))
        throw EditorError(QStringLiteral("unknown sprite action '%1' (use export or import)").arg(action));
    // --palette applies only to import; with export it is refused before the image is opened.
    const bool takePalette = call.options.isSet(QStringLiteral("palette"));
    if (isExport && takePalette)
        throw EditorError(QStringLiteral("--palette belongs to sprite import"));
    const RomSession session = openCliImage(call.args[1]);
    // Pose 0 means the whole 48-tile sheet. --pose replaces it with a value from 1 to
    // PoseTiles::poseCount.
    SpriteArea area{characterOf(call.args[2]), jobOf(call.args[3]), 0};
    if (call.options.isSet(QStringLiteral("pose"))) {
        bool isNumber = false;
        // A value that is not a number leaves isNumber false and is refused together with
        // out-of-range poses.
        area.pose = call.options.value(QStringLiteral("pose")).toInt(&isNumber);
        if (!isNumber || area.pose < 1 || area.pose > PoseTiles::poseCount)
            throw EditorError(QStringLiteral("--pose: '%1' is no pose (1 to 11)").arg(call.options.value(QStringLiteral("pose"))));
    }
    const QString& file = call.args[4];

    if (isExport) {
        exportSpritePng(session, area, file);
        call.out << QStringLiteral("Wrote %1: %2, %3 × %4 pixels\n")
                        .arg(file, area.description())
                        .arg(area.size().width())
                        .arg(area.size().height());
        return 0;
    }
    // The whole plan is built before anything is written. Shared poses only produce a note on err
    // and do not stop the import.
    const SpriteImport plan = readSpriteImport(session, area, file, takePalette);
    if (!plan.otherPoses.empty()) {
        QStringList poses;
        for (int pose : plan.otherPoses)
            poses << QStringLiteral("%1 (%2)").arg(pose).arg(PoseTiles::name(pose));
        call.err << "note: other poses use tiles this picture changes: " << poses.join(QStringLiteral(", "))
                 << " change too\n";
    }
    // An empty batch means every tile, and the palette if it was taken, already matches the image.
    if (plan.request.batch.isEmpty()) {
        call.out << "The picture matches the image; nothing was written.\n";
        return 0;
    }
    call.out << writeSummary(writeImage(session, plan.request), plan.request.what) << '\n';
    return 0;
}

} // namespace

void registerGraphicsVerbs(CliVerbs& verbs)
{
    // The maximum of -1 lets set take any number of colour arguments. get's exact count is checked
    // in paletteVerb.
    verbs.push_back(
        {QStringLiteral("palette"), QStringLiteral("get ROM CHARACTER JOB | set ROM CHARACTER JOB COLOUR..."),
         QStringLiteral("print or write the 16 colours of a character's palette for a job"),
         QStringLiteral(
             "CHARACTER and JOB are numbers (0 to 4, 0 to 21) or names.\n"
             "get  prints one line a colour: its number, the colour as the screen shows it (#RRGGBB)\n"
             "     and its SNES components (R,G,B, 0 to 31 each).\n"
             "set  writes 16 colours, each #RRGGBB (every component divided by 8, the remainder\n"
             "     dropped) or R,G,B in SNES steps; one an argument, or several in one argument\n"
             "     separated by spaces. Bit 15 of each word keeps its value. One write, one entry\n"
             "     of the edit history (\"Palette: CHARACTER JOB\")."),
         {}, 4, -1, paletteVerb});
    verbs.push_back(
        {QStringLiteral("sprite"),
         QStringLiteral("export ROM CHARACTER JOB [--pose N] OUT.png | import ROM CHARACTER JOB [--pose N] [--palette] IN.png"),
         QStringLiteral("write a job sprite as an indexed PNG picture, or read one back into the image"),
         QStringLiteral(
             "CHARACTER and JOB are numbers (0 to 4, 0 to 21) or names. With --pose N (1 to 11) the\n"
             "picture is that pose, 16 x 24 pixels; without it, all 48 tiles of the job as a sheet of\n"
             "8 x 6 tiles, 64 x 48 pixels. The PNG's palette is the job's 16 colours.\n"
             "\n"
             "import takes an indexed PNG's indices as they are; the colours of any other PNG are\n"
             "matched to the job's palette in 15 bits, and fully transparent pixels are colour 0.\n"
             "A picture of another size, or a pixel whose colour the palette lacks, writes nothing\n"
             "and names the first such pixels. --palette takes the palette from the picture instead\n"
             "(at most 16 colours) and writes it with the tiles. A pose's tiles may be shared with\n"
             "other poses; those are named, and change too. One write, one history entry.\n"
             "OUT.png must not be the image or its history."),
         {QCommandLineOption(QStringLiteral("pose"), QStringLiteral("One pose, 1 to 11, instead of the sheet."),
                             QStringLiteral("N")),
          QCommandLineOption(QStringLiteral("palette"), QStringLiteral("Import: take the palette from the picture."))},
         5, 5, spriteVerb});
}

} // namespace vantor
