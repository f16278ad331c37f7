#pragma once

#include "core/history_file.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <vector>

namespace vantor {

class FieldMap;

// One line of a comparison. Every byte that differs is in exactly one entry's `offsets`.
struct DiffEntry {
    enum class Kind {
        Field,       // a field of a record: "Enemies / 12 Drip Bat / HP: 100 → 200"
        RecordByte,  // a byte of a record in no field: "Enemies / 12 Drip Bat / byte 30: 0C → 0D"
        Checksum,    // the header checksum's four bytes
        Outside,     // a run of bytes outside every table
        OnlyInOld,   // bytes past the end of the newer image
        OnlyInNew,
    };
    Kind kind = Kind::Field;
    QString table;         // "enemies"
    QString tableCaption;  // "Enemies"
    int record = -1;       // the record's index
    QString recordTitle;   // "12 Drip Bat"
    QString field;         // "hp"; RecordByte: "byte 30"
    QString caption;       // "HP"; RecordByte: "byte 30"
    QJsonValue oldValue, newValue;
    QString oldText, newText;  // the values as written: "37 Cinderwick Rod"
    QString change;        // "100 → 200", "+Poison −Blind", "0x1F0000..0x1F0003, 4 bytes"
    std::vector<qint64> offsets;  // the differing bytes this entry accounts for (ROM offsets)

    QString place() const;  // "Enemies / 12 Drip Bat / HP", "Header checksum", "Outside every table"
    QString text() const { return place() + QStringLiteral(": ") + change; }
};

struct ImageDiff {
    qint64 oldSize = 0, newSize = 0;
    std::vector<DiffEntry> entries;
    bool isEqual() const { return entries.empty(); }
};

// Every difference between two images (game data, no copier header), by table, record and
// field in the images' order; past the shorter image's end as one range.
ImageDiff diffImages(const QByteArray& oldRom, const QByteArray& newRom);
// The same with the older image's map already built.
ImageDiff diffImages(const FieldMap& oldMap, const QByteArray& newRom);

// What a write of `bytes` (an entry of the edit history, a patch) changes, by name, the rest of
// the image as `map` holds it.
ImageDiff diffChanges(const FieldMap& map, const std::vector<HistoryByte>& bytes);

enum class DiffFormat { Text, Markdown, Json };
QString formatDiff(const ImageDiff& diff, DiffFormat format);

// How the comparison writes one value: "37 Cinderwick Rod", "Poison, Blind", "(31, 0, 0)".
QString valueText(const QJsonValue& value, const std::function<QString(qint64)>& valueName = {});
// How one field's change is written: "100 → 200", "+Poison −Blind", "[2] 5 → 7".
QString changeText(const QJsonValue& before, const QJsonValue& after, const std::function<QString(qint64)>& valueName = {});

} // namespace vantor
