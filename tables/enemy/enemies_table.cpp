#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/enemy/enemy_record.h"
#include "project/record_table.h"

namespace vantor {

// Byte 30 holds the low byte of the enemy's own number. The enemy window writes n modulo 256
// there on every save; the file carries the stored byte as enemyNumberLow instead and it is
// written as given, so a round trip leaves the byte as it was.
std::unique_ptr<ProjectTable> enemiesTable()
{
    using R = EnemyRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("enemies");
    definition.recordName = [](int n) { return NameTables::instance().monsterNames()[n]; };
    definition.caption = QStringLiteral("Enemies");
    for (const RecordLayout<R>* row : {&enemyStatsLayout(), &enemyLootLayout(), &enemyControlLayout(),
                                       &enemyReleaseLayout(), &enemySpecialtyLayout()}) {
        for (Field<R>& field : layoutFields(*row))
            definition.fields.push_back(std::move(field));
    }
    definition.decode = R::decodeAll;
    definition.encode = encodeEach<R>([](const R& enemy, int n, WriteBatch& batch) {
        encode(enemy, n, batch);
        batch.writeByte(enemyStatsBase + qint64(enemyStatsSize) * n + 30, enemy.enemyNumberLow);
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
