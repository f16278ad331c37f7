#pragma once

#include <QList>
#include <QStringList>

namespace vantor {

class ImageBytes;
struct LevelTable;
struct RomSession;

// One grid row read as numbers.
struct LevelReportRow {
    qint64 level = 0, baseHp = 0, baseMp = 0, experience = 0;
};

// Five lines a row, each value right-aligned in 8 characters; a longer number is printed
// whole rather than cut.
QStringList levelReportLines(const QList<LevelReportRow>& rows);

QList<LevelReportRow> levelReportRows(const LevelTable& table);

// The report of the tables as stored in the image.
QStringList levelReport(const ImageBytes& image);
// Reads the image once.
QStringList levelReport(const RomSession& session);

} // namespace vantor
