#include "project/tables/project_tables.h"

#include "editors/encounter/encounter_group.h"
#include "editors/encounter/formation_record.h"
#include "project/record_table.h"

namespace vantor {

// A formation number is a word, but only formations 0 to 511 exist: the window's selectors
// have no row above 511, and the import refuses one too.
std::unique_ptr<ProjectTable> groupsTable()
{
    using R = EncounterGroup;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("groups");
    definition.caption = QStringLiteral("Encounter Groups");
    definition.fields = {numberListField("formations", &R::formations, formationCount - 1)};
    definition.decode = [](const ImageBytes& image) {
        const QByteArray table = image.mid(encounterGroupTableOffset, qint64(encounterGroupSize) * encounterGroupCount);
        std::vector<R> groups;
        for (int g = 0; g < encounterGroupCount; ++g)
            groups.push_back(decodeEncounterGroup(table.mid(encounterGroupSize * g, encounterGroupSize)));
        return groups;
    };
    definition.encode = encodeEach<R>([](const R& group, int g, WriteBatch& batch) {
        std::array<qint64, groupFormationCount> numbers{};
        std::copy(group.formations.begin(), group.formations.end(), numbers.begin());
        batch.append(encodeGroup(g, numbers));
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
