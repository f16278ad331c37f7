#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/item/spell_record.h"
#include "project/record_table.h"

namespace vantor {

// Bit 3 of byte 2 has no box in the magic window, which keeps it on a save; here it is the
// field unshownBit, so a round trip carries it and a file may set it.
std::unique_ptr<ProjectTable> spellsTable()
{
    using R = SpellRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("spells");
    definition.recordName = [](int spell) { return NameTables::instance().MagicNames()[spell]; };
    definition.fields = {
        flagsField("target", &R::target, spellTargetCaptions()),
        flagsField("attackType", &R::attackType, spellAttackTypeCaptions()),
        textNumberField("hits", &R::hits, 8, 1),
        booleanField("unshownBit", &R::unshownBit),
        flagsField("misc", &R::misc, spellMiscCaptions(), 4),
        textNumberField("mp", &R::mp, 0x7F),
        booleanField("cantReflect", &R::cantReflect),
        numberField("formula", &R::formula, 0x7F),
        booleanField("cantAvoid", &R::cantAvoid),
        textNumberField("parameter1", &R::parameter1, 255),
        textNumberField("parameter2", &R::parameter2, 255),
        textNumberField("parameter3", &R::parameter3, 255),
    };
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> spells;
        for (int m = 0; m < R::count; ++m)
            spells.push_back(decodeSpell(image.mid(R::offset(m), R::size)));
        return spells;
    };
    definition.encode = encodeEach<R>(encodeSpell);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
