#pragma once

#include "project/image_bytes.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <map>

namespace vantor {

// What an import makes of one file: the bytes that change, by record. Only bytes whose new
// value differs from the image's are kept.
struct TableChanges {
    std::map<int, std::map<qint64, quint8>> records;  // record index -> ROM offset -> new value

    int byteCount() const;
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
};

} // namespace vantor
