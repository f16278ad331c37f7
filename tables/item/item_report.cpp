/*
 * Writes the item report as plain lines. Three sections, for weapons 0..127, equipment 128..223
 * and usable items 224..255, each open with a ruled header followed by one name block per item.
 */
#include "tables/item/item_report.h"

#include "catalogue/name_table.h"

namespace vantor {

namespace {

// Adds four lines: a ruler, the title after `indent` spaces, a ruler, and a blank line.
void addHeader(QStringList& lines, int indent, const QString& title)
{
    const QString ruler(80, QLatin1Char('-'));
    lines << ruler << QString(indent, QLatin1Char(' ')) + title << ruler << QString();
}

void addNames(QStringList& lines, int first, int last)
{
    const QString ruler(15, QLatin1Char('-'));
    const NameTable& names = NameTables::instance().itemNames();
    for (int item = first; item <= last; ++item)
        lines << ruler << QStringLiteral("Name: ") + names[item] << ruler << QString();
}

} // namespace

// Three headers of 4 lines, 256 items of 4 lines each and two blank separators give 12 + 1024 + 2
// = 1038 lines, the size reserved here.
QStringList itemReportLines()
{
    QStringList lines;
    lines.reserve(1038);
    addHeader(lines, 36, QStringLiteral("WEAPONS"));
    addNames(lines, 0, 127);
    lines << QString();
    addHeader(lines, 35, QStringLiteral("EQUIPMENT"));
    addNames(lines, 128, 223);
    lines << QString();
    addHeader(lines, 37, QStringLiteral("ITEMS"));
    addNames(lines, 224, 255);
    return lines;
}

} // namespace vantor
