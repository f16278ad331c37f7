#include "compare/field_merge.h"

#include "compare/field_map.h"
#include "compare/image_diff.h"
#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/report.h"
#include "core/write_batch.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace vantor {

namespace {

QString byteText(const QByteArray& rom, qint64 offset)
{
    return paddedHex(quint8(rom[offset]), 2);
}

bool checksumRight(const QByteArray& rom)
{
    const std::optional<ChecksumState> state = checksumOf(rom);
    return state && state->isCorrect();
}

} // namespace

QString MergeConflict::text() const
{
    return QStringLiteral("%1: base %2, ours %3, theirs %4").arg(place, base, ours, theirs);
}

MergeResult mergeImages(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs, MergePreference prefer)
{
    if (base.size() != ours.size() || base.size() != theirs.size()) {
        throw EditorError(QStringLiteral("The three images differ in size (base %1, ours %2, theirs %3 bytes); only "
                                         "images of one size merge.")
                              .arg(base.size()).arg(ours.size()).arg(theirs.size()));
    }
    MergeResult result;
    result.merged = ours;
    const qint64 size = base.size();

    // Byte by byte first: one side's change is taken; both sides' is marked.
    std::vector<qint64> ourChanges, theirChanges, bothChanged;
    for (qint64 i = 0; i < size; ++i) {
        const char b = base[i], o = ours[i], t = theirs[i];
        if (o == b && t == b)
            continue;
        if (isChecksumByte(i, size))
            continue;
        if (o != b)
            ourChanges.push_back(i);
        if (t != b) {
            theirChanges.push_back(i);
            if (o == b)
                result.merged[i] = t;
            else if (o != t)
                bothChanged.push_back(i);
        }
    }
    if (ourChanges.empty() || theirChanges.empty()) {
        // Only one side changed anything: nothing can conflict.
    } else {
        const FieldMap map(base);
        // The records both sides changed need the field rule; any other record took one side.
        std::set<std::pair<int, int>> ourRecords, bothRecords;
        for (const qint64 offset : ourChanges) {
            const FieldMap::Place place = map.placeOf(offset);
            if (place.isKnown())
                ourRecords.insert({place.table, place.position});
        }
        for (const qint64 offset : theirChanges) {
            const FieldMap::Place place = map.placeOf(offset);
            if (place.isKnown() && ourRecords.count({place.table, place.position}))
                bothRecords.insert({place.table, place.position});
        }
        std::set<qint64> settledBytes;  // bytes the field rule decided
        std::map<int, std::unique_ptr<DecodedTable>> ourTables, theirTables;
        const ImageBytes ourImage(ours), theirImage(theirs);
        for (const auto& [t, position] : bothRecords) {
            const FieldMap::Table& table = map.tables()[t];
            const QString place = table.table->caption() + QStringLiteral(" / ") + map.recordTitle(t, position);
            try {
                if (!ourTables.count(t)) {
                    ourTables[t] = table.table->decode(ourImage);
                    theirTables[t] = table.table->decode(theirImage);
                }
            } catch (const EditorError&) {
                continue;  // a side no longer reads as this table: its bytes merge byte by byte
            }
            const DecodedTable& o = *ourTables[t];
            const DecodedTable& th = *theirTables[t];
            if (position >= o.recordCount() || position >= th.recordCount())
                continue;
            const std::vector<FieldDescription>& fields = table.table->fields();
            std::vector<QJsonValue> merged;
            std::set<qint64> fieldBytes, encoded;  // encoded: the bytes the record's encode decides
            bool conflicted = false;
            for (int f = 0; f < int(fields.size()); ++f) {
                const QJsonValue b = table.decoded->value(position, f), ov = o.value(position, f), tv = th.value(position, f);
                const std::vector<qint64>& offsets = map.fieldOffsets(t, position, f);
                fieldBytes.insert(offsets.begin(), offsets.end());
                if (ov == b || ov == tv || tv == b) {
                    merged.push_back(ov == b ? tv : ov);
                    continue;
                }
                const auto name = fields[f].valueName;
                result.conflicts.push_back({place + QStringLiteral(" / ") + fields[f].caption, fields[f].caption,
                                            valueText(b, name), valueText(ov, name), valueText(tv, name), offsets});
                conflicted = true;
                merged.push_back(prefer == MergePreference::Theirs ? tv : ov);
                // A settled field is one side's value whole, never its bytes mixed.
                encoded.insert(offsets.begin(), offsets.end());
            }
            if (conflicted && prefer == MergePreference::None) {
                settledBytes.insert(fieldBytes.begin(), fieldBytes.end());
                continue;
            }
            // Elsewhere the byte rule stands; a byte both sides changed holds two fields that
            // each changed on one side (a flag beside a number), which only the encode can join.
            for (const qint64 offset : fieldBytes) {
                if (std::binary_search(bothChanged.begin(), bothChanged.end(), offset))
                    encoded.insert(offset);
            }
            if (encoded.empty())
                continue;
            try {
                for (const auto& [offset, value] : table.decoded->encodeWith(position, merged)) {
                    if (encoded.count(offset) && offset < size) {
                        result.merged[offset] = char(value);
                        settledBytes.insert(offset);
                    }
                }
            } catch (const EditorError& error) {
                // A record the table refuses whole (scripts that no longer fit): with a side
                // preferred, that side's bytes of the record; else a conflict of its own.
                if (prefer == MergePreference::None || !conflicted) {
                    result.conflicts.push_back({place, QString(), QStringLiteral("-"), QStringLiteral("-"),
                                                QStringLiteral("the merged record is refused: ") + error.message(), {},
                                                false});
                } else {
                    const QByteArray& side = prefer == MergePreference::Theirs ? theirs : ours;
                    for (const qint64 offset : fieldBytes)
                        result.merged[offset] = side[offset];
                }
                settledBytes.insert(fieldBytes.begin(), fieldBytes.end());
            }
        }
        for (const qint64 offset : bothChanged) {
            if (settledBytes.count(offset))
                continue;
            const FieldMap::Place place = map.placeOf(offset);
            QString where;
            if (place.isKnown()) {
                where = map.tableCaption(place.table) + QStringLiteral(" / ") + map.recordTitle(place.table, place.position)
                        + QStringLiteral(" / byte %1").arg(offset - map.recordStart(place.table, place.position));
            } else {
                where = QStringLiteral("Outside every table / ") + offsetText(offset);
            }
            result.conflicts.push_back({where, QString(), byteText(base, offset), byteText(ours, offset),
                                        byteText(theirs, offset), {offset}});
            result.merged[offset] = prefer == MergePreference::Theirs ? theirs[offset] : ours[offset];
        }
    }
    result.settled = prefer != MergePreference::None;

    // The checksum: right for the merged bytes when either side kept it right, else as ours has it.
    if (size >= checksumOffset + 2 && (checksumRight(ours) || checksumRight(theirs))) {
        if (const std::optional<ChecksumState> state = checksumOf(result.merged)) {
            const WriteBatch batch = checksumBatch(state->computed);
            for (const WriteBatch::Write& write : batch.writes())
                result.merged[write.romOffset] = char(write.value);
        }
    }
    return result;
}

} // namespace vantor
