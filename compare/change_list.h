#pragma once

#include "core/history_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantor {

class FieldMap;

// What a write changes, one line a field ("Enemies / 12 Drip Bat / HP: 100 → 200"), for the
// history's entries and for patches, read against the image `map` was built on.
QStringList namedChanges(const FieldMap& map, const std::vector<HistoryByte>& bytes);
// What turning `original` into `changed` does, one line a field.
QStringList namedChanges(const QByteArray& original, const QByteArray& changed);

// The question before a patch is written into the open image: its name and what it changes
// (at most `shown` lines, then how many more).
QString patchQuestion(const QString& patchName, const QByteArray& original, const QByteArray& patched, int shown = 30);

} // namespace vantor
