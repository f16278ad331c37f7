#pragma once

#include "core/record_ref.h"

#include <QString>

namespace vantor {

// The record an editor opens for record `index` of the text project's table `table`
// ("enemies", 12 → Monster 12); kind None where no editor shows that table by record.
RecordRef recordOfTable(const QString& table, int index);

} // namespace vantor
