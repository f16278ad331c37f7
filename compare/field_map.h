#pragma once

#include "project/project_table.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace vantor {

// Where the bytes of an image belong: for every ROM offset the table and record of the text
// project that stores it (or none), and on request the fields of a record with their bytes.
// Built from the tables' own decode and encode, so no offset is restated here. A table the
// image is too short for (or does not read back as) is left out: its bytes belong to nothing.
class FieldMap {
public:
    struct Table {
        const ProjectTable* table = nullptr;
        std::unique_ptr<DecodedTable> decoded;
        std::vector<std::vector<qint64>> recordOffsets;  // by position
    };
    struct Place {
        int table = -1;     // index into tables(); -1: outside every table
        int position = -1;  // the record's position in its table
        bool written = false;  // a byte the record's encode writes (not a gap inside the record)
        bool isKnown() const { return table >= 0; }
    };

    explicit FieldMap(const QByteArray& rom);
    FieldMap(const FieldMap&) = delete;
    FieldMap& operator=(const FieldMap&) = delete;

    const QByteArray& rom() const { return rom_; }
    const std::vector<Table>& tables() const { return tables_; }
    Place placeOf(qint64 romOffset) const;

    // The ROM offsets of one field of one record (worked out once, then kept).
    const std::vector<qint64>& fieldOffsets(int table, int position, int field) const;
    // The first ROM offset of the record: "byte N" of a record counts from it.
    qint64 recordStart(int table, int position) const;

    // "Enemies / 12 Drip Bat" and its parts.
    QString tableCaption(int table) const;
    QString recordTitle(int table, int position) const;  // "12 Drip Bat", "12"
    int recordIndex(int table, int position) const;

private:
    QByteArray rom_;
    std::vector<Table> tables_;
    std::vector<qint32> owner_;  // by ROM offset: table << 16 | position, bit 31 a gap byte; -1 none
    mutable std::map<std::tuple<int, int, int>, std::vector<qint64>> fields_;
};

// The header checksum's four bytes, when the image is large enough to hold them.
bool isChecksumByte(qint64 romOffset, qint64 romSize);

// An image file's bytes as they are, copier header included. Throws EditorError.
QByteArray readImageFile(const QString& path);
// The game data of an image file's bytes: without the copier header.
QByteArray withoutCopierHeader(const QByteArray& fileBytes);
// The game data of an image file: its bytes without the copier header. Throws EditorError.
QByteArray readRomBytes(const QString& path);

} // namespace vantor
