/*
 * Describes the party members as a record table covering identity bits, job, level, HP and MP,
 * equipment, commands and stats. Decoding reads partyMemberCount records of partyRecordSize bytes
 * at partyRecordOffset(m). Encoding runs encodePartyRecord, which applies the hands rule, on each
 * record through encodeEach.
 */
#include "project/tables/project_tables.h"

#include "catalogue/name_table.h"
#include "editors/party/party_record.h"
#include "project/record_table.h"

namespace vantor {

// The hands rule stays in encodePartyRecord: a hand is one item, written to the shield byte
// from 128 up and to the weapon byte below, the other byte of that hand cleared. A record the
// file does not change is not written at all, so an image whose hand bytes break the rule keeps them.
std::unique_ptr<ProjectTable> partyTable()
{
    using R = PartyRecord;
    // The job and command limits are read from the name tables once, when the table is built, so
    // they follow the sizes the lists have at that moment.
    const NameTables& names = NameTables::instance();
    // Maximum of the job field: the last index JobNames can name, so a list of n names allows 0 to
    // n − 1.
    const qint64 lastJob = names.JobNames().size() - 1;
    // The same limit for each entry of commands, taken from AbilityNames.
    const qint64 lastAbility = names.AbilityNames().size() - 1;

    RecordTableDefinition<R> definition;
    definition.name = QStringLiteral("party");
    // partyMemberName turns a member index into the record's display name.
    definition.recordName = partyMemberName;
    // head, body, relic and both hands are whole item numbers up to 255, named from ItemNames. The
    // split of a hand into weapon and shield byte happens only in encodePartyRecord.
    definition.fields = {
        numberField("character", &R::character, 7).naming(&NameTables::CharacterNames),
        booleanField("gender", &R::gender),
        booleanField("unknown4", &R::unknown4),
        booleanField("unknown5", &R::unknown5),
        booleanField("notInTeam", &R::notInTeam),
        booleanField("backRow", &R::backRow),
        numberField("job", &R::job, lastJob).naming(&NameTables::JobNames),
        numberField("level", &R::level, 255),
        numberField("experience", &R::experience, 0xFFFFFF),
        numberField("currentHp", &R::currentHp, 0xFFFF).titled("Current HP"),
        numberField("maxHp", &R::maxHp, 0xFFFF).titled("Max HP"),
        numberField("currentMp", &R::currentMp, 0xFFFF).titled("Current MP"),
        numberField("maxMp", &R::maxMp, 0xFFFF).titled("Max MP"),
        numberField("head", &R::head, 255).naming(&NameTables::ItemNames),
        numberField("body", &R::body, 255).naming(&NameTables::ItemNames),
        numberField("relic", &R::relic, 255).naming(&NameTables::ItemNames),
        numberField("rightHand", &R::rightHand, 255).naming(&NameTables::ItemNames),
        numberField("leftHand", &R::leftHand, 255).naming(&NameTables::ItemNames),
        numberField("monster", &R::monster, 255).naming(&NameTables::MonsterNames),
        numberListField("commands", &R::commands, lastAbility).naming(&NameTables::AbilityNames),
        numberField("weight", &R::weight, 255),
        numberField("baseStrength", &R::baseStrength, 255),
        numberField("baseAgility", &R::baseAgility, 255),
        numberField("baseStamina", &R::baseStamina, 255),
        numberField("baseMagic", &R::baseMagic, 255),
        numberField("strength", &R::strength, 255),
        numberField("agility", &R::agility, 255),
        numberField("stamina", &R::stamina, 255),
        numberField("magic", &R::magic, 255),
        numberField("evade", &R::evade, 255),
        numberField("defense", &R::defense, 255),
        numberField("magicEvade", &R::magicEvade, 255),
        numberField("magicDefense", &R::magicDefense, 255),
        numberField("attack", &R::attack, 0xFFFF),
    };
    // Record m of the vector is member m, the index that recordName and encodePartyRecord receive.
    definition.decode = [](const ImageBytes& image) {
        std::vector<R> party;
        for (int m = 0; m < partyMemberCount; ++m)
            party.push_back(decodePartyRecord(image.mid(partyRecordOffset(m), partyRecordSize)));
        return party;
    };
    definition.encode = encodeEach<R>(encodePartyRecord);
    return std::make_unique<RecordTable<R>>(std::move(definition));
}

} // namespace vantor
