/*
 * Registers the encounter groups as the project table "groups", with its fields taken from the
 * group layout, its decoding from EncounterGroup::decodeAll, and its encoding done group by group
 * through encode.
 */
#include "project/project_tables.h"

#include "tables/encounter/encounter_group.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> groupsTable()
{
    using R = EncounterGroup;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("groups");
    definition.caption = QStringLiteral("Encounter Groups");
    definition.fields = layoutFields(encounterGroupLayout());
    definition.decode = &R::decodeAll;
    definition.encode = encodeEach<R>([](const R& group, int g, WriteBatch& batch) { encode(group, g, batch); });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
