/*
 * Builds a demo game image in memory, the same on every run, and writes it to disk. A zero-filled
 * buffer is filled table by table (enemies, encounters, AI scripts, items, shops, levels, jobs,
 * party, job sprites, palettes), then a checksum and its complement are stamped over the result.
 * Most tables are filled by building the record types the editor saves and passing them through
 * encode into a WriteBatch, which Image applies byte by byte; bytes outside those records are set
 * directly. Each writer seeds its own Dice, so a table's values depend only on the order of its
 * own draws. writeDemoImage wraps buildDemoImage in an all-or-nothing file write.
 */
#include "tables/demo_image.h"

#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/write_batch.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/formation_record.h"
#include "tables/encounter/zone_table.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"
#include "tables/graphics/character_palettes.h"
#include "tables/item/armour_record.h"
#include "tables/item/flag_bits.h"
#include "tables/item/item_record.h"
#include "tables/item/spell_record.h"
#include "tables/item/weapon_record.h"
#include "tables/job/job_record.h"
#include "tables/party/level_table.h"
#include "tables/party/party_record.h"

#include <QSaveFile>
#include <algorithm>
#include <array>

namespace vantor {

namespace {

// Small deterministic generator: the demo image must be the same on every machine.
class Dice {
public:
    // A zero state would stay zero under the xor-shifts below and return zero forever, so a zero
    // seed is replaced by a fixed nonzero one.
    explicit Dice(quint32 seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // One xorshift step of three shift-and-xor passes on 32 bits. Each call advances the state, so
    // adding, removing or reordering any draw in a writer changes every value drawn after it.
    quint32 next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Inclusive at both ends and expects low <= high: range(0, 99) takes next() modulo 100, giving
    // 0 to 99.
    int range(int low, int high) { return low + int(next() % quint32(high - low + 1)); }
    // chance(35) is true for the 35 results 0 to 34 out of 100; it always costs one draw.
    bool chance(int percent) { return range(0, 99) < percent; }
    // Each of the eight bits is set on its own chance, so bits(40) costs exactly eight draws
    // whatever it returns, even when the caller masks the result.
    quint8 bits(int percentPerBit)
    {
        quint8 value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (chance(percentPerBit))
                value |= quint8(1u << bit);
        }
        return value;
    }

private:
    quint32 state_;
};

class Image {
public:
    // Starts as demoImageSize zero bytes, so anything no writer touches reads as zero.
    Image() : bytes_(demoImageSize, '\0') {}
    // Keeps only the low eight bits of value: byte(o, 0x1FF) stores 0xFF.
    void byte(int offset, int value) { bytes_[offset] = char(quint8(value)); }
    // Little-endian: word(o, 0x1234) writes 0x34 at o and 0x12 at o + 1.
    void word(int offset, int value)
    {
        byte(offset, value & 0xFF);
        byte(offset + 1, (value >> 8) & 0xFF);
    }
    // Copies each write's value to its ROM offset in batch order, so a later write to the same
    // offset wins.
    void apply(const WriteBatch& batch)
    {
        for (const WriteBatch::Write& write : batch.writes())
            byte(int(write.romOffset), write.value);
    }
    // A record written as a window saves it.
    template <class Record>
    void put(const Record& record, int index)
    {
        // A fresh batch per record, applied at once, so each record lands before the next is
        // encoded and overwrites any byte set earlier at the same offset.
        WriteBatch batch;
        encode(record, index, batch);
        apply(batch);
    }
    QByteArray& bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

void writeInternalName(Image& image)
{
    // The name is padded with spaces to exactly 16 bytes, all written from 0xFFC0.
    const QByteArray name = QByteArray("VANTOR DEMO").leftJustified(16, ' ');
    for (int i = 0; i < 16; ++i)
        image.byte(0xFFC0 + i, name[i]);
}

void writeParty(Image& image)
{
    struct Member {
        int character, job, level, exp, hp, mp;
        int head, body, relic, rightHand, leftHand, monster;
        std::array<int, 4> commands;
    };
    const Member members[] = {
        {0, 0, 3, 120, 62, 14, 137, 155, 181, 13, 130, 12, {5, 1, 0, 12}},
        {1, 7, 2, 64, 48, 26, 149, 175, 192, 49, 0, 0, {5, 40, 0, 12}},
        {2, 3, 2, 70, 55, 10, 138, 156, 193, 2, 3, 33, {5, 20, 0, 12}},
        {3, 12, 4, 210, 80, 30, 150, 178, 176, 56, 0, 101, {5, 60, 0, 12}},
    };
    WriteBatch batch;
    for (int m = 0; m < partyMemberCount; ++m) {
        const Member& member = members[m];
        PartyRecord r;
        r.character = member.character;
        r.gender = m == 1 || m == 2;
        r.backRow = m == 3;
        r.job = member.job;
        r.level = member.level;
        r.experience = member.exp;
        r.currentHp = r.maxHp = member.hp;
        r.currentMp = r.maxMp = member.mp;
        r.head = member.head;
        r.body = member.body;
        r.relic = member.relic;
        r.rightHand = member.rightHand;
        r.leftHand = member.leftHand;
        r.monster = member.monster;
        r.commands = member.commands;
        r.weight = 10 + 4 * m;
        // Base stats step with the member and each current stat is its base plus a fixed bonus:
        // member 2 has base strength 28 and strength 31, base stamina 24 and stamina 26.
        r.baseStrength = 24 + 2 * m;
        r.baseAgility = 22 + m;
        r.baseStamina = 26 - m;
        r.baseMagic = 20 + 3 * m;
        r.strength = r.baseStrength + 3;
        r.agility = r.baseAgility + 1;
        r.stamina = r.baseStamina + 2;
        r.magic = r.baseMagic + 1;
        r.evade = 10 + m;
        r.defense = 8 + 2 * m;
        r.magicEvade = 4 + m;
        r.magicDefense = 5 + m;
        r.attack = 12 + 5 * m;
        encode(r, m, batch);
        // Bytes no window shows, which saves must keep.
        const qint64 base = partyRecordOffset(m);
        // These bytes go straight into the image while the records wait in the batch, which is
        // applied after the loop, so a byte both touch ends as the record's. Each value follows
        // its offset: 0x1A gets 0x2A, 0x30 gets 0xD0, 0x46 gets 0x76.
        for (int k = 0x1A; k <= 0x22; ++k)
            image.byte(int(base + k), 0x10 + k);
        for (int k = 0x30; k <= 0x43; ++k)
            image.byte(int(base + k), 0xA0 + k);
        for (int k = 0x46; k <= 0x4F; ++k)
            image.byte(int(base + k), 0x30 + k);
    }
    image.apply(batch);
}

void writeLevelTable(Image& image)
{
    WriteBatch batch;
    for (int i = 0; i < levelCount; ++i) {
        const int level = i + 1;
        LevelRecord r;
        // Level 1 needs no experience; the others follow 10 * level^3 / 3 + 40 * level in integer
        // steps, capped at 9999999. Level 2: 80 / 3 = 26, plus 80, is 106; its base HP is 20 + 36
        // + 1 = 57 and base MP 4 + 6 + 0 = 10.
        r.experience = i == 0 ? 0 : std::min(9999999, 10 * level * level * level / 3 + 40 * level);
        r.baseHp = 20 + 18 * level + level * level / 4;
        r.baseMp = 4 + 3 * level + level * level / 20;
        encode(r, i, batch);
    }
    image.apply(batch);
}

void writeShops(Image& image)
{
    Dice dice(41);
    for (int s = 0; s < 65; ++s) {
        // Each shop is 9 bytes, a header byte and eight goods, packed from 0x112D40 for 65 shops.
        const int base = 0x112D40 + 9 * s;
        const int type = s % 8;
        // The type sits in the low bits and every fifth shop also sets 0x80: shop 9 has type 1 and
        // 9 % 5 == 4, so its header is 0x81.
        image.byte(base, type | (s % 5 == 4 ? 0x80 : 0));
        for (int k = 0; k < 8; ++k) {
            int good = 0;
            // Shops fill 4 to 8 slots by s % 5 and leave the rest zero; dice roll only for filled
            // slots, so the slot counts shape every later draw.
            if (k < 4 + s % 5) {
                switch (type) {
                case 0: good = dice.range(0x12, 0x47); break;
                case 1: good = dice.range(2, 110); break;
                case 2: good = dice.range(129, 174); break;
                case 3: case 6: good = dice.range(224, 246); break;
                case 4: good = dice.range(175, 208); break;
                // Types 5 and 7 alternate: even slots draw from 2 to 208, odd slots from 224 to
                // 246.
                default: good = k % 2 ? dice.range(224, 246) : dice.range(2, 208); break;
                }
            }
            image.byte(base + 1 + k, good);
        }
    }
}

void writeJobs(Image& image)
{
    Dice dice(7);
    int entry = 0;
    for (int j = 0; j < jobTables::jobCount; ++j) {
        JobRecord job;
        // Two or five abilities each; the last job learns none.
        const int count = j == 21 ? 0 : 2 + (j * 3) % 6;
        // (j * 3) % 6 is 0 for even j and 3 for odd j, so job 1 gets 5 abilities and job 2 gets 2.
        job.abilityCount = quint8(count);
        // Ability entries are numbered back to back across jobs: a job's firstEntry is the sum of
        // the counts before it, so job 2 starts at entry 2 + 5 = 7.
        job.place.firstEntry = entry;
        for (int i = 0; i < count; ++i, ++entry) {
            // Costs grow with the slot and the job and stop at 999: job 3's second ability costs
            // 10 * 2 * 3 + 15 = 75. Every third slot draws its second value from 128 to 160, the
            // others from 1 to 77.
            const int cost = std::min(999, 10 * (i + 1) * (i + 2) + 5 * j);
            job.abilities.push_back({quint16(cost), quint8(i % 3 == 2 ? dice.range(128, 160) : dice.range(1, 77))});
        }
        job.strength = quint8(dice.range(18, 40));
        job.agility = quint8(dice.range(18, 40));
        job.stamina = quint8(dice.range(18, 40));
        job.magic = quint8(dice.range(18, 40));
        // Four independent bytes fill the 32-bit mask, byte k at bits 8k to 8k + 7.
        for (int k = 0; k < 4; ++k)
            job.equipmentFlags |= quint32(dice.bits(40)) << (8 * k);
        job.commands[0] = 5;
        job.commands[1] = quint8(dice.range(1, 77));
        // Jobs whose number is a multiple of 3 leave the third command empty and skip that draw.
        job.commands[2] = quint8(j % 3 ? dice.range(1, 77) : 0);
        job.commands[3] = 12;
        // Every fourth job from job 0 gets no innate flag; the others get a single bit from 0 to
        // 15, which fits the 16-bit field.
        job.innateFlags = quint16(j % 4 ? 1 << dice.range(0, 15) : 0);
        // The count table is no part of a job's row: a save never writes it.
        image.byte(int(jobTables::abilityCounts) + j, count);
        image.put(job, j);
    }
}

// The category bit of each armour (accessory 0x01, bodywear 0x02, headgear 0x04, shield 0x08)
// as its name says, so the party's equipment fits the slots it is worn in.
int armourTypeOf(int item)
{
    enum { Accessory = 0x01, Bodywear = 0x02, Headgear = 0x04, Shield = 0x08 };
    static const std::pair<int, int> runs[] = {
        {128, 0},         {129, Shield},   {137, Headgear}, {154, Bodywear}, {176, Accessory}, {178, Bodywear},
        {181, Accessory}, {183, Bodywear}, {192, Accessory}, {195, Headgear}, {196, Shield},    {197, Bodywear},
        {198, Shield},    {199, Headgear}, {200, Bodywear}, {201, Accessory}, {202, Bodywear}, {203, Headgear},
        {205, Shield},    {207, Bodywear}, {208, Accessory}, {209, 0},
    };
    // Runs are in ascending order of first item and the loop never stops early, so the last run
    // starting at or below the item wins: item 150 falls in the run from 137 and gets 0x04. Items
    // below 128 and from 209 on get 0.
    int type = 0;
    for (const auto& [first, category] : runs) {
        if (item >= first)
            type = category;
    }
    return type;
}

// The weapon type (a weaponTypeNames row) of each weapon, so a weapon's type agrees with the
// icon the windows show for its item number: knives among the knives, bows among the bows.
int demoWeaponType(int weapon)
{
    struct Span {
        int first, last, type;
    };
    static const Span spans[] = {
        {2, 12, 2},   {84, 84, 2},   {99, 99, 2},   {107, 109, 2},                       // knife
        {13, 22, 4},  {85, 88, 4},   {92, 92, 4},   {97, 97, 4},   {110, 110, 4},      // sword
        {23, 29, 6},  {31, 32, 6},                                                     // spear
        {33, 33, 7},  {35, 35, 7},   {37, 37, 7},   {39, 39, 7},   {105, 106, 7},      // axe
        {34, 34, 8},  {36, 36, 8},   {38, 38, 8},   {40, 40, 8},                       // hammer
        {41, 48, 9},                                                                   // katana
        {49, 55, 10}, {96, 96, 10},                                                    // rod
        {56, 62, 11},                                                                  // staff
        {63, 70, 12}, {101, 104, 12},                                                  // bow
        {71, 74, 13},                                                                  // harp
        {75, 79, 14}, {93, 93, 14},                                                    // whip
        {80, 83, 15},                                                                  // bell
        {30, 30, 16}, {89, 89, 16},  {94, 95, 16},  {98, 98, 16},  {100, 100, 16},     // long blade
        {90, 91, 5},                                                                   // heavy sword
    };
    // The first span holding the weapon gives its type: weapon 30 gets 16 and weapon 31 gets 6.
    for (const Span& span : spans) {
        if (weapon >= span.first && weapon <= span.last)
            return span.type;
    }
    return 0;  // "Nothing" and the placeholder rows
}

void writeItems(Image& image)
{
    // One Dice serves weapons, armour, items and spells in turn, so a change to an earlier table
    // or to the order of its draws shifts every table after it.
    Dice dice(13);
    const int magicModes[] = {2, 8, 12, 6};
    for (int w = 0; w < WeaponRecord::count; ++w) {
        // The dice are thrown in byte order, so the fields are filled in that order.
        WeaponRecord weapon;
        // Weapons 0 and 1 get no target, attack type or attack power.
        weapon.target = bitsOf<8>(w < 2 ? 0 : 0x28);
        weapon.attackType = bitsOf<8>(w < 2 ? 0 : 0x80 | (w % 7 == 0 ? 0x02 : 0));
        weapon.weaponType = demoWeaponType(w);
        weapon.misc[1] = w % 9 == 0;
        // Every sixth weapon gets 0x80 with w % 8 in the low bits; otherwise every fifth gets the
        // single bit w % 7: weapon 12 gets 0x84, weapon 10 gets 0x08.
        weapon.elementStats = bitsOf<8>(w % 6 == 0 ? 0x80 | (w % 8) : (w % 5 == 0 ? 1 << (w % 7) : 0));
        weapon.description = dice.range(0, 45);
        weapon.doubleGripOk = w % 4 == 0;
        // Weapons with w % 11 == 3 take a mode from magicModes by (w / 11) % 4: weapon 3 gets 2,
        // weapon 14 gets 8, weapon 36 gets 6. Otherwise w % 7 == 5 gives 0x40.
        const int special = w % 11 == 3 ? magicModes[(w / 11) % 4] : (w % 7 == 5 ? 0x40 : 0);
        weapon.special = bitsOf<8>(quint8(special));
        weapon.breaksAfterUse = w % 10 == 0;
        // The dice roll here only for the weapons that break, every tenth one, so the number of
        // draws per weapon varies.
        weapon.usedAsItem = weapon.breaksAfterUse ? dice.range(1, 60) : 0;
        // 8 + 2w, so weapon 100 gets 208; from weapon 124 on the cap of 255 applies.
        weapon.attackPower = w < 2 ? 0 : std::min(255, 8 + w * 2);
        weapon.damageFormula = dice.range(1, 100);
        weapon.parameter1 = dice.range(0, 255);
        weapon.parameter2 = dice.range(0, 255);
        // A special of 6 can only come from magicModes, as for weapon 36.
        weapon.parameter3 = special == 6 ? dice.range(1, 160) : dice.range(0, 0x47);
        image.put(weapon, w);
    }
    for (int a = 0; a < ArmourRecord::count; ++a) {
        ArmourRecord armour;
        // Armour a is item firstItem + a, and its category comes from armourTypeOf over that item
        // number.
        armour.type = bitsOf<8>(quint8(armourTypeOf(ArmourRecord::firstItem + a)));
        armour.weight = dice.range(0, 20);
        // Only the low five bits survive the mask, but bits() still spends eight draws; the same
        // holds for the two defence masks below.
        armour.usedBy = bitsOf<8>(dice.bits(30) & 0x1F);
        armour.elementStats = bitsOf<8>(a % 9 == 0 ? 0x80 | (a % 8) : 0);
        armour.description = dice.range(0, 45);
        armour.specialty = bitsOf<8>(a % 6 == 0 ? 1 << (a % 8) : 0);
        armour.evade = dice.range(0, 30);
        armour.defense = dice.range(1, 60);
        armour.magicEvade = dice.range(0, 30);
        armour.magicDefense = dice.range(1, 50);
        armour.elementDefense = bitsOf<8>(dice.bits(15) & 0x0F);
        armour.statusDefense = bitsOf<8>(dice.bits(15) & 0x1F);
        image.put(armour, a);
    }
    for (int u = 0; u < ItemRecord::count; ++u) {
        ItemRecord item;
        item.target = bitsOf<8>(u < 16 ? 0x20 : 0x28);
        item.restrictions = bitsOf<8>(u % 3 == 0 ? 0x10 : 0);
        item.description = dice.range(1, 45);
        item.cantBeReflected = u % 8 == 0;
        item.damageFormula = dice.range(0, 127);
        item.cantAvoid = u % 5 == 0;
        item.parameter1 = dice.range(0, 255);
        item.parameter2 = dice.range(0, 255);
        item.parameter3 = dice.range(0, 255);
        image.put(item, u);
    }
    for (int m = 0; m < SpellRecord::count; ++m) {
        SpellRecord spell;
        spell.target = bitsOf<8>(m % 3 ? 0x28 : 0x20);
        // The attack type cycles one bit through the eight positions: spell 10 gets 1 << 2 = 0x04.
        spell.attackType = bitsOf<8>(quint8(1 << (m % 8)));
        spell.hits = m % 8 == 0 ? 2 : 1;
        spell.unshownBit = m % 13 == 0;
        spell.misc[2] = m < 0x80;  // "Learnable"
        spell.mp = dice.range(0, 60);
        spell.cantReflect = m % 10 == 0;
        spell.formula = dice.range(0, 127);
        spell.cantAvoid = m % 6 == 0;
        spell.parameter1 = dice.range(0, 100);
        spell.parameter2 = dice.range(0, 255);
        spell.parameter3 = dice.range(0, 255);
        image.put(spell, m);
    }
}

void writeEnemies(Image& image)
{
    Dice dice(29);
    WriteBatch batch;
    for (int n = 0; n < enemyCount; ++n) {
        EnemyRecord r;
        // Four enemies per level from level 1: enemies 0 to 3 are level 1, enemy 40 is level 11,
        // and the cap of 99 starts at enemy 392.
        const int level = std::min(99, 1 + n / 4);
        r.speed = quint8(dice.range(10, 60));
        r.attack = quint8(std::min(255, 4 + level * 2));
        r.attackMultiplier = quint8(dice.range(1, 8));
        r.evade = quint8(dice.range(0, 30));
        r.defense = quint8(dice.range(0, level));
        r.magicPower = quint8(dice.range(0, 60));
        r.magicDefense = quint8(dice.range(0, 40));
        r.magicEvade = quint8(dice.range(0, 30));
        // 20 + 3 * level^2 plus up to 50: a level 10 enemy gets 320 to 370. The cap keeps it
        // inside 16 bits.
        r.hp = quint16(std::min(65000, 20 + level * level * 3 + dice.range(0, 50)));
        r.mp = quint16(dice.range(0, 2000));
        // Level 99 gives 1193 experience and 894 gil, inside the 16-bit fields.
        r.exp = quint16(5 + level * 12);
        r.gil = quint16(3 + level * 9);
        r.attackGfx = quint8(dice.range(0, 255));
        // Each flag group is reached through a member pointer, so the fields are filled in
        // enemyFlagGroups() order; a group that loses its 35 percent roll stays zero and spends no
        // bits() draws.
        for (const EnemyFlagGroup& group : enemyFlagGroups())
            r.*(group.field) = dice.chance(35) ? dice.bits(18) : 0;
        r.level = quint8(level);
        // Each of the four loot slots has a 60 percent chance of a value from 224 to 246,
        // otherwise 0.
        for (quint8* loot : {&r.rareSteal, &r.commonSteal, &r.rareDrop, &r.alwaysDrop})
            *loot = quint8(dice.chance(60) ? dice.range(224, 246) : 0);
        for (quint8& command : r.controlCommands)
            command = quint8(dice.range(0xA0, 0xEF));
        r.releaseSpell = quint8(dice.range(0xA0, 0xEF));
        r.specialtyFlags = dice.chance(40) ? dice.bits(20) : 0;
        r.specialtyName = quint8(dice.range(0, 61));
        encode(r, n, batch);
    }
    image.apply(batch);
}

void writeAiScripts(Image& image)
{
    // Scripts lie back to back; each ends at the second 0xFF after its first byte.
    Dice dice(53);
    WriteBatch batch;
    // Scripts are packed from aiScriptAreaStart in entry order; entry 0 gets none here, and the
    // loop stops before lastEntry.
    qint64 start = aiScriptAreaStart;
    for (int k = 1; k < AiScriptIndex::lastEntry; ++k) {
        // Both counts are drawn, left to right, before any script byte.
        const int before = dice.range(1, 8), after = dice.range(0, 10);
        AiScriptRecord r{QByteArray(), start};
        // Every byte but the two terminators comes from 0 to 0xFE, so no early 0xFF can end a
        // script. A script is 3 + before + after bytes: before 2 and after 0 give 5, and the next
        // script starts 5 bytes later.
        r.script += char(dice.range(0, 0xFE));
        for (int i = 0; i < before; ++i)
            r.script += char(dice.range(0, 0xFE));
        r.script += char(0xFF);
        for (int i = 0; i < after; ++i)
            r.script += char(dice.range(0, 0xFE));
        r.script += char(0xFF);
        encode(r, k, batch);
        start += r.script.size();
    }
    image.apply(batch);
}

void writeEncounters(Image& image)
{
    Dice dice(67);
    for (int n = 0; n < formationCount; ++n) {
        FormationRecord formation;
        // Formations from 440 on are bosses: one to three monsters, no escape chance, more ABP,
        // and their own music and battle flags.
        const bool boss = n >= 440;
        const int slots = boss ? dice.range(1, 3) : dice.range(1, 6);
        formation.visualFx = n % 37 == 0 ? 0x02 : 0;
        const int escape = boss ? 0 : dice.range(0, 10) * 10;
        // Non-boss escape is 0 to 100 in steps of 10; a 0, and every boss, is stored as 0x80.
        formation.escape = quint8(escape == 0 ? 0x80 : escape);
        formation.abp = quint8(boss ? dice.range(5, 30) : dice.range(0, 5));
        // Used slot i sets bit 7 - i, so three used slots make visibleFlags 0xE0, and positions
        // lie on a four-column grid: slot 5 sits at (5, 7).
        for (int i = 0; i < formationSlotCount; ++i) {
            // A monster is drawn for every slot, used or not, so draws per formation vary only
            // with the slot-count roll; unused slots are then set to 0x80 for bosses and 0
            // otherwise.
            int monster = boss ? dice.range(112, 367) : dice.range(0, 254);
            if (i >= slots)
                monster = boss ? 0x80 : 0;
            else
                formation.visibleFlags |= quint8(1 << (7 - i));
            formation.monsterNumbers[i] = monster;
            formation.positions[i] = {2 + 3 * (i % 4), 3 + 4 * (i / 4)};
        }
        formation.musicFlags = boss ? 0x08 : 0;
        formation.battleFlags = boss ? bossFormationFlag : 0;
        image.put(formation, n);
    }
    for (int g = 0; g < encounterGroupCount; ++g) {
        EncounterGroup group;
        for (int& formation : group.formations)
            formation = dice.range(0, 439);
        image.put(group, g);
    }
    for (int index = 0; index < zoneCellCount; ++index) {
        ZoneCell cell;
        for (int* group : {&cell.plains, &cell.forest, &cell.desertSwamp, &cell.sea})
            *group = dice.range(0, 255);
        // The ground kinds are written after the cell at its odd offsets: ground 2 of cell 0 lands
        // at zoneTableOffset + 5.
        image.put(cell, index);
        // The odd bytes are no part of a cell: each holds its kind of ground, carried through untouched.
        for (int ground = 0; ground < groundKindCount; ++ground)
            image.byte(int(zoneTableOffset) + zoneCellSize * index + 2 * ground + 1, ground);
    }
}

// --- Job sprites and palettes ---------------------------------------------------------

class Figure {
public:
    // A 16 by 24 figure with one colour index per pixel, all starting at 0.
    Figure() { pixels_.fill(0); }
    void set(int x, int y, int colour)
    {
        // Pixels outside the figure are dropped, so shapes may run past its edges.
        if (x >= 0 && x < 16 && y >= 0 && y < 24)
            pixels_[y * 16 + x] = quint8(colour);
    }
    void rect(int x0, int y0, int x1, int y1, int colour)
    {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x)
                set(x, y, colour);
        }
    }
    // Reads without a range check; callers keep x in 0 to 15 and y in 0 to 23.
    int at(int x, int y) const { return pixels_[y * 16 + x]; }
    void outline()
    {
        // Neighbours are read from the copy, and only colours above 1 count, so outline pixels set
        // in this pass never spread and the border stays one pixel wide.
        Figure copy = *this;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (copy.at(x, y) != 0)
                    continue;
                const bool edge = (x > 0 && copy.at(x - 1, y) > 1) || (x < 15 && copy.at(x + 1, y) > 1) ||
                                  (y > 0 && copy.at(x, y - 1) > 1) || (y < 23 && copy.at(x, y + 1) > 1);
                if (edge)
                    set(x, y, 1);
            }
        }
    }

