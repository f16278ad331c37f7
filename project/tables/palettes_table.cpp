/*
 * Exposes every job palette of every character as one record holding the colours plus the unused
 * bit 15 of each colour word. Records are laid out character by character, palette within
 * character, and recordName, decode and encode all split the index the same way. Colours travel as
 * [r, g, b] lists, with an optional trailing 1 for bit 15.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/graphics/character_palettes.h"
#include "project/record_table.h"

namespace vantor {

namespace {

// One job palette of one character; record index = 22 × character + palette (the job number).
struct PaletteRecord {
    PaletteColours colours;
    std::array<bool, 16> unusedBits{};  // bit 15 of each colour word
};

constexpr int palettesPerCharacter = CharacterPalettes::paletteCount;

// A colour is [r, g, b]; a word whose unused bit 15 is set is [r, g, b, 1], so a round trip
// gives back every bit of the word.
QJsonValue coloursJson(const PaletteRecord& palette)
{
    QJsonArray list;
    for (size_t i = 0; i < palette.colours.size(); ++i) {
        const SnesColour& colour = palette.colours[i];
        QJsonArray components{colour.red, colour.green, colour.blue};
        if (palette.unusedBits[i])
            components.append(1);
        list.append(components);
    }
    return list;
}

void writeColours(PaletteRecord& palette, const QJsonValue& value)
{
    // The outer list must match the record's colour count, and each colour then gets its own
    // length check.
    const QJsonArray list = listValue(value, qsizetype(palette.colours.size()), "colours");
    for (qsizetype i = 0; i < list.size(); ++i) {
        atElement(i, [&] {
            const QJsonArray components = listValue(list[i]);
            if (components.size() != 3 && components.size() != 4)
                throw FieldError(QStringLiteral("a colour is [r, g, b] or, with bit 15 set, [r, g, b, 1]"));
            // Each component is range-checked, and an error is tagged with its position k inside
            // colour i.
            const auto component = [&](qsizetype k, qint64 maximum) {
                return int(atElement(k, [&] { return numberInRange(components[k], 0, maximum); }));
            };
            palette.colours[i] = SnesColour{component(0, 31), component(1, 31), component(2, 31)};
            // A fourth component must be 0 or 1. [r, g, b, 0] is accepted and clears the bit, the
            // same as a three-element colour.
            palette.unusedBits[i] = components.size() == 4 && component(3, 1) == 1;
        });
    }
}

} // namespace

std::unique_ptr<ProjectTable> palettesTable()
{
    using R = PaletteRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("palettes");
    definition.recordName = [](int index) {
        const NameTables& names = NameTables::instance();
        // Indices 0 through palettesPerCharacter − 1 belong to character 0, the next run to
        // character 1, and so on. The remainder picks the job name.
        return names.CharacterNames()[index / palettesPerCharacter] + QStringLiteral(" / ")
               + names.JobNames()[index % palettesPerCharacter];
    };
    definition.fields = {structuredField<R>("colours", coloursJson, writeColours)};
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> palettes;
        for (int c = 0; c < CharacterPalettes::characterCount; ++c) {
            for (int p = 0; p < palettesPerCharacter; ++p) {
                const QByteArray bytes = image.mid(CharacterPalettes::paletteStart(c, p), CharacterPalettes::paletteBytes);
                R palette{CharacterPalettes::decode(bytes)};
                for (int i = 0; i < 16; ++i)
                    palette.unusedBits[i] = quint8(bytes[2 * i + 1]) & 0x80;
                palettes.push_back(palette);
            }
        }
        return palettes;
    };
    definition.encode = encodeEach<R>([](const R& palette, int index, WriteBatch& batch) {
        const int character = index / palettesPerCharacter, job = index % palettesPerCharacter;
        for (int i = 0; i < 16; ++i) {
            // The colour's own bits and the kept bit 15 are joined into the word written for that
            // colour.
            const quint16 word = palette.colours[i].toWord() | (palette.unusedBits[i] ? 0x8000 : 0);
            batch.writeWord(CharacterPalettes::colourOffset(character, job, i), word);
        }
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
