#pragma once

#include "core/record_ref.h"

#include <QString>
#include <array>
#include <vector>

namespace vantor {

class CrossReferenceIndex;

// One record a search found, and where opening it goes.
struct FindResult {
    RecordKind kind = RecordKind::None;
    int index = 0;
    QString name;  // a formation has no name: it is named by the monsters it shows
    RecordRef target;

    bool operator==(const FindResult&) const = default;
};

// The kinds a search covers, in the order their results come.
const std::array<RecordKind, 8>& searchedKinds();

// Every record whose name holds `text` in any case, or whose number `text` is; formations
// are found by number only. Grouped by kind, each kind by number. Blank text finds nothing.
std::vector<FindResult> findRecords(const QString& text, const CrossReferenceIndex& index);

} // namespace vantor