private:
    std::array<quint8, 16 * 24> pixels_;
};

// Colour indices of the figures.
enum { Outline = 1, Skin = 2, SkinShade = 3, Hair = 4, HairShade = 5, Cloth = 6, ClothShade = 7,
       Trim = 8, Boots = 9, Metal = 10, Eye = 11, Glow = 12 };

// Values 1 to 11 index poseTiles as pose - 1, and writeSprites walks them as plain numbers.
enum class Pose { Standing = 1, Defending, Walking, Wounded, RightAttack, LeftAttack1, LeftAttack2,
                  Victory, Damaged, Chant1, Chant2 };

Figure drawFigure(int character, int job, Pose pose)
{
    Figure f;
    // Wounded drops the head 4 rows and Damaged shifts it one column right; every head and hair
    // coordinate carries both.
    const int drop = pose == Pose::Wounded ? 4 : 0;
    const int lean = pose == Pose::Damaged ? 1 : 0;
    // Head and hair; the hair style is the character's, the headgear the job's.
    f.rect(5 + lean, 2 + drop, 10 + lean, 8 + drop, Skin);
    f.rect(5 + lean, 7 + drop, 10 + lean, 8 + drop, SkinShade);
    f.rect(4 + lean, 1 + drop, 11 + lean, 3 + drop, Hair);
    // Characters 0 to 3 have their own hair; any other, here character 4, gets the default
    // strands.
    switch (character) {
    case 0: f.set(3 + lean, 1 + drop, Hair); f.set(12 + lean, 1 + drop, Hair); f.set(7 + lean, 0 + drop, Hair); break;
    case 1: f.rect(4 + lean, 4 + drop, 4 + lean, 10 + drop, Hair); f.rect(11 + lean, 4 + drop, 11 + lean, 10 + drop, HairShade); break;
    case 2: f.rect(11 + lean, 3 + drop, 12 + lean, 7 + drop, Hair); break;
    case 3: f.rect(5 + lean, 8 + drop, 10 + lean, 9 + drop, Hair); break;
    default: f.rect(4 + lean, 4 + drop, 4 + lean, 5 + drop, HairShade); break;
    }
    // Headgear repeats every six jobs; jobs with job % 6 of 0 or 5 wear none.
    switch (job % 6) {
    case 1: f.rect(4 + lean, 0 + drop, 11 + lean, 2 + drop, Metal); break;
    case 2: f.rect(6 + lean, 0 + drop, 9 + lean, 1 + drop, Trim); f.set(7 + lean, 0 + drop, Cloth); break;
    case 3: f.rect(4 + lean, 2 + drop, 11 + lean, 2 + drop, Trim); break;
    case 4: f.rect(4 + lean, 1 + drop, 11 + lean, 4 + drop, Cloth); f.rect(6 + lean, 4 + drop, 9 + lean, 4 + drop, Skin); break;
    default: break;
    }
    f.set(6 + lean, 5 + drop, Eye);
    f.set(9 + lean, 5 + drop, Eye);

    // Body.
    const int top = 9 + drop;
    // A wounded body reaches row 19 instead of 16, and its legs are drawn lying across rows 20 to
    // 22.
    const int bottom = pose == Pose::Wounded ? 19 : 16;
    f.rect(5, top, 10, bottom, Cloth);
    f.rect(5, top, 5, bottom, ClothShade);
    f.rect(5, bottom - 1, 10, bottom - 1, Trim);
    if (job % 4 == 2)
        f.rect(4, top + 3, 11, bottom + 2, Cloth);  // robes reach lower

    // Arms.
    auto arm = [&](int x, int fromY, int toY) {
        // Draws the arm in either direction and puts skin at toY, so a raised arm, with toY above
        // fromY, has its hand on top.
        f.rect(x, std::min(fromY, toY), x, std::max(fromY, toY), ClothShade);
        f.set(x, toY, Skin);
    };
    switch (pose) {
    case Pose::Defending: arm(4, top + 1, top + 3); arm(11, top + 1, top + 3); f.rect(11, top + 2, 13, top + 6, Metal); break;
    case Pose::RightAttack: arm(4, top, top - 4); f.rect(3, top - 8, 3, top - 4, Metal); arm(11, top + 1, top + 5); break;
    case Pose::LeftAttack1: arm(4, top + 1, top + 5); arm(12, top, top + 2); f.rect(13, top - 2, 15, top - 1, Metal); break;
    case Pose::LeftAttack2: arm(4, top + 1, top + 5); arm(12, top + 2, top + 4); f.rect(13, top + 4, 15, top + 5, Metal); break;
    case Pose::Victory: arm(4, top, top - 4); arm(11, top, top - 4); break;
    case Pose::Chant1: arm(4, top + 1, top + 4); arm(11, top + 1, top + 4); f.set(7, top + 4, Glow); f.set(8, top + 4, Glow); break;
    case Pose::Chant2: arm(4, top + 1, top + 3); arm(11, top + 1, top + 3); f.rect(6, top + 2, 9, top + 4, Glow); break;
    default: arm(4, top + 1, top + 6); arm(11, top + 1, top + 6); break;
    }

    // Legs.
    if (pose == Pose::Wounded) {
        f.rect(4, 20, 11, 21, ClothShade);
        f.rect(3, 22, 12, 22, Boots);
    } else if (pose == Pose::Walking) {
        f.rect(5, 17, 6, 20, ClothShade); f.rect(4, 21, 6, 22, Boots);
        f.rect(9, 17, 10, 19, ClothShade); f.rect(10, 20, 12, 21, Boots);
    } else {
        f.rect(5, 17, 6, 20, ClothShade); f.rect(5, 21, 7, 22, Boots);
        f.rect(9, 17, 10, 20, ClothShade); f.rect(9, 21, 11, 22, Boots);
    }
    // Outlining last lets the border wrap every part drawn above.
    f.outline();
    return f;
}

