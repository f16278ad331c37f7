#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/enemy/enemy_record.h"
#include "project/record_table.h"

namespace vantor {

namespace {

QStringList captionList(const EnemyFlagCaptions& captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QString::fromLatin1(caption);
    return list;
}

} // namespace

// Byte 30 holds the low byte of the enemy's own number. The enemy window writes n modulo 256
// there on every save; the file carries the stored byte as enemyNumberLow instead and it is
// written as given, so a round trip leaves the byte as it was.
std::unique_ptr<ProjectTable> enemiesTable()
{
    using R = EnemyRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("enemies");
    definition.recordName = [](int n) { return NameTables::instance().MonsterNames()[n]; };
    definition.fields = {
        numberField("speed", &R::speed, 255),
        numberField("attack", &R::attack, 255),
        numberField("attackMultiplier", &R::attackMultiplier, 255),
        numberField("evade", &R::evade, 255),
        numberField("defense", &R::defense, 255),
        numberField("magicPower", &R::magicPower, 255),
        numberField("magicDefense", &R::magicDefense, 255),
        numberField("magicEvade", &R::magicEvade, 255),
        numberField("hp", &R::hp, 0xFFFF),
        numberField("mp", &R::mp, 0xFFFF),
        numberField("exp", &R::exp, 0xFFFF),
        numberField("gil", &R::gil, 0xFFFF),
        numberField("attackGfx", &R::attackGfx, 255),
    };
    for (const EnemyFlagGroup& group : enemyFlagGroups())
        definition.fields.push_back(flagBytesField(group.fieldName, group.field, captionList(*group.captions)));
    for (auto field : {
             numberField("enemyNumberLow", &R::enemyNumberLow, 255),
             numberField("level", &R::level, 255),
             numberField("rareSteal", &R::rareSteal, 255),
             numberField("commonSteal", &R::commonSteal, 255),
             numberField("rareDrop", &R::rareDrop, 255),
             numberField("alwaysDrop", &R::alwaysDrop, 255),
             numberListField("controlCommands", &R::controlCommands, 255),
             numberField("releaseSpell", &R::releaseSpell, 255),
             flagBytesField("specialtyFlags", &R::specialtyFlags, captionList(specialtyFlagCaptions())),
             // Numbers past SpecialtyNames are shown and kept by the window as they are.
             numberField("specialtyName", &R::specialtyName, 255),
         })
        definition.fields.push_back(field);
    definition.decode = [](const ImageBytes& image) {
        return decodeAllEnemies([&](qint64 base, qint64 size) { return image.mid(base, size); });
    };
    definition.encode = encodeEach<R>([](const R& enemy, int n, WriteBatch& batch) {
        encodeEnemy(enemy, n, batch);
        batch.writeByte(enemyStatsBase + qint64(enemyStatsSize) * n + 30, enemy.enemyNumberLow);
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
