#pragma once

#include "tables/enemy/enemy_record.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vantor {

struct RomSession;

// What cbSpecialty shows for a stored specialty name: its specialtyNames row, or for a
// number past the table "70 (no name)", so the number is seen and saved back unchanged.
QString specialtyEntryText(int value);

// The captions of the checked boxes of one or more flag bytes, read as one group of boxes:
// ", " after each but the group's very last box.
QString enemyFlagList(const std::vector<std::pair<quint8, const EnemyFlagCaptions*>>& bytes);

// The 46 lines of enemy n, as the editor shows it.
QStringList enemyReportBlock(const EnemyRecord& record, int n);
QStringList enemyReportLines(const std::vector<EnemyRecord>& records);
// The whole "enemies" report of an image.
QStringList enemyReport(const ImageBytes& image);
// Reads the image once.
QStringList enemyReport(const RomSession& session);

} // namespace vantor
