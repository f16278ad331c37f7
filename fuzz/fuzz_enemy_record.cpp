// The five rows of one enemy: an unchanged save shows what it loaded, with byte 30 mended
// to the enemy's own number.
#include "core/write_batch.h"
#include "tables/enemy/enemy_record.h"
#include "fuzz_input.h"

using namespace vantor;
using namespace vantor::fuzz;

namespace {

struct Table {
    QByteArray EnemyRows::*row;
    qint64 base;
    int size;
};

constexpr Table tables[] = {
    {&EnemyRows::stats, enemyStatsBase, enemyStatsSize},
    {&EnemyRows::loot, enemyLootBase, enemyLootSize},
    {&EnemyRows::control, enemyControlBase, enemyControlSize},
    {&EnemyRows::release, enemyReleaseBase, enemyReleaseSize},
    {&EnemyRows::specialty, enemySpecialtyBase, enemySpecialtySize},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const int n = int(input.number(2) % enemyCount);
    EnemyRows rows;
    for (const Table& table : tables)
        rows.*table.row = input.bytes(table.size);
    const EnemyRecord record = decodeEnemy(rows);

    WriteBatch batch;
    encode(record, n, batch);
    // Each row is patched with the writes that land in it; together they must be all of them.
    EnemyRows saved;
    size_t matched = 0;
    for (const Table& table : tables) {
        const qint64 start = table.base + qint64(table.size) * n;
        WriteBatch mine;
        for (const WriteBatch::Write& write : batch.writes()) {
            if (write.romOffset >= start && write.romOffset < start + table.size)
                mine.writeByte(write.romOffset, write.value);
        }
        matched += mine.writes().size();
        saved.*table.row = appliedTo(rows.*table.row, start, mine);
    }
    require(matched == batch.writes().size(), "an enemy save writes only the enemy's own rows");

    EnemyRecord expected = record;
    expected.enemyNumberLow = quint8(n % 256);
    require(decodeEnemy(saved) == expected, "an unchanged enemy save shows the values it loaded");
    return 0;
}
