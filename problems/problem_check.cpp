/*
 * Runs a fixed series of checks over a decoded image and collects every finding as an Error or
 * Warning Problem. The checks cover references outside their table, items of the wrong kind in
 * shops and equipment slots, and bad shop types. They also cover current HP or MP above the
 * maximum, falling level experience, an AI script with no end, and a wrong header checksum. A
 * table that cannot be decoded becomes one Error problem and its dependent checks are skipped, so
 * the rest of the run continues. placeOf turns each reference role into the table, record and
 * field text shown to the user and the control and record the editor opens. Problem::text, toJson
 * and problemCountText format the results.
 */
#include "problems/problem_check.h"

#include "catalogue/name_table.h"
#include "core/checksum.h"
#include "core/control_array.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "tables/encounter/encounter_group.h"
#include "tables/encounter/zone_table.h"
#include "tables/enemy/ai_script_index.h"
#include "tables/enemy/enemy_record.h"
#include "tables/item/armour_record.h"
#include "tables/job/job_record.h"
#include "tables/party/level_table.h"
#include "tables/party/party_record.h"
#include "tables/shop/shop_record.h"
#include "problems/table_references.h"
#include "core/image_bytes.h"

#include <QJsonObject>
#include <algorithm>
#include <array>
#include <optional>

