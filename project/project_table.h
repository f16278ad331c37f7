#pragma once

#include "project/field_table.h"
#include "core/image_bytes.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vantor {

// What an import makes of one file: the bytes that change, by record. Only bytes whose new
// value differs from the image's are kept.
struct TableChanges {
    std::map<int, std::map<qint64, quint8>> records;  // record index -> ROM offset -> new value

    int byteCount() const;
};

// One field of a table as a comparison names it.
struct FieldDescription {
    QString key;      // "hp"
    QString caption;  // "HP"
    FieldKind kind = FieldKind::Number;
    std::function<QString(qint64)> valueName;  // empty where the numbers name nothing
};

// The records of one table as one image holds them, field by field, and where they are stored.
class DecodedTable {
public:
    virtual ~DecodedTable() = default;

    virtual int recordCount() const = 0;
    virtual QJsonValue value(int position, int field) const = 0;
    // The ROM offsets each record is stored at (what its encode writes), by position, ascending.
    virtual std::vector<std::vector<qint64>> recordOffsets() const = 0;
    // The ROM offsets of one field of one record: the bytes that change when the field does.
    virtual std::vector<qint64> fieldOffsets(int position, int field) const = 0;
    // The bytes of the record with every field set to `values` (one a field, in field order),
    // by ROM offset. Throws EditorError when a value or the record as a whole is refused.
    virtual std::map<qint64, quint8> encodeWith(int position, const std::vector<QJsonValue>& values) const = 0;
};

// One table of the text project and its file.
class ProjectTable {
public:
    virtual ~ProjectTable() = default;

    virtual QString name() const = 0;  // "enemies"
    QString fileName() const { return name() + QStringLiteral(".json"); }

    // One object a record, in index order. Throws EditorError when the image cannot be read as
    // this table (it is too short, or a window would refuse it too).
    virtual QJsonArray exportRecords(const ImageBytes& image) const = 0;
    // Checks every record of the file against the image. Every problem is added to `errors`
    // ("enemies.json: record 12 (Drip Bat): hp: 70000 is above 65535"); the changes are only
    // meaningful when none was added.
    virtual TableChanges importRecords(const QJsonArray& records, const ImageBytes& image, QStringList& errors) const = 0;

    // The table as the windows call it ("Enemies").
    virtual QString caption() const = 0;
    virtual int firstIndex() const = 0;
    virtual QString recordName(int index) const = 0;  // empty where records have no names
    virtual const std::vector<FieldDescription>& fields() const = 0;
    // Throws EditorError when the image cannot be read as this table.
    virtual std::unique_ptr<DecodedTable> decode(const ImageBytes& image) const = 0;
};

} // namespace vantor