// Row pose - 1 lists the tile slot of each of that pose's six parts; a slot number found in
// several rows is one tile shared by those poses. The highest slot is 47, so a job needs 48 tiles
// of 0x20 bytes, 0x600 in all.
constexpr std::array<std::array<int, 6>, 11> poseTiles = {{
    {0, 1, 2, 3, 4, 5},     {6, 7, 8, 9, 10, 11},   {0, 1, 2, 3, 12, 13},   {14, 15, 16, 17, 18, 19},
    {0, 1, 20, 3, 21, 13},  {0, 1, 22, 23, 24, 25}, {0, 26, 2, 27, 28, 29}, {30, 31, 32, 33, 34, 35},
    {36, 37, 38, 39, 40, 41}, {42, 43, 44, 45, 10, 11}, {42, 43, 46, 47, 10, 11},
}};

void writeTile(Image& image, int offset, const Figure& figure, int column, int row)
{
    // Each 8 by 8 tile takes 32 bytes: for row r, planes 0 and 1 sit at 2r and 2r + 1, planes 2
    // and 3 at 16 + 2r and 17 + 2r. The leftmost pixel is bit 7, so colour 6 at x = 0 sets 0x80 in
    // planes 1 and 2.
    for (int r = 0; r < 8; ++r) {
        int planes[4] = {0, 0, 0, 0};
        for (int x = 0; x < 8; ++x) {
            const int colour = figure.at(8 * column + x, 8 * row + r);
            for (int plane = 0; plane < 4; ++plane) {
                if (colour & (1 << plane))
                    planes[plane] |= 0x80 >> x;
            }
        }
        image.byte(offset + 2 * r, planes[0]);
        image.byte(offset + 2 * r + 1, planes[1]);
        image.byte(offset + 16 + 2 * r, planes[2]);
        image.byte(offset + 17 + 2 * r, planes[3]);
    }
}

