/*
 * Builds a reverse index of the image: for each item, spell, ability, monster, formation, group
 * and job number, it lists the places in other tables that refer to it. build() reads all table
 * references once and files each under its target. usesOf() answers lookups and expands monsters
 * and formations through the group slots that name the formations and the zone cells that name
 * those groups. RecordUse::text() turns each place into a readable line.
 */
#include "find/cross_reference_index.h"

#include "catalogue/name_table.h"
#include "core/editor_error.h"
#include "core/rom_file.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/encounter_names.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/zone_table.h"
#include "tables/enemy/enemy_record.h"
#include "tables/item/weapon_record.h"
#include "tables/job/job_record.h"
#include "tables/party/party_record.h"
#include "tables/shop/shop_record.h"
#include "core/image_bytes.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vantor {

namespace {

// Concatenation rather than arg(): `vantor-cli find` words thousands of uses in one go.
QString number(int value)
{
    return QString::number(value);
}

// Gives "kind number name", with the name taken from the given table at the same index.
QString named(RecordKind kind, int index, const NameTable& names)
{
    return recordKindName(kind) + QLatin1Char(' ') + number(index) + QLatin1Char(' ') + names[index];
}

// Orders zone cells by world, then ground, then row y, then column x.
bool zoneOrder(const RecordUse& a, const RecordUse& b)
{
    const RecordRef& p = a.where;
    const RecordRef& q = b.where;
    return std::tie(p.world, p.ground, p.y, p.x) < std::tie(q.world, q.ground, q.y, q.x);
}

} // namespace

// Each list holds one empty entry per record of its kind, so a reference's number can index it
// directly.
CrossReferenceIndex::CrossReferenceIndex()
    : items_(referenceTableSize(RecordKind::Item)), spells_(referenceTableSize(RecordKind::Spell)),
      abilities_(referenceTableSize(RecordKind::Ability)), monsters_(referenceTableSize(RecordKind::Monster)),
      formations_(referenceTableSize(RecordKind::Formation)), groups_(referenceTableSize(RecordKind::Group)),
      jobs_(referenceTableSize(RecordKind::Job))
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
    const ImageBytes image = ImageBytes::read(session);
    TableReferences references = readTableReferences(image);
    // References that could not be read are kept as problems_ instead of stopping the build.
    problems_ = std::move(references.unreadable);
    for (const TableReference& reference : references.references) {
        // linksTo gives null for kinds without a list, so references to those kinds are dropped.
        Links* links = linksTo(reference.target);
        // A number past its table names no record; the problems check reports it.
        if (links && reference.number >= 0 && reference.number < int(links->size()))
            (*links)[reference.number].push_back(reference.use);
    }
    // Only to name formations by their monsters; a damaged table is named above already.
    try {
        formationRecords_ = FormationRecord::decodeAll(image);
    } catch (const EditorError&) {
        // With no decoded formations, formationSummary returns an empty string for every
        // formation.
        formationRecords_.clear();
    }
}

CrossReferenceIndex::Links* CrossReferenceIndex::linksTo(RecordKind target)
{
    switch (target) {
    case RecordKind::Item: return &items_;
    case RecordKind::Spell: return &spells_;
    case RecordKind::Ability: return &abilities_;
    case RecordKind::Monster: return &monsters_;
    case RecordKind::Formation: return &formations_;
    case RecordKind::Group: return &groups_;
    case RecordKind::Job: return &jobs_;
    default: return nullptr;
    }
}

