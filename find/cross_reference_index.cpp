#include "find/cross_reference_index.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "editors/encounter/encounter_group.h"
#include "editors/encounter/encounter_names.h"
#include "editors/encounter/formation_record.h"
#include "editors/encounter/zone_table.h"
#include "editors/enemy/enemy_record.h"
#include "editors/item/weapon_record.h"
#include "editors/job/job_record.h"
#include "editors/party/party_record.h"
#include "editors/shop/shop_record.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vantor {

namespace {

constexpr int byteValues = 256;

// Every decoded table stays usable when one of the others is damaged.
template <typename Read>
void readTable(QStringList& problems, const char* table, Read&& read)
{
    try {
        read();
    } catch (const EditorError& error) {
        problems << QStringLiteral("%1: %2").arg(QLatin1String(table), error.message());
    }
}

// Concatenation rather than arg(): `vantor-cli find` words thousands of uses in one go.
QString number(int value)
{
    return QString::number(value);
}

QString named(RecordKind kind, int index, const NameTable& names)
{
    return recordKindName(kind) + QLatin1Char(' ') + number(index) + QLatin1Char(' ') + names[index];
}

bool zoneOrder(const RecordUse& a, const RecordUse& b)
{
    const RecordRef& p = a.where;
    const RecordRef& q = b.where;
    return std::tie(p.world, p.ground, p.y, p.x) < std::tie(q.world, q.ground, q.y, q.x);
}

} // namespace

CrossReferenceIndex::CrossReferenceIndex()
    : items_(byteValues), spells_(byteValues), abilities_(byteValues), monsters_(enemyCount),
      formations_(formationCount), groups_(encounterGroupCount)
{
}

CrossReferenceIndex CrossReferenceIndex::build(const RomSession& session)
{
    { RomFile opens(session); }  // a file that is not there is one error, not one per table
    CrossReferenceIndex index;
    index.readTables(session);
    return index;
}

void CrossReferenceIndex::readTables(const RomSession& session)
{
    readTable(problems_, "Shops", [&] {
        const auto shops = readAllShops(session);
        for (int s = 0; s < shopCount; ++s) {
            Links& goods = shopSellsMagic(shops[s].type) ? spells_ : items_;
            for (int k = 0; k < shopSlotCount; ++k)
                goods[shops[s].goods[k]].push_back({{RecordKind::Shop, s}, Role::ShopSlot, k});
        }
    });
    readTable(problems_, "Enemies", [&] {
        const std::vector<EnemyRecord> enemies = readAllEnemies(session);
        for (int n = 0; n < int(enemies.size()); ++n) {
            const EnemyRecord& enemy = enemies[n];
            const RecordRef monster{RecordKind::Monster, n};
            const quint8 loot[] = {enemy.rareSteal, enemy.commonSteal, enemy.rareDrop, enemy.alwaysDrop};
            for (int k = 0; k < 4; ++k)
                items_[loot[k]].push_back({monster, Role::Loot, k});
            for (int k = 0; k < 4; ++k)
                spells_[enemy.controlCommands[k]].push_back({monster, Role::Control, k});
            spells_[enemy.releaseSpell].push_back({monster, Role::Release});
        }
    });
    readTable(problems_, "Weapons", [&] {
        const std::vector<WeaponRecord> weapons = readAllWeapons(session);
        for (int w = 0; w < int(weapons.size()); ++w) {
            const WeaponCast cast = weaponCast(weapons[w]);
            if (cast.mode == CastMode::Nothing || cast.number < 0 || cast.number >= byteValues)
                continue;
            Links& targets = cast.mode == CastMode::Spells ? spells_ : abilities_;
            targets[cast.number].push_back({{RecordKind::Item, w}, Role::WeaponCast});
        }
    });
    readTable(problems_, "Jobs", [&] {
        const std::vector<JobRecord> jobs = readAllJobs(session);
        for (int j = 0; j < int(jobs.size()); ++j) {
            for (int k = 0; k < int(jobs[j].abilities.size()); ++k) {
                const AbilityEntry& entry = jobs[j].abilities[k];
                abilities_[entry.abilityNumber].push_back({{RecordKind::Job, j}, Role::JobAbility, k, entry.abpCost});
            }
        }
    });
    readTable(problems_, "Party", [&] {
        const auto party = readParty(session);
        for (int m = 0; m < partyMemberCount; ++m) {
            const PartyRecord& member = party[m];
            const int equipment[] = {member.rightHand, member.leftHand, member.head, member.body, member.relic};
            for (int k = 0; k < 5; ++k)
                items_[equipment[k]].push_back({{RecordKind::PartyMember, m}, Role::Equipment, k, member.character});
        }
    });
    readTable(problems_, "Formations", [&] {
        formationRecords_ = readAllFormations(session);
        for (int f = 0; f < int(formationRecords_.size()); ++f) {
            const FormationRecord& formation = formationRecords_[f];
            for (int k = 0; k < formationSlotCount; ++k) {
                monsters_[formation.monsterNumbers[k]].push_back(
                    {{RecordKind::Formation, f}, Role::FormationSlot, k, formation.isVisible(k)});
            }
        }
    });
    readTable(problems_, "Encounter groups", [&] {
        const std::vector<EncounterGroup> groups = readAllGroups(session);
        for (int g = 0; g < int(groups.size()); ++g) {
            for (int k = 0; k < groupFormationCount; ++k) {
                const int formation = groups[g].formations[k];
                if (formation < formationCount)  // a word past the table names no formation
                    formations_[formation].push_back({{RecordKind::Group, g}, Role::GroupSlot, k, formation});
            }
        }
    });
    readTable(problems_, "Zones", [&] {
        const QByteArray table = readZoneTable(session);
        for (int world = 0; world < worldCount; ++world) {
            for (int ground = 0; ground < groundKindCount; ++ground) {
                for (int y = 0; y < mapGridSize; ++y) {
                    for (int x = 0; x < mapGridSize; ++x) {
                        const int group = zoneGroupIn(table, world, ground, x, y);
                        groups_[group].push_back({{RecordKind::Zone, group, world, ground, x, y}, Role::ZoneCell});
                    }
                }
            }
        }
    });
}

