/*
 * Saves a window's writes against a file that changed since the window loaded, by rebuilding the
 * image as it was loaded, laying the window's writes over it, and merging three ways with the
 * file. A conflict returns only the conflicts. Otherwise the merged bytes at the window's own
 * offsets become the batch, and field changes that only the file made are listed as kept.
 */
#include "compare/record_merge.h"

#include "compare/field_map.h"
#include "compare/image_diff.h"
#include "core/loaded_bytes.h"

#include <set>

namespace vantor {

QStringList ShownRecordMerge::conflictLines() const
{
    QStringList lines;
    for (const MergeConflict& conflict : conflicts) {
        // Falls back to the place when a conflict has no caption.
        lines << QStringLiteral("%1 (shown: %2, in the file: %3)")
                     .arg(conflict.caption.isEmpty() ? conflict.place : conflict.caption, conflict.ours, conflict.theirs);
    }
    return lines;
}

ShownRecordMerge mergeShownRecord(const QByteArray& fileRom, const LoadedBytes& loaded, const WriteBatch& ours)
{
    // The base is the file with the bytes the window loaded laid back in, so it differs from the
    // file just where the file changed since loading.
    QByteArray base = fileRom;
    for (const auto& [offset, value] : loaded.bytes()) {
        if (offset >= 0 && offset < base.size())
            base[offset] = char(value);
    }
    QByteArray shown = base;
    std::set<qint64> touched;
    for (const WriteBatch::Write& write : ours.writes()) {
        if (write.romOffset >= 0 && write.romOffset < shown.size()) {
            shown[write.romOffset] = char(write.value);
            touched.insert(write.romOffset);
        }
    }
    ShownRecordMerge result;
    const MergeResult merge = mergeImages(base, shown, fileRom);
    if (merge.hasConflicts()) {
        result.conflicts = merge.conflicts;
        // On a conflict the batch stays empty, so nothing is written.
        return result;
    }
    // Only offsets the window wrote are written, and only where the merged byte differs from the
    // file, so a write that already matches the file is dropped.
    for (const qint64 offset : touched) {
        if (merge.merged[offset] != fileRom[offset])
            result.batch.writeByte(offset, quint8(merge.merged[offset]));
    }

    // The file's changes to fields the window left as loaded.
    const FieldMap map(base);
    // Table caption and record title are joined into one key, matched against the field caption.
    std::set<std::pair<QString, QString>> ourFields;  // record, field
    for (const DiffEntry& entry : diffImages(map, shown).entries)
        ourFields.insert({entry.tableCaption + entry.recordTitle, entry.caption});
    for (const DiffEntry& entry : diffImages(map, fileRom).entries) {
        if ((entry.kind != DiffEntry::Kind::Field && entry.kind != DiffEntry::Kind::RecordByte)
            || ourFields.count({entry.tableCaption + entry.recordTitle, entry.caption}))
            continue;
        result.kept << QStringLiteral("%1 was changed in the file since it was loaded and was kept: %2.")
                           .arg(entry.caption, entry.newText);
    }
    return result;
}

} // namespace vantor
