#pragma once

#include "core/record_ref.h"
#include "tables/encounter/formation_record.h"
#include "problems/table_references.h"

#include <QStringList>
#include <vector>

namespace vantor {

struct RomSession;

// Who uses what, from the one list of references between the tables. Built afresh for
// each search session and never kept across saves, so it always says what the image says.
class CrossReferenceIndex {
public:
    // Reads every table the uses come from. A table that cannot be decoded is left out and
    // named in problems(); an image that cannot be opened throws EditorError.
    static CrossReferenceIndex build(const RomSession& session);

    // Every place the record is used. A monster's uses go on to the groups that hold its
    // formations and the zones that use those groups; a formation's to its groups and zones.
    std::vector<RecordUse> usesOf(RecordKind kind, int index) const;
    // Where opening a found record goes: the record itself, except an ability, which has
    // no window of its own and opens the first job that learns it (nothing when none does).
    RecordRef targetOf(RecordKind kind, int index) const;
    // The monsters a formation shows, to name it by: "Reed Newt ×2, Mossback Toad".
    QString formationSummary(int formation) const;
    // "Jobs: ..." for each table that could not be read.
    const QStringList& problems() const { return problems_; }

private:
    using Role = RecordUse::Role;
    using Links = std::vector<std::vector<RecordUse>>;

    CrossReferenceIndex();
    void readTables(const RomSession& session);
    Links* linksTo(RecordKind target);
    static void append(std::vector<RecordUse>& uses, const std::vector<RecordUse>& links);
    // The groups holding any of `formations` (sorted, distinct), then the zones using them.
    void appendGroupsAndZones(std::vector<RecordUse>& uses, const std::vector<int>& formations) const;

    Links items_, spells_, abilities_, monsters_, formations_, groups_, jobs_;
    std::vector<FormationRecord> formationRecords_;
    QStringList problems_;
};

} // namespace vantor
