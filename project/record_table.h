/*
 * Adapts a record type's decode, field list and encode into a ProjectTable that exports records as
 * JSON objects and imports them back as byte changes. A RecordTableDefinition supplies the pieces.
 * RecordTable keeps the definition and indexes its fields by key. On import it decodes the image,
 * writes each file value into a copy of its record, runs `check` on the records that differ, then
 * runs `encode` on the whole list, keeping only the last write to each offset and only where it
 * differs from the image. Decoded answers per-record and per-field questions by re-encoding a
 * single record swapped into its decoded list.
 */
#pragma once

#include "core/write_batch.h"
#include "project/field_table.h"
#include "project/project_table.h"

#include <QHash>
#include <QJsonObject>
#include <algorithm>
#include <functional>
#include <set>
#include <map>
#include <optional>
#include <vector>

namespace vantor {

// A table of records of one kind, exported and imported through its field table. The bytes
// come from the record module's decode and go back through its encode; rules that are not one
// field run beside the table, in `check` (one record) and `encode` (the whole table).
template <class Record>
struct RecordTableDefinition {
    QString name;                                  // "enemies": the file is enemies.json
    QString caption;                               // "Enemies"; empty: the name with a capital
    int firstIndex = 0;                            // the index of the first record (AI scripts count from 1)
    std::function<QString(int index)> recordName;  // empty where the table has no names
    // The item number the selectors show for the record at index 0 (weapons 0, armour 128,
    // usable items 224); the files carry it as "item" beside the index. -1: no items.
    int firstItem = -1;
    // Order matters: export writes keys in this order, and the `field` numbers of DecodedTable and
    // fields() index this vector.
    std::vector<Field<Record>> fields;
    // Called again by every export, import and decode; the length of its result sets the valid
    // index range.
    std::function<std::vector<Record>(const ImageBytes&)> decode;
    // A record the file changed, after every field was written: throws EditorError.
    std::function<void(const Record&, int index)> check;
    // The writes of the records the file changed (changed[i] for the record at position i), by
    // record index; throws EditorError for a rule over the whole table.
    std::function<std::map<int, WriteBatch>(const std::vector<Record>&, const std::vector<bool>& changed,
                                            const ImageBytes& image)> encode;
};

// `encode` for a table whose records are written one by one.
template <class Record>
auto encodeEach(std::function<void(const Record&, int index, WriteBatch&)> encodeOne, int firstIndex = 0)
{
    // Only records marked in `changed` are encoded, each into the batch of its index, so with
    // firstIndex 1 the record at position 0 writes into batches[1]; the image is not used.
    return [encodeOne = std::move(encodeOne), firstIndex](const std::vector<Record>& records,
                                                          const std::vector<bool>& changed, const ImageBytes&) {
        std::map<int, WriteBatch> batches;
        for (size_t i = 0; i < records.size(); ++i) {
            if (changed[i])
                encodeOne(records[i], firstIndex + int(i), batches[firstIndex + int(i)]);
        }
        return batches;
    };
}

template <class Record>
class RecordTable final : public ProjectTable {
public:
    // byKey_ keeps pointers into definition_.fields, so that vector must not change size after
    // construction; descriptions_ follows field order.
    explicit RecordTable(RecordTableDefinition<Record> definition) : definition_(std::move(definition))
    {
        for (const Field<Record>& field : definition_.fields) {
            byKey_.insert(field.key, &field);
            descriptions_.push_back({field.key, field.caption.isEmpty() ? captionFromKey(field.key) : field.caption,
                                     field.kind, field.valueName});
        }
    }
    // Copying is off because a copy's byKey_ would still point into this table's fields.
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    QString name() const override { return definition_.name; }
    const RecordTableDefinition<Record>& definition() const { return definition_; }

    // One object a record: "index" is firstIndex plus the position, "item" is firstItem plus the
    // index (armour with firstItem 128 gives item 133 for index 5), then "name" when the table has
    // names, then each field as its read gives it.
    QJsonArray exportRecords(const ImageBytes& image) const override
    {
        const std::vector<Record> records = definition_.decode(image);
        QJsonArray array;
        for (size_t i = 0; i < records.size(); ++i) {
            const int index = definition_.firstIndex + int(i);
            QJsonObject object;
            object.insert(QStringLiteral("index"), index);
            if (definition_.firstItem >= 0)
                object.insert(QStringLiteral("item"), definition_.firstItem + index);
            if (definition_.recordName)
                object.insert(QStringLiteral("name"), definition_.recordName(index));
            for (const Field<Record>& field : definition_.fields)
                object.insert(field.key, field.read(records[i]));
            array.append(object);
        }
        return array;
    }

