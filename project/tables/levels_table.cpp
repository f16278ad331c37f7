/*
 * Exposes the experience, base HP and base MP tables as one record per level. Decoding reads the
 * three tables as one block and joins them into LevelEntry rows. Encoding rebuilds the whole
 * LevelTable, lets encodeLevelTable produce its writes, and files each write under the level its
 * offset belongs to.
 */
#include "project/tables/project_tables.h"

#include "editors/party/level_table.h"
#include "project/record_table.h"

namespace vantor {

namespace {

// One level of the three parallel tables, under LevelTable's names.
struct LevelEntry {
    int experience = 0;
    int baseHp = 0;
    int baseMp = 0;
};

// Which level a byte written by encodeLevelTable belongs to.
int levelOf(qint64 romOffset)
{
    // The comparisons take the tables to lie at rising offsets, with experience entries three
    // bytes wide and HP and MP entries two. A write at experienceTableOffset + 7 falls to level
    // index 2, as does one at baseHpTableOffset + 5.
    if (romOffset < baseHpTableOffset)
        return int((romOffset - experienceTableOffset) / 3);
    if (romOffset < baseMpTableOffset)
        return int((romOffset - baseHpTableOffset) / 2);
    return int((romOffset - baseMpTableOffset) / 2);
}

} // namespace

std::unique_ptr<ProjectTable> levelsTable()
{
    using R = LevelEntry;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("levels");
    definition.caption = QStringLiteral("Level Table");
    // Indices start at 0, so record 0 is shown as Level 1.
    definition.recordName = [](int index) { return QStringLiteral("Level %1").arg(index + 1); };
    definition.fields = {
        numberField("experience", &R::experience, 0xFFFFFF),
        numberField("baseHp", &R::baseHp, 0xFFFF),
        numberField("baseMp", &R::baseMp, 0xFFFF),
    };
    definition.decode = [](const ImageBytes& image) {
        const LevelTable table = decodeLevelTable(image.mid(experienceTableOffset, levelTablesSize));
        std::vector<R> levels;
        for (int i = 0; i < levelCount; ++i)
            levels.push_back({table.experience[i], table.baseHp[i], table.baseMp[i]});
        return levels;
    };
    // The table is written whole, as the level window saves it; the bytes are then told apart by level.
    definition.encode = [](const std::vector<R>& levels, const std::vector<bool>&, const ImageBytes&) {
        LevelTable table;
        // levels must hold at least levelCount entries, and every level is copied whether or not
        // it changed.
        for (int i = 0; i < levelCount; ++i) {
            table.experience[i] = levels[i].experience;
            table.baseHp[i] = levels[i].baseHp;
            table.baseMp[i] = levels[i].baseMp;
        }
        WriteBatch whole;
        encodeLevelTable(table, whole);
        // Keyed by zero-based level index, so each level's bytes from all three tables end up in
        // one batch.
        std::map<int, WriteBatch> batches;
        for (const WriteBatch::Write& write : whole.writes())
            batches[levelOf(write.romOffset)].writeByte(write.romOffset, write.value);
        return batches;
    };
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