// Names the record that holds the reference, with slots and cell coordinates counted from 1.
QString RecordUse::text() const
{
    const NameTables& names = NameTables::instance();
    switch (role) {
    case Role::ShopSlot:
        return named(RecordKind::Shop, where.index, names.shopNames()) + QStringLiteral(", slot ") + number(slot + 1);
    case Role::Loot: {
        // slot picks the loot kind, from 0 for rare steal to 3 for always drop.
        static const char* const loot[] = {"rare steal", "common steal", "rare drop", "always drop"};
        return named(RecordKind::Monster, where.index, names.monsterNames()) + QStringLiteral(", ")
               + QLatin1String(loot[slot]);
    }
    case Role::Control:
        return named(RecordKind::Monster, where.index, names.monsterNames()) + QStringLiteral(", control ")
               + number(slot + 1);
    case Role::Release:
        return named(RecordKind::Monster, where.index, names.monsterNames()) + QStringLiteral(", release");
    case Role::WeaponCast:
        return named(RecordKind::Item, where.index, names.itemNames()) + QStringLiteral(", weapon casts it");
    case Role::JobAbility:
        return named(RecordKind::Job, where.index, names.jobNames())
               + QStringLiteral(", ability %1, %2 ABP").arg(slot + 1).arg(value);
    case Role::JobCommand:
        return named(RecordKind::Job, where.index, names.jobNames()) + QStringLiteral(", command ") + number(slot + 1);
    case Role::PartyJob:
    case Role::PartyCommand:
    case Role::MonsterCaught: {
        const NameTable& characters = names.characterNames();
        const QString member = partyMemberName(where.index) + QLatin1Char(' ')
                               + (value < characters.size() ? characters[value] : QString());
        if (role == Role::PartyJob)
            return member + QStringLiteral(", job");
        if (role == Role::PartyCommand)
            return member + QStringLiteral(", command ") + number(slot + 1);
        return member + QStringLiteral(", monster caught");
    }
    case Role::Equipment: {
        static const char* const places[] = {"right hand", "left hand", "head", "body", "relic"};
        const NameTable& characters = names.characterNames();
        const QString character = value < characters.size() ? characters[value] : QString();
        return QStringLiteral("%1 %2, %3").arg(partyMemberName(where.index), character, QLatin1String(places[slot]));
    }
    case Role::FormationSlot:
        return QStringLiteral("Formation ") + number(where.index) + QStringLiteral(", slot ") + number(slot + 1)
               + (value ? QString() : QStringLiteral(" (not visible)"));
    case Role::GroupSlot:
        return groupFormationField(where.index, slot) + QStringLiteral(": formation ") + number(value);
    case Role::ZoneCell:
        // For a zone cell, where.index is the group that the cell names; a cell at x 0, y 2 prints
        // as cell (1, 3).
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
        // The uses of a formation are group slots, with where.index taken as the group and slot as
        // the slot within it.
        for (const RecordUse& link : formations_[formation])
            groupSlots.emplace(std::pair(link.where.index, link.slot), &link);
    }
    std::vector<int> groups;
    for (const auto& [key, link] : groupSlots) {
        uses.push_back(*link);
        // Keys arrive sorted, so a group's slots sit together, and comparing with the last group
        // is enough to list each group once.
        if (groups.empty() || groups.back() != key.first)
            groups.push_back(key.first);
    }
    std::vector<RecordUse> zones;
    for (int group : groups)
        append(zones, groups_[group]);
    // Example: a monster in formations 3 and 7, named by slots 1 and 4 of group 2, gives those two
    // group slots and then group 2's zone cells once, in zoneOrder.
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
                if (link.role != Role::FormationSlot)
                    continue;
                // Skips a repeat of the formation just listed, as when the monster fills several
                // slots of one formation; any other repeats are merged by the map in
                // appendGroupsAndZones.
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
    case RecordKind::Job:
        if (inRange(jobs_))
            append(uses, jobs_[index]);
        break;
    case RecordKind::Group:
        if (inRange(groups_)) {
            append(uses, groups_[index]);
            // A group's uses are zone cells, listed in zoneOrder rather than in table order.
            std::sort(uses.begin(), uses.end(), zoneOrder);
        }
        break;
    // Kinds without a list, such as shops, give no uses, and so does any number out of range.
    default:
        break;
    }
    return uses;
}

RecordRef CrossReferenceIndex::targetOf(RecordKind kind, int index) const
{
    // Every kind but abilities is its own target. An ability leads to the first job that lists it,
    // or to an empty RecordRef when no job does or its number is out of range.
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
    // Returns an empty string when the number is out of range, which covers every number when the
    // formation table could not be decoded.
    if (formation < 0 || formation >= int(formationRecords_.size()))
        return QString();
    return formationMonsters(formationRecords_[size_t(formation)]);
}

} // namespace vantor