    TableChanges importRecords(const QJsonArray& array, const ImageBytes& image, QStringList& errors) const override
    {
        const QString file = fileName();
        const std::vector<Record> original = definition_.decode(image);
        // `records` takes the file's values; `original` stays as decoded so every field can be
        // compared with what export would have written.
        std::vector<Record> records = original;
        // given marks positions an entry already named, so duplicates are refused; changed marks
        // records that differ and whose fields all passed, which is all encode is asked to write.
        std::vector<bool> given(original.size(), false), changed(original.size(), false);
        // `errors` may already hold problems of other files, so only growth past this count
        // refuses this table.
        const qsizetype errorsBefore = errors.size();

        for (qsizetype entry = 0; entry < array.size(); ++entry) {
            const std::optional<int> position = recordPosition(array[entry], entry, given, errors);
            if (!position)
                continue;
            const int index = definition_.firstIndex + *position;
            const QJsonObject object = array[entry].toObject();
            Record& record = records[*position];
            const qsizetype recordErrors = errors.size();
            bool differs = false;
            for (auto it = object.begin(); it != object.end(); ++it) {
                // "item" is skipped only where the table has items; elsewhere it is looked up as a
                // field and refused if no field has that key.
                if (it.key() == QLatin1String("index") || it.key() == QLatin1String("name")
                    || (it.key() == QLatin1String("item") && definition_.firstItem >= 0))
                    continue;
                // value() gives null for a key that names no field.
                const Field<Record>* field = byKey_.value(it.key());
                if (!field) {
                    errors << QStringLiteral("%1: record %2: '%3' is not a field").arg(file).arg(index).arg(it.key());
                    continue;
                }
                try {
                    const QJsonValue value = it.value();
                    field->write(record, value);
                    // Most values are given as exported; only others need reading back to compare.
                    if (!differs) {
                        const QJsonValue before = field->read(original[*position]);
                        differs = value != before && field->read(record) != before;
                    }
                } catch (const FieldError& error) {
                    const QString reason = error.message();
                    // A reason starting with '[' is appended straight after the key with no
                    // separator; any other reason follows ': '.
                    errors << QStringLiteral("%1: %2: %3%4")
                                  .arg(file, recordLabel(index), field->key,
                                       reason.startsWith(QLatin1Char('[')) ? reason : QStringLiteral(": ") + reason);
                }
            }
            // A record with an error of its own, or with every field as decoded, is neither
            // checked nor passed to encode as changed.
            if (errors.size() > recordErrors || !differs)
                continue;
            changed[*position] = true;
            if (definition_.check) {
                try {
                    definition_.check(record, index);
                } catch (const EditorError& error) {
                    errors << QStringLiteral("%1: %2: %3").arg(file, recordLabel(index), error.message());
                }
            }
        }
        // Any problem in this file stops before encoding, so the changes are empty rather than
        // partial.
        if (errors.size() > errorsBefore)
            return {};

        std::map<int, WriteBatch> batches;
        try {
            // The whole list goes in, with unchanged records as decoded, since a rule over the
            // table may need records the file did not change.
            batches = definition_.encode(records, changed, image);
        } catch (const EditorError& error) {
            errors << QStringLiteral("%1: %2").arg(file, error.message());
            return {};
        }
        TableChanges changes;
        for (const auto& [index, batch] : batches) {
            // A batch may write one offset more than once; the last value is the one kept, and
            // only offsets whose new byte differs from the image's are recorded.
            std::map<qint64, quint8> last;
            for (const WriteBatch::Write& write : batch.writes())
                last[write.romOffset] = write.value;
            for (const auto& [offset, value] : last) {
                if (image.at(offset) != value)
                    changes.records[index][offset] = value;
            }
        }
        return changes;
    }

    // Without a caption, the name's first character is upper-cased: "enemies" gives "Enemies".
    QString caption() const override
    {
        if (!definition_.caption.isEmpty())
            return definition_.caption;
        QString text = definition_.name;
        text[0] = text[0].toUpper();
        return text;
    }
    int firstIndex() const override { return definition_.firstIndex; }
    QString recordName(int index) const override
    {
        return definition_.recordName ? definition_.recordName(index) : QString();
    }
    const std::vector<FieldDescription>& fields() const override { return descriptions_; }
    // The Decoded object keeps a reference to this table's definition, so it must not outlive this
    // RecordTable.
    std::unique_ptr<DecodedTable> decode(const ImageBytes& image) const override
    {
        return std::make_unique<Decoded>(definition_, image);
    }

private:
    // Holds the records decoded once at construction; record and field offsets are found by
    // re-encoding through the table's encode.
    class Decoded final : public DecodedTable {
    public:
        Decoded(const RecordTableDefinition<Record>& definition, const ImageBytes& image)
            : definition_(definition), image_(image), records_(definition.decode(image))
        {
        }

