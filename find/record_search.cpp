/*
 * Finds records by name substring or by number across the kinds in searchedKinds. Names come from
 * the shared NameTables, and the cross-reference index supplies each hit's target. Formations have
 * no name table, so they match by number only and take their name from formationSummary.
 */
#include "find/record_search.h"

#include "catalogue/name_table.h"
#include "tables/encounter/formation_record.h"
#include "find/cross_reference_index.h"

namespace vantor {

namespace {

const NameTable* namesOf(RecordKind kind)
{
    const NameTables& tables = NameTables::instance();
    switch (kind) {
    case RecordKind::Monster: return &tables.monsterNames();
    case RecordKind::Item: return &tables.itemNames();
    case RecordKind::Spell: return &tables.magicNames();
    case RecordKind::Ability: return &tables.abilityNames();
    case RecordKind::Job: return &tables.jobNames();
    case RecordKind::Character: return &tables.characterNames();
    case RecordKind::Shop: return &tables.shopNames();
    // Formation gets nullptr here; findRecords handles it before asking for names.
    default: return nullptr;
    }
}

} // namespace

const std::array<RecordKind, 8>& searchedKinds()
{
    static const std::array<RecordKind, 8> kinds = {
        RecordKind::Monster, RecordKind::Item, RecordKind::Spell, RecordKind::Ability,
        RecordKind::Job,     RecordKind::Character, RecordKind::Shop, RecordKind::Formation,
    };
    return kinds;
}

std::vector<FindResult> findRecords(const QString& text, const CrossReferenceIndex& index)
{
    const QString wanted = text.trimmed();
    std::vector<FindResult> results;
    if (wanted.isEmpty())
        return results;
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    // Text that is not a number, or is negative, gives -1, which no row equals, so only names can
    // match. Example: "12" finds record 12 of each kind and every name containing "12".
    const int wantedIndex = isNumber && number >= 0 ? number : -1;

    for (RecordKind kind : searchedKinds()) {
        if (kind == RecordKind::Formation) {
            // At most one formation is found, and only when the number is below formationCount.
            if (wantedIndex >= 0 && wantedIndex < formationCount)
                results.push_back({kind, wantedIndex, index.formationSummary(wantedIndex), index.targetOf(kind, wantedIndex)});
            continue;
        }
        const QStringList& names = namesOf(kind)->rows();
        for (int i = 0; i < int(names.size()); ++i) {
            const QString& name = names.at(i);
            if (i == wantedIndex || name.contains(wanted, Qt::CaseInsensitive))
                results.push_back({kind, i, name, index.targetOf(kind, i)});
        }
    }
    return results;
}

} // namespace vantor
