/*
 * Produces the party report text. Each member decoded from the image is checked, then converted by
 * partyReportMember into the strings the party window shows, with names looked up in NameTables.
 * partyReportLines then lays each member out as a fixed block of labelled lines.
 */
#include "tables/party/party_report.h"

#include "catalogue/name_table.h"
#include "core/image_bytes.h"
#include "tables/party/party_record.h"

namespace vantor {

QStringList partyReportLines(const QList<PartyReportMember>& members)
{
    // A line of twenty dashes above and below the sprite name.
    const QString rule(20, QLatin1Char('-'));
    const QString slash = QStringLiteral("/");
    QStringList lines;
    // Thirty-two fixed lines, four command lines and one closing blank per member make 37.
    lines.reserve(37 * members.size());
    for (const PartyReportMember& m : members) {
        lines << rule << QStringLiteral("Sprite: ") + m.character << rule << QStringLiteral("Job: ") + m.job
              << QString()
              << QStringLiteral("Level: ") + m.level
              << QStringLiteral("  Exp: ") + m.experience
              << QStringLiteral("   Hp: ") + m.currentHp + slash + m.maxHp
              << QStringLiteral("   Mp: ") + m.currentMp + slash + m.maxMp
              << QString()
              << QStringLiteral("        Strength: ") + m.currentStrength + slash + m.maxStrength
              << QStringLiteral("         Agility: ") + m.currentAgility + slash + m.maxAgility
              << QStringLiteral("         Stamina: ") + m.currentStamina + slash + m.maxStamina
              << QStringLiteral("           Magic: ") + m.currentMagic + slash + m.maxMagic
              << QStringLiteral("          Attack: ") + m.attack
              << QStringLiteral("         Defense: ") + m.defense
              << QStringLiteral("         Evade %: ") + m.evade
              << QStringLiteral("   Magic Defense: ") + m.magicDefense
              << QStringLiteral("   Magic Evade %: ") + m.magicEvade
              << QStringLiteral("Equipment Weight: ") + m.weight
              << QStringLiteral("  Monster Caught: ") + m.monster
              << QString() << QStringLiteral("Equipment") << QString()
              << QStringLiteral("Right Hand: ") + m.rightHand
              << QStringLiteral(" Left Hand: ") + m.leftHand
              << QStringLiteral("  Headgear: ") + m.head
              << QStringLiteral("      Body: ") + m.body
              << QStringLiteral("     Relic: ") + m.relic
              << QString() << QStringLiteral("Commands") << QString();
        // Always four command lines, one per command slot.
        for (const QString& command : m.commands)
            lines << command;
        lines << QString();
    }
    return lines;
}

PartyReportMember partyReportMember(const PartyRecord& r)
{
    const NameTables& names = NameTables::instance();
    const auto number = [](int value) { return QString::number(value); };
    PartyReportMember m;
    // character comes from bits 0-2 of the flag byte, so it is 0..7.
    m.character = names.characterNames()[r.character];
    m.job = names.jobNames()[r.job];
    m.level = number(r.level);
    m.experience = number(r.experience);
    m.currentHp = number(r.currentHp);
    m.maxHp = number(r.maxHp);
    m.currentMp = number(r.currentMp);
    m.maxMp = number(r.maxMp);
    // The "current" figure is the base stat and the "max" figure is the stat after equipment,
    // printed as base/after.
    m.currentStrength = number(r.baseStrength);
    m.maxStrength = number(r.strength);
    m.currentAgility = number(r.baseAgility);
    m.maxAgility = number(r.agility);
    m.currentStamina = number(r.baseStamina);
    m.maxStamina = number(r.stamina);
    m.currentMagic = number(r.baseMagic);
    m.maxMagic = number(r.magic);
    m.attack = number(r.attack);
    m.defense = number(r.defense);
    m.evade = number(r.evade);
    m.magicDefense = number(r.magicDefense);
    m.magicEvade = number(r.magicEvade);
    m.weight = number(r.weight);
    m.monster = names.monsterNames()[r.monster];
    // The hands already hold the single item that decodePartyRecord picked from each shield and
    // weapon pair.
    m.rightHand = names.itemNames()[r.rightHand];
    m.leftHand = names.itemNames()[r.leftHand];
    m.head = names.itemNames()[r.head];
    m.body = names.itemNames()[r.body];
    m.relic = names.itemNames()[r.relic];
    for (int k = 0; k < 4; ++k)
        m.commands[k] = names.abilityNames()[r.commands[k]];
    return m;
}

QStringList partyReport(const ImageBytes& image)
{
    const std::vector<PartyRecord> party = PartyRecord::decodeAll(image);
    QList<PartyReportMember> members;
    for (int m = 0; m < int(party.size()); ++m) {
        // A job or command without a row cannot be shown: refused as the window refuses it.
        checkPartyRecordShowable(party[size_t(m)], m);
        members << partyReportMember(party[size_t(m)]);
    }
    return partyReportLines(members);
}

QStringList partyReport(const RomSession& session)
{
    return partyReport(ImageBytes::read(session));
}

} // namespace vantor
