/*
 * Builds the "levels" project table. Each record is one level. Its fields are those of the
 * experience, base HP and base MP layouts in that order, its records are decoded by
 * LevelRecord::decodeAll, and each level's three entries are written back through encode.
 */
#include "project/project_tables.h"

#include "tables/party/level_table.h"
#include "project/record_table.h"

namespace vantor {

std::unique_ptr<ProjectTable> levelsTable()
{
    using R = LevelRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("levels");
    definition.caption = QStringLiteral("Level Table");
    // Index 0 is named "Level 1".
    definition.recordName = [](int index) { return QStringLiteral("Level %1").arg(index + 1); };
    for (const RecordLayout<R>* table : {&levelExperienceLayout(), &levelBaseHpLayout(), &levelBaseMpLayout()}) {
        for (Field<R>& field : layoutFields(*table))
            definition.fields.push_back(std::move(field));
    }
    definition.decode = R::decodeAll;
    // Every level is written, changed or not, as the level window saves the tables whole.
    definition.encode = [](const std::vector<R>& levels, const std::vector<bool>&, const ImageBytes&) {
        // One batch per level, keyed by its index.
        std::map<int, WriteBatch> batches;
        for (int i = 0; i < int(levels.size()); ++i)
            encode(levels[i], i, batches[i]);
        return batches;
    };
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
