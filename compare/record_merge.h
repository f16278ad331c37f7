#pragma once

#include "compare/field_merge.h"
#include "core/write_batch.h"

#include <QByteArray>
#include <QStringList>

namespace vantor {

class LoadedBytes;

// A window's save when the file changed since the window loaded: the three-way merge of the
// image with the bytes the window loaded as base, its batch as ours and the file as theirs.
struct ShownRecordMerge {
    WriteBatch batch;  // what to write when there is no conflict: ours, merged with the file
    QStringList kept;  // "HP was changed in the file since it was loaded and was kept: 900."
    std::vector<MergeConflict> conflicts;  // fields both changed, to different values
    QStringList conflictLines() const;  // "HP (shown: 1234, in the file: 900)"
};

ShownRecordMerge mergeShownRecord(const QByteArray& fileRom, const LoadedBytes& loaded, const WriteBatch& ours);

} // namespace vantor
