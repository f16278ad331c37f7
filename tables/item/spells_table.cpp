#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/item/spell_record.h"
#include "project/record_table.h"

namespace vantor {

// Bit 3 of byte 2 has no box in the magic window, which keeps it on a save; here it is the
// field unshownBit, so a round trip carries it and a file may set it.
std::unique_ptr<ProjectTable> spellsTable()
{
    using R = SpellRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("spells");
    definition.recordName = [](int spell) { return NameTables::instance().magicNames()[spell]; };
    definition.fields = layoutFields(spellLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& spell, int index, WriteBatch& batch) { encode(spell, index, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
