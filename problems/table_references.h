#pragma once

#include "core/record_ref.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vantor {

class ImageBytes;

// One place where a record is used, and the record a window opens for it. Kept as
// numbers and worded on demand: a busy monster has thousands of uses, a list shows a few.
struct RecordUse {
    enum class Role : quint8 { ShopSlot, Loot, Control, Release, WeaponCast, JobAbility, Equipment,
                               FormationSlot, GroupSlot, ZoneCell, JobCommand, PartyJob, PartyCommand,
                               MonsterCaught };

    RecordRef where;
    Role role = Role::ShopSlot;
    int slot = 0;   // the slot, hand or control number within `where`
    int value = 0;  // ABP, the visible flag, the formation a group slot holds, ...

    // "Shop 3 Brackenford (4), slot 2"
    QString text() const;
    bool operator==(const RecordUse&) const = default;
};

// One field of a record that holds the number of a record of another table.
struct TableReference {
    RecordUse use;
    RecordKind target = RecordKind::None;
    int number = 0;  // as stored: it may lie outside the target table
};

// Every reference between the tables of one image. Both the where-used index and the problems
// check are built from this one list, so what one of them sees the other sees too.
struct TableReferences {
    std::vector<TableReference> references;
    QStringList unreadable;  // "Jobs: ..." for each table that could not be decoded
};

// In a fixed order: shops, enemies, weapons, jobs, party, formations, groups, zones.
TableReferences readTableReferences(const ImageBytes& image);

// How many records the target table has: a stored number at or past it names nothing.
int referenceTableSize(RecordKind target);

} // namespace vantor
