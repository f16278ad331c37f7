/*
 * Maps a text project's table name and record index to the record an editor opens. Weapons, armour
 * and items all become Item records; armour and item indices are shifted by their record type's
 * firstItem, weapons are not. An unknown table name gives a default-constructed RecordRef.
 */
#include "compare/record_of_table.h"

#include "tables/item/armour_record.h"
#include "tables/item/item_record.h"

namespace vantor {

RecordRef recordOfTable(const QString& table, int index)
{
    const auto ref = [&](RecordKind kind, int number) { return RecordRef{kind, number}; };
    if (table == QLatin1String("party"))
        return ref(RecordKind::PartyMember, index);
    if (table == QLatin1String("shops"))
        return ref(RecordKind::Shop, index);
    if (table == QLatin1String("jobs"))
        return ref(RecordKind::Job, index);
    if (table == QLatin1String("weapons"))
        return ref(RecordKind::Item, index);
    if (table == QLatin1String("armour"))
        return ref(RecordKind::Item, ArmourRecord::firstItem + index);
    if (table == QLatin1String("items"))
        return ref(RecordKind::Item, ItemRecord::firstItem + index);
    if (table == QLatin1String("spells"))
        return ref(RecordKind::Spell, index);
    if (table == QLatin1String("enemies"))
        return ref(RecordKind::Monster, index);
    if (table == QLatin1String("formations"))
        return ref(RecordKind::Formation, index);
    if (table == QLatin1String("groups"))
        return ref(RecordKind::Group, index);
    return {};
}

} // namespace vantor
