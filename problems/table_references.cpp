/*
 * Walks the decoded tables of an image and records every field that holds the number of another
 * table's record as a TableReference. Each reader decodes one table and feeds a Collector, which
 * only appends to a vector. readTable gives each reader a vector of its own and merges it only
 * when the reader finishes without EditorError; otherwise it records "table: message" in
 * unreadable. readTableReferences runs the eight readers in a fixed order, and referenceTableSize
 * gives the record count a stored number is checked against.
 */
#include "problems/table_references.h"

#include "core/editor_error.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/zone_table.h"
#include "tables/enemy/enemy_record.h"
#include "tables/item/weapon_record.h"
#include "tables/job/job_record.h"
#include "tables/party/party_record.h"
#include "tables/shop/shop_record.h"
#include "core/image_bytes.h"

namespace vantor {

namespace {

using Role = RecordUse::Role;

// Holds a reference to a vector owned by the caller, so that vector must outlive it; where, role,
// slot and value become the RecordUse.
class Collector {
public:
    explicit Collector(std::vector<TableReference>& references) : references_(references) {}
    void add(RecordRef where, Role role, int slot, RecordKind target, int number, int value = 0)
    {
        references_.push_back({{where, role, slot, value}, target, number});
    }

private:
    std::vector<TableReference>& references_;
};

void readShops(const ImageBytes& image, Collector& out)
{
    const std::vector<ShopRecord> shops = ShopRecord::decodeAll(image);
    for (int s = 0; s < int(shops.size()); ++s) {
        const ShopRecord& shop = shops[s];
        // The same goods byte is checked against the spell table when shopSellsMagic accepts the
        // shop's type, and against the item table otherwise.
        const RecordKind goods = shopSellsMagic(shop.type) ? RecordKind::Spell : RecordKind::Item;
        for (int k = 0; k < shopSlotCount; ++k)
            out.add({RecordKind::Shop, s}, Role::ShopSlot, k, goods, shop.goods[k]);
    }
}

void readEnemies(const ImageBytes& image, Collector& out)
{
    const std::vector<EnemyRecord> enemies = EnemyRecord::decodeAll(image);
    for (int n = 0; n < int(enemies.size()); ++n) {
        const EnemyRecord& enemy = enemies[n];
        const RecordRef monster{RecordKind::Monster, n};
        // The loot slots are numbered in this order: 0 is the rare steal and 3 the always-drop.
        const quint8 loot[] = {enemy.rareSteal, enemy.commonSteal, enemy.rareDrop, enemy.alwaysDrop};
        for (int k = 0; k < 4; ++k)
            out.add(monster, Role::Loot, k, RecordKind::Item, loot[k]);
        for (int k = 0; k < 4; ++k)
            out.add(monster, Role::Control, k, RecordKind::Spell, enemy.controlCommands[k]);
        out.add(monster, Role::Release, 0, RecordKind::Spell, enemy.releaseSpell);
    }
}

void readWeapons(const ImageBytes& image, Collector& out)
{
    const std::vector<WeaponRecord> weapons = WeaponRecord::decodeAll(image);
    for (int w = 0; w < int(weapons.size()); ++w) {
        const WeaponCast cast = weaponCast(weapons[w]);
        if (cast.mode == CastMode::Nothing)
            continue;  // parameter 3 is then a plain number, not a spell or ability
        // Spells mode targets spell numbers; any other mode except Nothing targets abilities.
        const RecordKind target = cast.mode == CastMode::Spells ? RecordKind::Spell : RecordKind::Ability;
        out.add({RecordKind::Item, w}, Role::WeaponCast, 0, target, cast.number);
    }
}

// Read byte by byte rather than through the job decoder, which refuses a whole job for one
// number without a name: here every such number is a reference of its own.
void readJobs(const ImageBytes& image, Collector& out)
{
    using namespace jobTables;
    // Copies the job tables from abilityCounts up to end as one slice; at() turns a ROM offset
    // into an index in it, so abilityCounts + 2 reads slice byte 2.
    const QByteArray tables = image.mid(abilityCounts, end - abilityCounts);
    const auto at = [&](qint64 romOffset) { return int(quint8(tables.at(romOffset - abilityCounts))); };
    // starts[job] is used as the job's first entry and starts[job + 1] - starts[job] as its entry
    // count, so starts holds jobCount + 1 values.
    const AbilityStarts starts = abilityStartsFromCounts(tables.left(jobCount));
    for (int job = 0; job < jobCount; ++job) {
        const int count = at(abilityCounts + job);
        // A count above abilitySlots throws, and readTable then reports the whole Jobs table as
        // unreadable and keeps none of its references.
        if (count > abilitySlots) {
            throw EditorError(QStringLiteral("%1: ability count %2 is more than the %3 ability slots.")
                                  .arg(jobLabel(job)).arg(count).arg(abilitySlots));
        }
    }
    for (int job = 0; job < jobCount; ++job) {
        const RecordRef where{RecordKind::Job, job};
        for (int i = 0; i < starts[job + 1] - starts[job]; ++i) {
            // Each entry is three bytes: a little-endian ABP followed by the ability number. For
            // example, bytes 0x2C 0x01 0x15 give ABP 44 + 256 = 300 and ability 21.
            const qint64 entry = abilityEntries + 3 * qint64(starts[job] + i);
            const int abp = at(entry) | (at(entry + 1) << 8);
            out.add(where, Role::JobAbility, i, RecordKind::Ability, at(entry + 2), abp);
        }
        for (int k = 0; k < 4; ++k)
            out.add(where, Role::JobCommand, k, RecordKind::Ability, at(commands + 4 * job + k));
    }
}

void readParty(const ImageBytes& image, Collector& out)
{
    const std::vector<PartyRecord> party = PartyRecord::decodeAll(image);
    for (int m = 0; m < int(party.size()); ++m) {
        const PartyRecord& member = party[m];
        const RecordRef where{RecordKind::PartyMember, m};
        // Every reference of a party member carries that member's character in value.
        out.add(where, Role::PartyJob, 0, RecordKind::Job, member.job, member.character);
        const int equipment[] = {member.rightHand, member.leftHand, member.head, member.body, member.relic};
        for (int k = 0; k < 5; ++k)
            out.add(where, Role::Equipment, k, RecordKind::Item, equipment[k], member.character);
        for (int k = 0; k < 4; ++k)
            out.add(where, Role::PartyCommand, k, RecordKind::Ability, member.commands[k], member.character);
        out.add(where, Role::MonsterCaught, 0, RecordKind::Monster, member.monster, member.character);
    }
}

void readFormations(const ImageBytes& image, Collector& out)
{
    const std::vector<FormationRecord> formations = FormationRecord::decodeAll(image);
    for (int f = 0; f < int(formations.size()); ++f) {
        const FormationRecord& formation = formations[f];
        for (int k = 0; k < formationSlotCount; ++k) {
            // The value of a formation slot is its visible flag, stored as 0 or 1.
            out.add({RecordKind::Formation, f}, Role::FormationSlot, k, RecordKind::Monster,
                    formation.monsterNumbers[k], formation.isVisible(k));
        }
    }
}

void readGroups(const ImageBytes& image, Collector& out)
{
    const std::vector<EncounterGroup> groups = EncounterGroup::decodeAll(image);
    for (int g = 0; g < int(groups.size()); ++g) {
        const EncounterGroup& group = groups[g];
        for (int k = 0; k < groupFormationCount; ++k)
            out.add({RecordKind::Group, g}, Role::GroupSlot, k, RecordKind::Formation, group.formations[k], group.formations[k]);
    }
}

void readZones(const ImageBytes& image, Collector& out)
{
    const std::vector<ZoneCell> cells = ZoneCell::decodeAll(image);
    // The layout lists the kinds of ground in their order.
    const RecordLayout<ZoneCell>& layout = zoneCellLayout();
    for (int world = 0; world < worldCount; ++world) {
        for (int ground = 0; ground < groundKindCount; ++ground) {
            for (int y = 0; y < mapGridSize; ++y) {
                for (int x = 0; x < mapGridSize; ++x) {
                    // Cells are stored world by world, each as a row-major square grid, so world
                    // 1, y 2, x 3 sits at (1 * size + 2) * size + 3. The ground loop reads the
                    // same cell once for each ground kind, through that kind's layout field.
                    const ZoneCell& cell = cells[size_t((world * mapGridSize + y) * mapGridSize + x)];
                    const int group = int(layout[ground].get(cell, 0));
                    // The Zone RecordRef carries the group, world, ground kind and position, so
                    // each cell and ground pair is a separate reference.
                    out.add({RecordKind::Zone, group, world, ground, x, y}, Role::ZoneCell, 0, RecordKind::Group, group);
                }
            }
        }
    }
}

// Every decoded table stays usable when one of the others is damaged; a damaged table adds
// none of its references.
template <typename Read>
void readTable(TableReferences& result, const char* table, Read&& read)
{
    // Collects into a local vector, so a table that throws partway adds nothing; only EditorError
    // is caught, and any other exception propagates.
    std::vector<TableReference> references;
    Collector out(references);
    try {
        read(out);
    } catch (const EditorError& error) {
        result.unreadable << QStringLiteral("%1: %2").arg(QLatin1String(table), error.message());
        return;
    }
    result.references.insert(result.references.end(), references.begin(), references.end());
}

} // namespace

TableReferences readTableReferences(const ImageBytes& image)
{
    TableReferences result;
    result.references.reserve(16000);
    readTable(result, "Shops", [&](Collector& out) { readShops(image, out); });
    readTable(result, "Enemies", [&](Collector& out) { readEnemies(image, out); });
    readTable(result, "Weapons", [&](Collector& out) { readWeapons(image, out); });
    readTable(result, "Jobs", [&](Collector& out) { readJobs(image, out); });
    readTable(result, "Party", [&](Collector& out) { readParty(image, out); });
    readTable(result, "Formations", [&](Collector& out) { readFormations(image, out); });
    readTable(result, "Encounter groups", [&](Collector& out) { readGroups(image, out); });
    readTable(result, "Zones", [&](Collector& out) { readZones(image, out); });
    return result;
}

int referenceTableSize(RecordKind target)
{
    switch (target) {
    case RecordKind::Item:
    case RecordKind::Spell:
    // Item, spell and group numbers are checked against 256 records. Any kind not listed returns
    // 0, so every stored number counts as past the end.
    case RecordKind::Group: return 256;
    case RecordKind::Ability: return jobTables::abilityNumbers;
    case RecordKind::Job: return jobTables::jobCount;
    case RecordKind::Monster: return enemyCount;
    case RecordKind::Formation: return formationCount;
    default: return 0;
    }
}

} // namespace vantor