void writeSprites(Image& image)
{
    // Five characters with 22 jobs each; a character's block is 22 * 0x600 = 0x8400 bytes.
    for (int c = 0; c < 5; ++c) {
        for (int j = 0; j < 22; ++j) {
            // Later poses first, so the standing pose has the last word on shared tiles.
            for (int pose = 11; pose >= 1; --pose) {
                const Figure figure = drawFigure(c, j, Pose(pose));
                // Parts run left to right, then top to bottom: odd parts are column 0 and even
                // ones column 1; parts 1 and 2 are row 0, 3 and 4 row 1, 5 and 6 row 2.
                for (int part = 1; part <= 6; ++part) {
                    const int column = 1 - (part & 1);
                    const int row = 2 - (6 - part) / 2;
                    const int tile = poseTiles[pose - 1][part - 1];
                    // For character 1, job 2 and tile 5 this is 0x120000 + 0x8400 + 0xC00 + 0xA0 =
                    // 0x1290A0.
                    writeTile(image, 0x120000 + 0x8400 * c + 0x600 * j + 0x20 * tile, figure, column, row);
                }
            }
        }
    }
}

void writePalettes(Image& image)
{
    struct Rgb { int r, g, b; };
    const Rgb hair[5] = {{18, 10, 4}, {29, 22, 10}, {28, 9, 4}, {26, 26, 27}, {6, 20, 18}};
    const Rgb skin[5] = {{30, 23, 18}, {31, 25, 21}, {29, 21, 16}, {27, 20, 16}, {31, 24, 20}};
    for (int c = 0; c < 5; ++c) {
        for (int p = 0; p < 22; ++p) {
            // One outfit hue per job, turned around the colour wheel.
            const int hue = (p * 7) % 22;
            // 7 and 22 share no factor, so the 22 jobs get 22 different hues; job 1 has hue 7 and
            // cloth {13, 17, 19}.
            const Rgb cloth = {std::clamp(8 + (hue * 11) % 24, 0, 31), std::clamp(6 + (hue * 5) % 24, 0, 31),
                               std::clamp(10 + (hue * 17) % 22, 0, 31)};
            // Entries follow the colour-index enum: 2 and 3 are skin and its shade, 4 and 5 hair,
            // 6 and 7 cloth, each shade two thirds of its colour or, for skin, a few steps darker.
            // Character 1's skin shade is {26, 19, 16}.
            const Rgb colours[16] = {
                {12, 20, 18}, {3, 3, 5}, skin[c], {skin[c].r - 5, skin[c].g - 6, skin[c].b - 5},
                hair[c], {hair[c].r * 2 / 3, hair[c].g * 2 / 3, hair[c].b * 2 / 3}, cloth,
                {cloth.r * 2 / 3, cloth.g * 2 / 3, cloth.b * 2 / 3}, {30, 26, 8}, {10, 6, 4},
                {24, 26, 28}, {31, 31, 31}, {20, 28, 31}, {16, 16, 16}, {8, 8, 8}, {31, 0, 31},
            };
            PaletteRecord palette;
            for (int i = 0; i < 16; ++i)
                palette.colours[i] = {colours[i].r, colours[i].g, colours[i].b};
            // Palettes are stored by character, paletteCount apart.
            image.put(palette, CharacterPalettes::paletteCount * c + p);
        }
    }
}

} // namespace

QByteArray buildDemoImage(bool withHeader)
{
    Image image;
    writeInternalName(image);
    writeEnemies(image);
    writeEncounters(image);
    writeAiScripts(image);
    writeItems(image);
    writeShops(image);
    writeLevelTable(image);
    writeJobs(image);
    writeParty(image);
    writeSprites(image);
    writePalettes(image);
    // Last, over everything written above, as an emulator checks it.
    const quint16 checksum = checksumOf(image.bytes())->computed;
    // The complement is checksum ^ 0xFFFF, so 0x1234 pairs with 0xEDCB; both are written after the
    // sum is taken.
    image.word(int(checksumComplementOffset), checksum ^ 0xFFFF);
    image.word(int(checksumOffset), checksum);
    if (!withHeader)
        return image.bytes();
    // The 512-byte header is prepended after the checksum is set, so the sum covers only the image
    // body.
    return QByteArray(512, '\0') + image.bytes();
}

void writeDemoImage(const QString& path, bool withHeader)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any existing file untouched.
    QSaveFile file(path);
    const QByteArray bytes = buildDemoImage(withHeader);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EditorError(QStringLiteral("Cannot write '%1': %2").arg(path, file.errorString()));
}

} // namespace vantor