QString RecordUse::text() const
{
    const NameTables& names = NameTables::instance();
    switch (role) {
    case Role::ShopSlot:
        return named(RecordKind::Shop, where.index, names.ShopNames()) + QStringLiteral(", slot ") + number(slot + 1);
    case Role::Loot: {
        static const char* const loot[] = {"rare steal", "common steal", "rare drop", "always drop"};
        return named(RecordKind::Monster, where.index, names.MonsterNames()) + QStringLiteral(", ")
               + QLatin1String(loot[slot]);
    }
    case Role::Control:
        return named(RecordKind::Monster, where.index, names.MonsterNames()) + QStringLiteral(", control ")
               + number(slot + 1);
    case Role::Release:
        return named(RecordKind::Monster, where.index, names.MonsterNames()) + QStringLiteral(", release");
    case Role::WeaponCast:
        return named(RecordKind::Item, where.index, names.ItemNames()) + QStringLiteral(", weapon casts it");
    case Role::JobAbility:
        return named(RecordKind::Job, where.index, names.JobNames())
               + QStringLiteral(", ability %1, %2 ABP").arg(slot + 1).arg(value);
    case Role::Equipment: {
        static const char* const places[] = {"right hand", "left hand", "head", "body", "relic"};
        const NameTable& characters = names.CharacterNames();
        const QString character = value < characters.size() ? characters[value] : QString();
        return QStringLiteral("%1 %2, %3").arg(partyMemberName(where.index), character, QLatin1String(places[slot]));
    }
    case Role::FormationSlot:
        return QStringLiteral("Formation ") + number(where.index) + QStringLiteral(", slot ") + number(slot + 1)
               + (value ? QString() : QStringLiteral(" (not visible)"));
    case Role::GroupSlot:
        return groupFormationField(where.index, slot) + QStringLiteral(": formation ") + number(value);
    case Role::ZoneCell:
        return QStringLiteral("Zone ") + worldName(where.world) + QStringLiteral(", ") + groundName(where.ground)
               + QStringLiteral(", cell (") + number(where.x + 1) + QStringLiteral(", ") + number(where.y + 1)
               + QStringLiteral("): group ") + number(where.index);
    }
    return QString();
}

void CrossReferenceIndex::append(std::vector<RecordUse>& uses, const std::vector<RecordUse>& links)
{
    uses.insert(uses.end(), links.begin(), links.end());
}

void CrossReferenceIndex::appendGroupsAndZones(std::vector<RecordUse>& uses, const std::vector<int>& formations) const
{
    // Group slots by group, then slot; each group's zones once, in table order.
    std::map<std::pair<int, int>, const RecordUse*> groupSlots;
    for (int formation : formations) {
        for (const RecordUse& link : formations_[formation])
            groupSlots.emplace(std::pair(link.where.index, link.slot), &link);
    }
    std::vector<int> groups;
    for (const auto& [key, link] : groupSlots) {
        uses.push_back(*link);
        if (groups.empty() || groups.back() != key.first)
            groups.push_back(key.first);
    }
    std::vector<RecordUse> zones;
    for (int group : groups)
        append(zones, groups_[group]);
    std::sort(zones.begin(), zones.end(), zoneOrder);
    uses.insert(uses.end(), zones.begin(), zones.end());
}

std::vector<RecordUse> CrossReferenceIndex::usesOf(RecordKind kind, int index) const
{
    const auto inRange = [&](const Links& links) { return index >= 0 && index < int(links.size()); };
    std::vector<RecordUse> uses;
    switch (kind) {
    case RecordKind::Item:
        if (inRange(items_))
            append(uses, items_[index]);
        break;
    case RecordKind::Spell:
        if (inRange(spells_))
            append(uses, spells_[index]);
        break;
    case RecordKind::Ability:
        if (inRange(abilities_))
            append(uses, abilities_[index]);
        break;
    case RecordKind::Monster:
        if (inRange(monsters_)) {
            append(uses, monsters_[index]);
            std::vector<int> formations;
            for (const RecordUse& link : monsters_[index]) {
                if (formations.empty() || formations.back() != link.where.index)
                    formations.push_back(link.where.index);
            }
            appendGroupsAndZones(uses, formations);
        }
        break;
    case RecordKind::Formation:
        if (inRange(formations_))
            appendGroupsAndZones(uses, {index});
        break;
    case RecordKind::Group:
        if (inRange(groups_)) {
            append(uses, groups_[index]);
            std::sort(uses.begin(), uses.end(), zoneOrder);
        }
        break;
    default:
        break;
    }
    return uses;
}

RecordRef CrossReferenceIndex::targetOf(RecordKind kind, int index) const
{
    if (kind != RecordKind::Ability)
        return {kind, index};
    if (index >= 0 && index < int(abilities_.size())) {
        for (const RecordUse& link : abilities_[index]) {
            if (link.role == Role::JobAbility)
                return link.where;
        }
    }
    return {};
}

QString CrossReferenceIndex::formationSummary(int formation) const
{
    if (formation < 0 || formation >= int(formationRecords_.size()))
        return QString();
    return formationMonsters(formationRecords_[size_t(formation)]);
}

} // namespace vantor
