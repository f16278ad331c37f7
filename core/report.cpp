/*
 * Turns report lines into a single-byte CR LF file written through QSaveFile, so the target is
 * replaced only once every byte is in. writeTextReport wraps this in the file dialog, the path
 * check, the build and the closing notice, and every failure is thrown as EditorError.
 */
#include "core/report.h"

#include "core/editor_error.h"
#include "core/output_path.h"

#include <QSaveFile>

namespace vantor {

QByteArray reportBytes(const QStringList& lines)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

void writeReportFile(const QString& path, const QStringList& lines, const QStringList& protectedPaths)
{
    checkOutputPath(path, protectedPaths);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EditorError(QStringLiteral("Cannot create '%1': %2").arg(path, file.errorString()));
    const QByteArray bytes = reportBytes(lines);
    // A short write skips commit, so QSaveFile drops its temporary file instead of publishing part
    // of a report.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EditorError(QStringLiteral("Writing '%1' failed: %2").arg(path, file.errorString()));
}

void showNotice(EditorContext& context, QWidget* parent, const QString& text)
{
    context.dialogs.notice(parent, text);
}

bool writeTextReport(EditorContext& context, QWidget* parent, const std::function<QStringList()>& buildLines)
{
    const QString path = context.dialogs.saveFileName(parent, QStringLiteral("Save report"),
                                                      QStringLiteral("Text File (*.txt)"),
                                                      context.lastReportName, QStringLiteral("txt"));
    if (path.isEmpty())
        return false;
    const QStringList protectedPaths{context.session.romPath};
    checkOutputPath(path, protectedPaths);
    // Remembered only after the path passed its check, and before writing, so the next dialog
    // starts here even if the write then fails.
    context.lastReportName = path;
    writeReportFile(path, buildLines(), protectedPaths);
    showNotice(context, parent, QStringLiteral("The text file has been generated"));
    return true;
}

} // namespace vantor
