/*
 * Defines the "palettes" project table of 110 palette records, each named "character / job". Each
 * record has a single structured field, "colours", that converts between the record and a JSON
 * list of [r, g, b] or [r, g, b, 1] entries. Decoding and encoding reuse PaletteRecord::decodeAll
 * and the free encode, so the JSON form carries every bit of each colour word.
 */
#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/graphics/character_palettes.h"
#include "project/record_table.h"

namespace vantor {

namespace {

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
    const QJsonArray list = listValue(value, qsizetype(palette.colours.size()), "colours");
    for (qsizetype i = 0; i < list.size(); ++i) {
        atElement(i, [&] {
            const QJsonArray components = listValue(list[i]);
            if (components.size() != 3 && components.size() != 4)
                throw FieldError(QStringLiteral("a colour is [r, g, b] or, with bit 15 set, [r, g, b, 1]"));
            const auto component = [&](qsizetype k, qint64 maximum) {
                return int(atElement(k, [&] { return numberInRange(components[k], 0, maximum); }));
            };
            // Each part must be 0..31, the range of a 5-bit colour part.
            palette.colours[i] = SnesColour{component(0, 31), component(1, 31), component(2, 31)};
            // A fourth element must be 0 or 1. [r, g, b, 0] is accepted and clears bit 15, while
            // [31, 0, 0, 1] is pure red with bit 15 set.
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
    // Example: index 47 is character 2 with job 3.
    definition.recordName = [](int index) {
        const NameTables& names = NameTables::instance();
        return names.characterNames()[index / palettesPerCharacter] + QStringLiteral(" / ")
               + names.jobNames()[index % palettesPerCharacter];
    };
    definition.fields = {structuredField<R>("colours", coloursJson, writeColours)};
    definition.decode = &R::decodeAll;
    // Calling encode inside the lambda lets overload resolution pick the PaletteRecord version.
    definition.encode = encodeEach<R>([](const R& palette, int index, WriteBatch& batch) { encode(palette, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
