#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/encounter/formation_record.h"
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
        const QString name = NameTables::instance().MonsterNames()[monster];
        throw EditorError(boss ? QStringLiteral("monsterNumbers[%1]: a boss formation cannot hold monster %2 (%3); it "
                                                "holds monsters %4 to %5 only")
                                     .arg(slot).arg(monster).arg(name).arg(bossLowLimit).arg(monsterCount - 1)
                               : QStringLiteral("monsterNumbers[%1]: an ordinary formation cannot hold monster %2 (%3); "
                                                "it holds monsters 0 to 255 only (set \"Boss Battle formation\" in "
                                                "battleFlags for monsters from 256 on)")
                                     .arg(slot).arg(monster).arg(name));
    }
}

void encodeOne(const FormationRecord& formation, int number, WriteBatch& batch)
{
    FormationRecord stored = formation;
    for (int slot = 0; slot < formationSlotCount; ++slot)
        stored.monsterLow[slot] = quint8(formation.monsterNumbers[slot] % 256);
    batch.append(encodeFormation(number, stored));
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
    const QStringList noCaptions(8, QString());
    definition.fields = {
        flagBytesField("visualFx", &R::visualFx, formationVisualFxCaptions()),
        numberField("escape", &R::escape, 255),
        numberField("abp", &R::abp, 255),
        flagBytesField("visibleFlags", &R::visibleFlags, noCaptions),
        numberListField("monsterNumbers", &R::monsterNumbers, monsterCount - 1).titled("Monsters").naming(&NameTables::MonsterNames),
        flagBytesField("paletteFlags1", &R::paletteFlags1, noCaptions),
        flagBytesField("paletteFlags2", &R::paletteFlags2, noCaptions),
        flagBytesField("musicFlags", &R::musicFlags, formationMusicCaptions()),
        flagBytesField("battleFlags", &R::battleFlags, formationBattleCaptions()),
        structuredField<R>("positions", positionsJson, writePositions),
    };
    definition.decode = [](const ImageBytes& image) {
        const QByteArray records = image.mid(formationTableOffset, qint64(formationRecordSize) * formationCount);
        const QByteArray positions = image.mid(formationPositionTableOffset, qint64(formationPositionSize) * formationCount);
        std::vector<R> formations;
        formations.reserve(formationCount);
        for (int n = 0; n < formationCount; ++n) {
            formations.push_back(decodeFormation(records.mid(formationRecordSize * n, formationRecordSize),
                                                 positions.mid(formationPositionSize * n, formationPositionSize)));
        }
        return formations;
    };
    definition.check = checkMonsters;
    definition.encode = encodeEach<R>(encodeOne);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
