/*
 * Counts every byte an import changes, summed over all records.
 */
#include "project/project_table.h"

namespace vantor {

int TableChanges::byteCount() const
{
    int bytes = 0;
    for (const auto& [index, record] : records)
        bytes += int(record.size());
    return bytes;
}

} // namespace vantor