namespace vantor {

namespace {

using Role = RecordUse::Role;
using Severity = Problem::Severity;

const NameTables& names()
{
    return NameTables::instance();
}

QString numbered(const QString& kind, int index, const QString& name)
{
    // An empty name is left out, so ("Shop", 3, "") gives "Shop 3".
    return name.isEmpty() ? QStringLiteral("%1 %2").arg(kind).arg(index) : QStringLiteral("%1 %2 %3").arg(kind).arg(index).arg(name);
}

// "140 Wicker Buckler": an item number with its name.
QString itemText(int item)
{
    // Indexes the name table directly. checkReference calls this only after the number passed the
    // range check.
    return QStringLiteral("%1 %2").arg(item).arg(names().itemNames()[item]);
}

// "no formation (formations are 0 to 511)": what a number past the table does not name.
QString pastTableText(RecordKind kind, int size)
{
    // Item and every kind not listed in the switch use noun 0, "item". A Spell table of size 256
    // would give "no spell (spells are 0 to 255)".
    const char* nouns[][2] = {{"item", "items"}, {"spell", "spells"}, {"ability", "abilities"}, {"monster", "monsters"},
                              {"job", "jobs"}, {"formation", "formations"}, {"group", "groups"}};
    int noun = 0;
    switch (kind) {
    case RecordKind::Spell: noun = 1; break;
    case RecordKind::Ability: noun = 2; break;
    case RecordKind::Monster: noun = 3; break;
    case RecordKind::Job: noun = 4; break;
    case RecordKind::Formation: noun = 5; break;
    case RecordKind::Group: noun = 6; break;
    default: break;
    }
    return QStringLiteral("no %1 (%2 are 0 to %3)").arg(QLatin1String(nouns[noun][0]), QLatin1String(nouns[noun][1])).arg(size - 1);
}

// --- Items by kind -------------------------------------------------------------------------

enum class ItemKind { Weapon, Armour, Usable };

// Item numbers form three consecutive ranges: weapons below the armour range, then
// ArmourRecord::count armour items, then usable items.
constexpr int firstArmourItem = ArmourRecord::firstItem;
constexpr int firstUsableItem = firstArmourItem + ArmourRecord::count;

ItemKind itemKind(int item)
{
    return item < firstArmourItem ? ItemKind::Weapon : item < firstUsableItem ? ItemKind::Armour : ItemKind::Usable;
}

QString itemKindText(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Weapon: return QStringLiteral("a weapon");
    case ItemKind::Armour: return QStringLiteral("an armour");
    case ItemKind::Usable: return QStringLiteral("a usable item");
    }
    // Only reached for a value outside the three enumerators.
    return QString();
}

// The "Nothing" rows of the weapon and the armour range: an empty slot, wherever it is.
bool isNothingItem(int item)
{
    return item == 0 || item == firstArmourItem;
}

// Bits of the armour type byte, as the Armor tab captions them.
enum ArmourCategory { Accessory = 0, Bodywear = 1, Headgear = 2, Shield = 3 };

// --- One reference: where it is, as the problems name it and the editors show it ---------

struct Place {
    // table, record and field build the message. control is the object name of the widget to
    // focus, and target is the record its editor opens.
    QString table, record, field, control;
    RecordRef target;
};

// i is the record index and k the slot within it, and each role picks its own captions. Party
// controls are indexed by member i, while the other control arrays are indexed by slot k.
Place placeOf(const RecordUse& use)
{
    const int i = use.where.index;
    const int k = use.slot;
    const QString member = [&] {
        const NameTable& characters = names().characterNames();
        // A value outside the character table leaves just the party member name.
        const QString character = use.value >= 0 && use.value < characters.size() ? characters[use.value] : QString();
        return character.isEmpty() ? partyMemberName(i) : partyMemberName(i) + QLatin1Char(' ') + character;
    }();
    // monster is built for every role, and i % enemyCount keeps the lookup inside the monster
    // names when i indexes another table.
    const QString monster = numbered(QStringLiteral("Monster"), i, names().monsterNames()[i % enemyCount]);
    switch (use.role) {
    case Role::ShopSlot:
        return {QStringLiteral("Shops"), numbered(QStringLiteral("Shop"), i, names().shopNames()[i]),
                QStringLiteral("goods %1").arg(k + 1), controlArrayName(QStringLiteral("txtShop"), k), use.where};
    case Role::Loot: {
        // The slot order is rare steal, common steal, rare drop, always drop. fields and controls
        // must stay in that same order.
        static const char* const fields[] = {"rare steal", "common steal", "rare drop", "always drop"};
        static const char* const controls[] = {"cbRareSteal", "cbCommonSteal", "cbRareDrop", "cbCommonDrop"};
        return {QStringLiteral("Enemies"), monster, QLatin1String(fields[k]), QLatin1String(controls[k]), use.where};
    }
    case Role::Control:
        return {QStringLiteral("Enemies"), monster, QStringLiteral("control %1").arg(k + 1),
                controlArrayName(QStringLiteral("cbControl"), k), use.where};
    case Role::Release:
        return {QStringLiteral("Enemies"), monster, QStringLiteral("release"), QStringLiteral("cbRelease"), use.where};
    case Role::WeaponCast:
        return {QStringLiteral("Weapons"), numbered(QStringLiteral("Item"), i, names().itemNames()[i]),
                QStringLiteral("casts"), QStringLiteral("cbCast"), use.where};
    case Role::JobAbility:
        return {QStringLiteral("Jobs"), numbered(QStringLiteral("Job"), i, names().jobNames()[i]),
                QStringLiteral("ability %1").arg(k + 1), controlArrayName(QStringLiteral("cbAbility"), k), use.where};
    case Role::JobCommand:
        return {QStringLiteral("Jobs"), numbered(QStringLiteral("Job"), i, names().jobNames()[i]),
                QStringLiteral("command %1").arg(k + 1), controlArrayName(QStringLiteral("cbCommand"), k), use.where};
    case Role::PartyJob:
        return {QStringLiteral("Party"), member, QStringLiteral("job"), controlArrayName(QStringLiteral("cbJob"), i), use.where};
    case Role::Equipment: {
        // Slots 0 and 1 are the hands. checkReference relies on this through use.slot < 2 and its
        // own five-entry tables.
        static const char* const fields[] = {"right hand", "left hand", "head", "body", "relic"};
        static const char* const controls[] = {"cbRHand", "cbLHand", "cbHead", "cbBody", "cbRelic"};
        return {QStringLiteral("Party"), member, QLatin1String(fields[k]),
                controlArrayName(QLatin1String(controls[k]), i), use.where};
    }
    case Role::PartyCommand:
        return {QStringLiteral("Party"), member, QStringLiteral("command %1").arg(k + 1),
                controlArrayName(QStringLiteral("cbCommand%1").arg(k + 1), i), use.where};
    case Role::MonsterCaught:
        return {QStringLiteral("Party"), member, QStringLiteral("monster caught"),
                controlArrayName(QStringLiteral("cbMonster"), i), use.where};
    case Role::FormationSlot:
        return {QStringLiteral("Formations"), QStringLiteral("Formation %1").arg(i), QStringLiteral("slot %1").arg(k + 1),
                controlArrayName(QStringLiteral("cbName"), k), use.where};
    case Role::GroupSlot:
        return {QStringLiteral("Encounter groups"), QStringLiteral("Group %1").arg(i), groupFormationCaption(k),
                controlArrayName(QStringLiteral("cbFormation"), k), use.where};
    case Role::ZoneCell:
        return {QStringLiteral("Zones"), zoneLabel(use.where.world, use.where.ground, use.where.x, use.where.y),
                QStringLiteral("group"), QStringLiteral("cbGroup"), use.where};
    }
    // A role with no case gives an empty Place.
    return {};
}

class ProblemList {
public:
    void add(Severity severity, const Place& place, const QString& why, const QString& menu = QString())
    {
        // The Place parts are copied in the order of Problem's members: severity, table, record,
        // field, why, target, menu, control.
        problems_.push_back({severity, place.table, place.record, place.field, why, place.target, menu, place.control});
    }
    // Moves the collected problems out, leaving this list moved-from.
    std::vector<Problem> take() { return std::move(problems_); }

private:
    std::vector<Problem> problems_;
};

// Armour categories by item number, when the armour table could be read.
using ArmourTypes = std::optional<std::vector<ArmourRecord>>;

// If the armour table fails to decode, one Error is reported and nullopt is returned. hasCategory
// then accepts every category, so the equipment checks are not repeated as a failure for each
// slot.
ArmourTypes readArmourTypes(const ImageBytes& image, ProblemList& problems)
{
    try {
        return ArmourRecord::decodeAll(image);
    } catch (const EditorError& error) {
        problems.add(Severity::Error, {QStringLiteral("Armour")}, error.message());
        return std::nullopt;
    }
}

bool hasCategory(const ArmourTypes& types, int item, ArmourCategory category)
{
    // Only called for armour-range items, whose offset from firstArmourItem indexes the decoded
    // records.
    return !types || (*types)[size_t(item - firstArmourItem)].type[category];
}

// The kind of goods each item shop type sells; nullopt where it sells any item.
std::optional<ItemKind> goodsKind(int shopType)
{
    switch (shopType) {
    case 1: return ItemKind::Weapon;
    case 2: case 4: return ItemKind::Armour;  // armour and relic shops
    case 3: case 6: return ItemKind::Usable;  // item and medicine shops
    default: return std::nullopt;             // guilds and general stores sell anything
    }
}

// Rules on one reference. Beyond lying inside its table: an item shop sells its own kind
// of item, and each party slot holds the equipment that fits it.
void checkReference(const TableReference& reference, const ArmourTypes& armour, const std::vector<int>& shopTypes,
                    ProblemList& problems)
{
    const RecordUse& use = reference.use;
    const int number = reference.number;
    // An invisible formation slot is no monster at all; whatever it holds is left there.
    if (use.role == Role::FormationSlot && !use.value)
        return;
    const int size = referenceTableSize(reference.target);
    if (number < 0 || number >= size) {
        // The game reads past the table, and the editor cannot show the value.
        problems.add(Severity::Error, placeOf(use),
                     QStringLiteral("%1 names %2.").arg(number).arg(pastTableText(reference.target, size)));
        return;
    }
    if (reference.target != RecordKind::Item || number == 0)
        return;  // item 0 is the empty slot of every list
    const ItemKind kind = itemKind(number);
    const QString item = itemText(number);
    if (use.role == Role::ShopSlot) {
        // A shop of one kind shows its goods in that kind's menu: another kind cannot be bought.
        const std::optional<ItemKind> sells = goodsKind(shopTypes[use.where.index]);
        if (sells && kind != *sells) {
            problems.add(Severity::Error, placeOf(use),
                         QStringLiteral("%1 is %2, not %3.").arg(item, itemKindText(kind), itemKindText(*sells)));
        }
    } else if (use.role == Role::Equipment && !isNothingItem(number)) {
        // Each slot holds only what can be equipped there: hands a weapon or a shield, the
        // others armour of their category.
        const bool hand = use.slot < 2;
        // An armour item in a hand must be a shield. In slot 3 a weapon gives "is a weapon, not an
        // armour.", and an armour that is not bodywear gives "is not bodywear.".
        static const ArmourCategory categories[] = {Shield, Shield, Headgear, Bodywear, Accessory};
        static const char* const categoryNames[] = {"a shield", "a shield", "headgear", "bodywear", "an accessory"};
        const ArmourCategory category = categories[use.slot];
        QString why;
        if (hand && kind == ItemKind::Usable)
            why = QStringLiteral("%1 is a usable item, not a weapon or a shield.").arg(item);
        else if (!hand && kind != ItemKind::Armour)
            why = QStringLiteral("%1 is %2, not an armour.").arg(item, itemKindText(kind));
        else if (kind == ItemKind::Armour && !hasCategory(armour, number, category))
            why = QStringLiteral("%1 is not %2.").arg(item, QLatin1String(categoryNames[use.slot]));
        if (!why.isEmpty())
            problems.add(Severity::Error, placeOf(use), why);
    }
}

// Shops: a type byte outside 0..7 has no shop menu in the game.
std::vector<int> checkShopTypes(const ImageBytes& image, ProblemList& problems)
{
    // Shops that cannot be decoded keep type 0.
    std::vector<int> types(shopCount, 0);
    try {
        const std::vector<ShopRecord> shops = ShopRecord::decodeAll(image);
        for (int s = 0; s < int(shops.size()); ++s) {
            types[s] = shops[s].type;
            // An out-of-range type is still returned. goodsKind maps it to nullopt, so that shop's
            // goods are not checked against a kind.
            if (types[s] >= shopTypeCount) {
                problems.add(Severity::Error,
                             {QStringLiteral("Shops"), numbered(QStringLiteral("Shop"), s, names().shopNames()[s]),
                              QStringLiteral("type"), QStringLiteral("FrameType"), {RecordKind::Shop, s}},
                             QStringLiteral("type %1 is not a shop type (0 to %2).").arg(types[s]).arg(shopTypeCount - 1));
            }
        }
    } catch (const EditorError&) {
        // The references name the table.
    }
    return types;
}

// Party: a member starting with more HP or MP than the maximum is healed past it in battle.
void checkPartyCurrentValues(const ImageBytes& image, ProblemList& problems)
{
    try {
        const std::vector<PartyRecord> party = PartyRecord::decodeAll(image);
        for (int m = 0; m < int(party.size()); ++m) {
            const PartyRecord& member = party[m];
            const NameTable& characters = names().characterNames();
            // The modulo keeps a bad character byte inside the name table.
            const QString label = partyMemberName(m) + QLatin1Char(' ') + characters[member.character % characters.size()];
            const struct {
                int current, maximum;
                const char *field, *control, *what;
            } pairs[] = {{member.currentHp, member.maxHp, "current HP", "txtCurHP", "HP"},
                         {member.currentMp, member.maxMp, "current MP", "txtCurMP", "MP"}};
            for (const auto& pair : pairs) {
                // A current value equal to the maximum is allowed.
                if (pair.current <= pair.maximum)
                    continue;
                problems.add(Severity::Error,
                             {QStringLiteral("Party"), label, QLatin1String(pair.field),
                              controlArrayName(QLatin1String(pair.control), m), {RecordKind::PartyMember, m}},
                             QStringLiteral("%1 is above the max %2 of %3.").arg(pair.current).arg(QLatin1String(pair.what)).arg(pair.maximum));
            }
        }
    } catch (const EditorError&) {
        // The references name the table.
    }
}

// Levels: experience that falls from one level to the next is most likely a typing slip,
// though a modder may mean it.
void checkLevels(const ImageBytes& image, ProblemList& problems)
{
    try {
        const std::vector<LevelRecord> levels = LevelRecord::decodeAll(image);
        // levels[0] is level 1, and each level is compared with the one before. levels[4] = 900
        // after levels[3] = 1000 gives "Level 5, experience: 900 is less than the 1000 of level
        // 4."
        for (int i = 1; i < int(levels.size()); ++i) {
            const int experience = levels[i].experience;
            const int before = levels[i - 1].experience;
            if (experience >= before)
                continue;
            // No record target is given, so opening this problem relies on the "menu_Table" menu
            // entry.
            problems.add(Severity::Warning,
                         {QStringLiteral("Levels"), QStringLiteral("Level %1").arg(i + 1), QStringLiteral("experience"), QString()},
                         QStringLiteral("%1 is less than the %2 of level %3.").arg(experience).arg(before).arg(i),
                         QStringLiteral("menu_Table"));
        }
    } catch (const EditorError& error) {
        problems.add(Severity::Error, {QStringLiteral("Levels")}, error.message());
    }
}

// AI scripts: a script without its end runs on into whatever follows it.
void checkAiScripts(const ImageBytes& image, ProblemList& problems)
{
    // The scan end is the image size, raised to at least aiScriptAreaEnd and lowered to at most
    // aiScriptScanLimit.
    const qint64 end = qBound(aiScriptAreaEnd, image.size(), aiScriptScanLimit);
    try {
        const AiScriptIndex index = scanAiScripts(image.mid(aiScriptAreaStart, end - aiScriptAreaStart));
        // A cutScript of 0 means every scanned script reached its end.
        if (index.cutScript() == 0)
            return;
        problems.add(Severity::Error,
                     {QStringLiteral("AI scripts"), QStringLiteral("Script %1").arg(index.cutScript()), QStringLiteral("end"),
                      QStringLiteral("ListAI")},
                     QStringLiteral("no end before 0x%1, where the scan stops.").arg(QString::number(end, 16).toUpper()),
                     QStringLiteral("menu_Enemy_AI"));
    } catch (const EditorError& error) {
        problems.add(Severity::Error, {QStringLiteral("AI scripts")}, error.message());
    }
}

QString hex4(quint16 value)
{
    // 0x3A gives "003A".
    return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Header: emulators and flash carts warn about, or refuse, an image whose checksum is wrong.
void checkChecksum(const ImageBytes& image, ProblemList& problems)
{
    // A nullopt state reports nothing. Only a checksum that was read and found wrong is reported.
    const std::optional<ChecksumState> state = checksumOf(image.rom());
    if (state && !state->isCorrect()) {
        problems.add(Severity::Error, {QStringLiteral("Header"), QString(), QStringLiteral("checksum")},
                     QStringLiteral("stored %1, computed %2; File > Fix Checksum writes the right one.")
                         .arg(hex4(state->storedChecksum), hex4(state->computed)));
    }
}

} // namespace

QString severityName(Problem::Severity severity)
{
    // Every severity other than Error is named "warning".
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

// The record and field are joined only when present. The checksum problem has no record and gives
// "error: Header: checksum: stored ..., computed ...".
QString Problem::text() const
{
    QStringList place;
    if (!record.isEmpty())
        place << record;
    if (!field.isEmpty())
        place << field;
    QString line = severityName(severity) + QStringLiteral(": ") + table + QStringLiteral(": ");
    if (!place.isEmpty())
        line += place.join(QStringLiteral(", ")) + QStringLiteral(": ");
    return line + why;
}

// target, menu and control are left out of the JSON.
QJsonObject Problem::toJson() const
{
    return {{QStringLiteral("severity"), severityName(severity)},
            {QStringLiteral("table"), table},
            {QStringLiteral("record"), record},
            {QStringLiteral("field"), field},
            {QStringLiteral("message"), why}};
}

std::vector<Problem> checkImage(const ImageBytes& image)
{
    // Shop types and armour are read before the reference loop because checkReference needs both.
    // The other checks depend on nothing before them.
    ProblemList problems;
    const TableReferences references = readTableReferences(image);
    for (const QString& unreadable : references.unreadable) {
        // Each unreadable entry is expected as "Table: message". The part before the first colon
        // names the table, and the text after ": " is the message.
        const qsizetype colon = unreadable.indexOf(QLatin1Char(':'));
        problems.add(Severity::Error, {unreadable.left(colon)}, unreadable.mid(colon + 2));
    }
    const std::vector<int> shopTypes = checkShopTypes(image, problems);
    const ArmourTypes armour = readArmourTypes(image, problems);
    for (const TableReference& reference : references.references)
        checkReference(reference, armour, shopTypes, problems);
    checkPartyCurrentValues(image, problems);
    checkLevels(image, problems);
    checkAiScripts(image, problems);
    checkChecksum(image, problems);
    return problems.take();
}

std::vector<Problem> checkImage(const RomSession& session)
{
    // Reads the session's image first, then runs the byte-level check.
    return checkImage(ImageBytes::read(session));
}

QString problemCountText(const std::vector<Problem>& problems)
{
    // Every problem that is not an error counts as a warning.
    const auto errors = std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return p.isError(); });
    const auto warnings = qsizetype(problems.size()) - errors;
    if (problems.empty())
        return QStringLiteral("No problems");
    const auto count = [](qsizetype n, const char* one, const char* many) {
        // A zero count is written as "no errors" or "no warnings", so 2 errors alone give
        // countOf's "2 errors" followed by ", no warnings".
        return n == 0 ? QStringLiteral("no %1").arg(QLatin1String(many)) : countOf(n, one, many);
    };
    return count(errors, "error", "errors") + QStringLiteral(", ") + count(warnings, "warning", "warnings");
}

} // namespace vantor
