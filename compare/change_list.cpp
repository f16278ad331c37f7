/*
 * Turns the entries of an image diff into one text line each, for history entries and for the
 * question asked before a patch. Both namedChanges overloads share textsOf and differ only in
 * which diff they run.
 */
#include "compare/change_list.h"

#include "compare/field_map.h"
#include "compare/image_diff.h"

namespace vantor {

namespace {

QStringList textsOf(const ImageDiff& diff)
{
    QStringList lines;
    for (const DiffEntry& entry : diff.entries)
        lines << entry.text();
    return lines;
}

} // namespace

QStringList namedChanges(const FieldMap& map, const std::vector<HistoryByte>& bytes)
{
    return textsOf(diffChanges(map, bytes));
}

QStringList namedChanges(const QByteArray& original, const QByteArray& changed)
{
    return textsOf(diffImages(original, changed));
}

QString patchQuestion(const QString& patchName, const QByteArray& original, const QByteArray& patched, int shown)
{
    QStringList lines = namedChanges(original, patched);
    if (lines.isEmpty())
        return QStringLiteral("%1 changes nothing in the open image. Apply it anyway?").arg(patchName);
    // With 45 lines and 30 shown, more is 15: the first 30 are kept and "... and 15 more" follows;
    // when shown covers every line nothing is cut.
    const qsizetype more = lines.size() - shown;
    if (more > 0) {
        lines = lines.mid(0, shown);
        lines << QStringLiteral("... and %1 more").arg(more);
    }
    return QStringLiteral("Apply %1 to the open image? It changes:\n").arg(patchName) + lines.join(QLatin1Char('\n'));
}

} // namespace vantor
