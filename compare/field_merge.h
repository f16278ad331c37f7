#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <vector>

namespace vantor {

// A field (or a byte in no field) both sides changed, to different values.
struct MergeConflict {
    QString place;  // "Enemies / 12 Drip Bat / HP", "Outside every table / 0x1F0000"
    QString caption;  // "HP"
    QString base, ours, theirs;  // the three values as the comparison writes them
    std::vector<qint64> offsets;
    bool settleable = true;  // false: no side's value can be taken (the merged record is refused)
    QString text() const;  // "Enemies / 12 Drip Bat / HP: base 100, ours 200, theirs 300"
};

enum class MergePreference { None, Ours, Theirs };

struct MergeResult {
    QByteArray merged;  // meaningful when there are no conflicts, or they were settled
    std::vector<MergeConflict> conflicts;  // with a preference: the conflicts it settled
    bool settled = false;
    bool hasConflicts() const
    {
        for (const MergeConflict& conflict : conflicts) {
            if (!settled || !conflict.settleable)
                return true;
        }
        return false;
    }
};

// Three-way merge of images of one size (game data), field by field: a field changed on one
// side takes that side's value, changed on both to the same value that value, changed on both
// to different values is a conflict (settled by `prefer` when given). Bytes in no field follow
// the same rule byte by byte. The header checksum is never a conflict: when either side keeps it
// right, the merged image gets the right one for its own bytes. Throws EditorError when the
// sizes differ.
MergeResult mergeImages(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs,
                        MergePreference prefer = MergePreference::None);

} // namespace vantor
