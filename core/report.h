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
void writeReportFile(const QString& path, const QStringList& lines);

void ShowNotice(EditorContext& context, QWidget* parent, const QString& text);

// The report flow of every Dump: ask for the file (cancel: nothing happens and false is
// returned), build the lines, write them, confirm with "The text file has been generated".
// Building comes after the dialog because walking reports move the window's selection.
bool WriteTextReport(EditorContext& context, QWidget* parent, const std::function<QStringList()>& buildLines);

// "AB" style upper-case hexadecimal without leading zeros, as every report and HEX box shows it.
inline QString upperHex(qint64 value)
{
    return QString::number(value, 16).toUpper();
}

} // namespace vantor
