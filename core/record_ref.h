#pragma once

#include <QMetaType>
#include <QString>

namespace vantor {

// What a record number counts: the name tables a search covers, plus the records that
// only appear as places where something is used.
enum class RecordKind {
    None,         // opens nothing
    Monster,      // monsterNames, the enemy editor
    Item,         // itemNames, the item editor's tab for its range
    Spell,        // magicNames
    Ability,      // abilityNames
    Job,          // jobNames
    Character,    // characterNames: the party member who is that character
    Shop,         // shopNames
    Formation,    // 0..511, by number
    PartyMember,  // 0..3, a tab of the party editor
    Group,        // encounter group 0..255
    Zone,         // one cell of a world map for one kind of ground
};

// One record a window can be opened on. A zone cell is the only record with a place:
// its world, kind of ground and cell; its index is the group it names.
struct RecordRef {
    RecordKind kind = RecordKind::None;
    int index = 0;
    int world = 0;
    int ground = 0;
    int x = 0;
    int y = 0;

    bool operator==(const RecordRef&) const = default;
};

// "Monster", "Item", ... as results and uses name their kind.
inline QString recordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Monster: return QStringLiteral("Monster");
    case RecordKind::Item: return QStringLiteral("Item");
    case RecordKind::Spell: return QStringLiteral("Spell");
    case RecordKind::Ability: return QStringLiteral("Ability");
    case RecordKind::Job: return QStringLiteral("Job");
    case RecordKind::Character: return QStringLiteral("Character");
    case RecordKind::Shop: return QStringLiteral("Shop");
    case RecordKind::Formation: return QStringLiteral("Formation");
    case RecordKind::PartyMember: return QStringLiteral("Party member");
    case RecordKind::Group: return QStringLiteral("Group");
    case RecordKind::Zone: return QStringLiteral("Zone");
    case RecordKind::None: break;
    }
    return QString();
}

} // namespace vantor

Q_DECLARE_METATYPE(vantor::RecordRef)
