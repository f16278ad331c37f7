#include "project/project_tables.h"

#include "catalogue/name_table.h"
#include "tables/encounter/formation_record.h"
#include "project/record_table.h"

namespace vantor {

namespace {

QJsonValue positionsJson(const FormationRecord& formation)
{
    QJsonArray list;
    for (const SlotPosition& position : formation.positions)
        list.append(QJsonArray{position.x, position.y});
    return list;
}

void writePositions(FormationRecord& formation, const QJsonValue& value)
{
    const QJsonArray list = listValue(value, formationSlotCount, "[x, y] pairs");
    for (qsizetype slot = 0; slot < list.size(); ++slot) {
        formation.positions[slot] = atElement(slot, [&] {
            const QJsonArray pair = listValue(list[slot], 2, "coordinates, [x, y],");
            return SlotPosition{int(atElement(0, [&] { return numberInRange(pair[0], 0, 15); })),
                                int(atElement(1, [&] { return numberInRange(pair[1], 0, 15); }))};
        });
    }
}

// The boss flag says which half of the monsters the slot bytes stand for: an ordinary
// formation holds monsters 0 to 255, a boss formation 112 to 367. The window refuses the others,
// and so does the import, also when only the flag changed.
void checkMonsters(const FormationRecord& formation, int)
{
    const bool boss = formation.isBoss();
    for (int slot = 0; slot < formationSlotCount; ++slot) {
        const int monster = formation.monsterNumbers[slot];
        if (formationCanHold(monster, boss))
            continue;
        const QString name = NameTables::instance().monsterNames()[monster];
        throw EditorError(boss ? QStringLiteral("monsterNumbers[%1]: a boss formation cannot hold monster %2 (%3); it "
                                                "holds monsters %4 to %5 only")
                                     .arg(slot).arg(monster).arg(name).arg(bossLowLimit).arg(monsterCount - 1)
                               : QStringLiteral("monsterNumbers[%1]: an ordinary formation cannot hold monster %2 (%3); "
                                                "it holds monsters 0 to 255 only (set \"Boss Battle formation\" in "
                                                "battleFlags for monsters from 256 on)")
                                     .arg(slot).arg(monster).arg(name));
    }
}

} // namespace

// The slots are written as monster numbers, the stored low bytes following from them and the
// boss flag. escape is the byte as stored (the chance in bits 0..6, bit 7 set for "no escape
// chance"), so a stored 0 and a stored 128 both come back as they were.
std::unique_ptr<ProjectTable> formationsTable()
{
    using R = FormationRecord;
    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("formations");
    definition.caption = QStringLiteral("Formations");
    definition.fields = layoutFields(formationFrontLayout());
    definition.fields.push_back(numberListField("monsterNumbers", &R::monsterNumbers, monsterCount - 1)
                                    .titled("Monsters")
                                    .naming(&NameTables::monsterNames));
    for (Field<R>& field : layoutFields(formationBackLayout()))
        definition.fields.push_back(std::move(field));
    definition.fields.push_back(structuredField<R>("positions", positionsJson, writePositions));
    definition.decode = &R::decodeAll;
    definition.check = checkMonsters;
    definition.encode = encodeEach<R>([](const R& formation, int number, WriteBatch& batch) {
        encode(formation, number, batch);
    });
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
