/*
 * Describes the enemy stats as a record table whose fields come in three runs: plain numbers, one
 * flag-bytes field for each entry of enemyFlagGroups(), then level, steals, drops, control and
 * specialty settings. Decoding goes through decodeAllEnemies with a reader over the image.
 * Encoding runs encodeEnemy for each record and then writes byte 30 from enemyNumberLow.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/enemy/enemy_record.h"
#include "project/record_table.h"

#include <map>

namespace vantor {

namespace {

// Turns a fixed caption array into the QStringList that flagBytesField takes, reading each caption
// as Latin-1.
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
    // Enemy numbers index MonsterNames directly, with no first-item offset.
    definition.recordName = [](int n) { return NameTables::instance().MonsterNames()[n]; };
    definition.caption = QStringLiteral("Enemies");
    definition.fields = {
        numberField("speed", &R::speed, 255),
        numberField("attack", &R::attack, 255),
        numberField("attackMultiplier", &R::attackMultiplier, 255),
        numberField("evade", &R::evade, 255),
        numberField("defense", &R::defense, 255),
        numberField("magicPower", &R::magicPower, 255),
        numberField("magicDefense", &R::magicDefense, 255),
        numberField("magicEvade", &R::magicEvade, 255),
        numberField("hp", &R::hp, 0xFFFF).titled("HP"),
        numberField("mp", &R::mp, 0xFFFF).titled("MP"),
        numberField("exp", &R::exp, 0xFFFF).titled("Exp"),
        numberField("gil", &R::gil, 0xFFFF).titled("Gil"),
        numberField("attackGfx", &R::attackGfx, 255).titled("Attack Index").naming(&NameTables::AttackGfxNames),
    };
    // The captions of the window's frames.
    static const std::map<QString, const char*> groupCaptions{
        {QStringLiteral("elementImmunity"), "Elemental Immunity"}, {QStringLiteral("statusImmunity1"), "Status Immunity 1"},
        {QStringLiteral("statusImmunity2"), "Status Immunity 2"},  {QStringLiteral("statusImmunity3"), "Status Immunity 3"},
        {QStringLiteral("elementAbsorb"), "Elemental Absorb"},     {QStringLiteral("cantEvade"), "Can't Evade"},
        {QStringLiteral("elementWeakness"), "Elemental Weakness"}, {QStringLiteral("creatureType"), "Creature Type"},
        {QStringLiteral("commandImmunity"), "Command Immunity"},   {QStringLiteral("initialStatus1"), "Initial Status 1"},
        {QStringLiteral("initialStatus2"), "Initial Status 2"},    {QStringLiteral("initialStatus3"), "Initial Status 3"},
        {QStringLiteral("initialStatus4"), "Initial Status 4"},
    };
    // The flag fields go after the numbers assigned above and before the run appended below, so
    // their order in fields is the order of enemyFlagGroups().
    for (const EnemyFlagGroup& group : enemyFlagGroups()) {
        // groupCaptions.at throws std::out_of_range for a field name missing from the map, so
        // every group in enemyFlagGroups() needs an entry there.
        definition.fields.push_back(flagBytesField(group.fieldName, group.field, captionList(*group.captions))
                                        .titled(groupCaptions.at(QLatin1String(group.fieldName))));
    }
    // fields already holds the earlier runs, so these are appended one by one rather than
    // assigned.
    for (auto field : {
             numberField("enemyNumberLow", &R::enemyNumberLow, 255).titled("Enemy Number (Low Byte)"),
             numberField("level", &R::level, 255),
             numberField("rareSteal", &R::rareSteal, 255).titled("Rare Steal").naming(&NameTables::ItemNames),
             numberField("commonSteal", &R::commonSteal, 255).titled("Common Steal").naming(&NameTables::ItemNames),
             numberField("rareDrop", &R::rareDrop, 255).titled("Drop (Rare)").naming(&NameTables::ItemNames),
             numberField("alwaysDrop", &R::alwaysDrop, 255).titled("Drop (Always)").naming(&NameTables::ItemNames),
             numberListField("controlCommands", &R::controlCommands, 255).titled("Control").naming(&NameTables::MagicNames),
             numberField("releaseSpell", &R::releaseSpell, 255).titled("Release").naming(&NameTables::MagicNames),
             flagBytesField("specialtyFlags", &R::specialtyFlags, captionList(specialtyFlagCaptions())).titled("Specialty"),
             // Numbers past SpecialtyNames are shown and kept by the window as they are.
             numberField("specialtyName", &R::specialtyName, 255).titled("Specialty Name").naming(&NameTables::SpecialtyNames),
         })
        definition.fields.push_back(field);
    definition.decode = [](const ImageBytes& image) {
        // decodeAllEnemies asks for each span by base and size, and the lambda answers with those
        // bytes of the image, which it holds by reference for the length of the call.
        return decodeAllEnemies([&](qint64 base, qint64 size) { return image.mid(base, size); });
    };
    definition.encode = encodeEach<R>([](const R& enemy, int n, WriteBatch& batch) {
        // encodeEnemy runs first and the stored byte is queued after it at the same offset, so the
        // batch holds it as the later write there.
        encodeEnemy(enemy, n, batch);
        // For enemy 300 the offset is enemyStatsBase + enemyStatsSize × 300 + 30. The product is
        // taken in qint64, so it cannot overflow int.
        batch.writeByte(enemyStatsBase + qint64(enemyStatsSize) * n + 30, enemy.enemyNumberLow);
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
