#pragma once

#include "core/image_bytes.h"
#include "core/rom_session.h"

#include <QStringList>

namespace vantor {

struct SpellRecord;

// The report block of one spell as the magic editor shows it; `formulaName` is the text
// of the formula selector.
QStringList magicReportEntry(int spell, const QString& spellName, const QString& formulaName,
                             const SpellRecord& record);

// All 256 blocks, read from the image: what the window's Dump writes for an unedited image.
QStringList magicReportLines(const ImageBytes& image);
// Reads the image once.
QStringList magicReportLines(const RomSession& session);

} // namespace vantor