        int recordCount() const override { return int(records_.size()); }
        QJsonValue value(int position, int field) const override
        {
            return definition_.fields[field].read(records_[position]);
        }

        std::vector<std::vector<qint64>> recordOffsets() const override
        {
            // Every record is encoded as changed; writes are grouped by position, and batches for
            // indexes outside the decoded records are ignored.
            std::vector<std::vector<qint64>> offsets(records_.size());
            const std::map<int, WriteBatch> batches =
                definition_.encode(records_, std::vector<bool>(records_.size(), true), image_);
            for (const auto& [index, batch] : batches) {
                const int position = index - definition_.firstIndex;
                if (position < 0 || position >= int(records_.size()))
                    continue;
                std::vector<qint64>& list = offsets[position];
                for (const WriteBatch::Write& write : batch.writes())
                    list.push_back(write.romOffset);
                // A record may write an offset more than once: writes at 0x120, 0x110, 0x120 give
                // {0x110, 0x120}.
                std::sort(list.begin(), list.end());
                list.erase(std::unique(list.begin(), list.end()), list.end());
            }
            return offsets;
        }

        std::vector<qint64> fieldOffsets(int position, int field) const override
        {
            const Field<Record>& f = definition_.fields[field];
            // The offsets a field touches are found by trying values and seeing which bytes of the
            // record's encoding move, compared with the encoding of the record as decoded.
            const std::map<qint64, quint8> before = encodeRecord(position, records_[position]);
            std::set<qint64> offsets;
            const QJsonValue current = f.read(records_[position]);
            // probeValues is given the field's kind, limits, length, flag bytes and current value,
            // and yields groups of candidate values; each group costs at most one encode.
            for (const std::vector<QJsonValue>& group :
                 probeValues(f.kind, f.minimum, f.maximum, f.length, f.flagBytes, current)) {
                // The last value of the group the field takes (writing alone is cheap; encoding is not).
                std::optional<Record> changed;
                for (const QJsonValue& probe : group) {
                    // Each probe is written into a fresh copy, so `changed` ends as the record
                    // holding the last value accepted before the first one the field refuses.
                    Record candidate = records_[position];
                    try {
                        f.write(candidate, probe);
                    } catch (const EditorError&) {
                        break;
                    }
                    changed = std::move(candidate);
                }
                if (!changed)
                    continue;
                try {
                    for (const auto& [offset, value] : encodeRecord(position, *changed)) {
                        const auto old = before.find(offset);
                        // An offset counts when its byte changes, or when the probed record writes
                        // it and the decoded one did not; offsets only the decoded record writes
                        // are not counted.
                        if (old == before.end() || old->second != value)
                            offsets.insert(offset);
                    }
                } catch (const EditorError&) {
                    continue;  // a value the field or the table refuses tells nothing
                }
            }
            // A value with no numbers to vary (a script's bytes) is every byte of its record.
            if (f.kind == FieldKind::Structured && current.isString()) {
                for (const auto& entry : before)
                    offsets.insert(entry.first);
            }
            // The set gives the offsets ascending and without repeats.
            return {offsets.begin(), offsets.end()};
        }

        std::map<qint64, quint8> encodeWith(int position, const std::vector<QJsonValue>& values) const override
        {
            Record record = records_[position];
            // Values beyond the field count are ignored, and fields without a value keep their
            // decoded value.
            for (size_t f = 0; f < definition_.fields.size() && f < values.size(); ++f) {
                try {
                    definition_.fields[f].write(record, values[f]);
                } catch (const FieldError& error) {
                    // The field's key is put before the message so the caller can tell which value
                    // was refused.
                    throw EditorError(definition_.fields[f].key + QStringLiteral(": ") + error.message());
                }
            }
            // check sees the record's index, firstIndex plus the position, as it does on import.
            if (definition_.check)
                definition_.check(record, definition_.firstIndex + position);
            return encodeRecord(position, record);
        }

