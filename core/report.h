#pragma once

#include "core/editor_context.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantor {

// Single-byte text, CR LF after every line including the last.
QByteArray reportBytes(const QStringList& lines);

// Writes the whole report in one piece; a failure leaves any earlier file as it was.
// Refuses, before writing, a path that checkOutputPath refuses (the protected files are the
// images the report was read from).
void writeReportFile(const QString& path, const QStringList& lines, const QStringList& protectedPaths);

void showNotice(EditorContext& context, QWidget* parent, const QString& text);

// The report flow of every Dump: ask for the file (cancel: nothing happens and false is
// returned), build the lines, write them, confirm with "The text file has been generated".
// Building comes after the dialog because walking reports move the window's selection.
// A chosen file that is the open image, or not a regular file, is refused before building.
bool writeTextReport(EditorContext& context, QWidget* parent, const std::function<QStringList()>& buildLines);

// "AB" style upper-case hexadecimal without leading zeros, as every report and HEX box shows it.
inline QString upperHex(qint64 value)
{
    return QString::number(value, 16).toUpper();
}

// The same with leading zeros up to `digits`: "01FE".
inline QString paddedHex(qint64 value, int digits)
{
    return upperHex(value).rightJustified(digits, QLatin1Char('0'));
}

// "1 byte", "8 bytes": a count with its noun in the right number.
inline QString countOf(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A ROM or file offset as messages give it: "0x10A000".
inline QString offsetText(qint64 offset)
{
    return QStringLiteral("0x") + upperHex(offset);
}

} // namespace vantor