    private:
        // The bytes the record's own write holds (the last value written to each offset).
        std::map<qint64, quint8> encodeRecord(int position, const Record& record) const
        {
            // Only this record is marked changed, and the result keeps just the batch of its own
            // index; writes an encode makes for other indexes are dropped.
            std::vector<bool> changed(records_.size(), false);
            changed[position] = true;
            // Tables encode the whole list; the one record is swapped in for the call.
            Record kept = record;
            // records_ is mutable for this swap; the decoded record is put back on every path, the
            // exception one included, so later calls see the list as decoded.
            std::swap(records_[position], kept);
            std::map<int, WriteBatch> batches;
            try {
                batches = definition_.encode(records_, changed, image_);
            } catch (...) {
                std::swap(records_[position], kept);
                throw;
            }
            std::swap(records_[position], kept);
            std::map<qint64, quint8> bytes;
            // An encode that writes nothing for this index gives an empty map.
            const auto it = batches.find(definition_.firstIndex + position);
            if (it != batches.end()) {
                for (const WriteBatch::Write& write : it->second.writes())
                    bytes[write.romOffset] = write.value;
            }
            return bytes;
        }

        // A reference: the owning RecordTable's definition must outlive this object.
        const RecordTableDefinition<Record>& definition_;
        ImageBytes image_;
        mutable std::vector<Record> records_;
    };

    QString recordLabel(int index) const
    {
        // Labels read "record 12 (Drip Bat)", or "record 12" where the name is empty or the table
        // has no names.
        const QString name = definition_.recordName ? definition_.recordName(index) : QString();
        return name.isEmpty() ? QStringLiteral("record %1").arg(index) : QStringLiteral("record %1 (%2)").arg(index).arg(name);
    }

    // The position of the record an entry of the file stands for, or nothing after an error.
    std::optional<int> recordPosition(const QJsonValue& value, qsizetype entry, std::vector<bool>& given,
                                      QStringList& errors) const
    {
        const QString file = fileName();
        // Entries are counted from 1 in messages, unlike record indexes.
        if (!value.isObject()) {
            errors << QStringLiteral("%1: entry %2 is %3, not a record").arg(file).arg(entry + 1).arg(describeJson(value));
            return {};
        }
        const QJsonObject object = value.toObject();
        // A record may be named by "index", or by "item" where the table has items.
        const bool hasItem = definition_.firstItem >= 0 && object.contains(QLatin1String("item"));
        if (!object.contains(QLatin1String("index")) && !hasItem) {
            errors << QStringLiteral("%1: entry %2 has no \"index\"").arg(file).arg(entry + 1);
            return {};
        }
        // Either number names the record; given both, they must name the same one.
        qint64 index = 0;
        // `key` follows the number being read, so a FieldError from wholeNumber names the right
        // key.
        const char* key = "index";
        try {
            if (hasItem) {
                key = "item";
                // An item number becomes an index by subtracting firstItem: armour with firstItem
                // 128 reads item 133 as index 5.
                index = wholeNumber(object.value(QLatin1String("item"))) - definition_.firstItem;
            }
            if (object.contains(QLatin1String("index"))) {
                key = "index";
                // Inside this block `given` is the number from the file, hiding the vector
                // parameter of the same name, which is used again below.
                const qint64 given = wholeNumber(object.value(QLatin1String("index")));
                // With both keys, item 133 and index 6 in the armour example are refused as "item
                // 133 is index 5, not 6".
                if (hasItem && given != index) {
                    errors << QStringLiteral("%1: entry %2: item %3 is index %4, not %5")
                                  .arg(file).arg(entry + 1).arg(index + definition_.firstItem).arg(index).arg(given);
                    return {};
                }
                index = given;
            }
        } catch (const FieldError& error) {
            errors << QStringLiteral("%1: entry %2: %3: %4").arg(file).arg(entry + 1).arg(QLatin1String(key), error.message());
            return {};
        }
        // Valid indexes run from firstIndex over as many records as the image decoded, e.g. 1 to
        // 10 for ten AI scripts counting from 1.
        const qint64 last = definition_.firstIndex + qint64(given.size()) - 1;
        if (index < definition_.firstIndex || index > last) {
            errors << QStringLiteral("%1: record %2 is out of range (%3 to %4)").arg(file).arg(index).arg(definition_.firstIndex).arg(last);
            return {};
        }
        const int position = int(index - definition_.firstIndex);
        // A second entry for one record is refused rather than letting the later one win.
        if (given[position]) {
            errors << QStringLiteral("%1: record %2 is given twice").arg(file).arg(index);
            return {};
        }
        given[position] = true;
        return position;
    }

    RecordTableDefinition<Record> definition_;
    // Maps a file key to its field in definition_.fields.
    QHash<QString, const Field<Record>*> byKey_;
    // Built once in the constructor, in field order, with a caption made from the key where the
    // field gives none.
    std::vector<FieldDescription> descriptions_;
};

} // namespace vantor
