#include "core/output_path.h"

#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_lock.h"
#include "core/platform.h"

#include <QDir>
#include <QFileInfo>

namespace vantor {

namespace {

// Where a path that may not exist yet would be made: its folder resolved, links followed.
QString placeOf(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// Each file and the files kept beside it: an image's history and lock are as precious as the
// image (the history is the only way back to earlier bytes).
QStringList withCompanions(const QStringList& paths)
{
    QStringList all;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        all << path << historyPathFor(path) << lockPathFor(path);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && canonical != path)
            all << historyPathFor(canonical);
    }
    return all;
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    return platform::sameFile(a, b);
}

void checkOutputPath(const QString& outPath, const QStringList& protectedPaths)
{
    if (outPath.isEmpty())
        throw EditorError(QStringLiteral("No output file was given."));
    const QFileInfo out(outPath);
    const QString outPlace = placeOf(outPath);
    for (const QString& path : withCompanions(protectedPaths)) {
        // A history or lock not made yet is refused by name: writing there would make one.
        const bool same = out.exists() ? platform::sameFile(outPath, path) : !outPlace.isEmpty() && outPlace == placeOf(path);
        if (same) {
            throw EditorError(QStringLiteral("Refusing to write '%1': it is the same file as '%2', "
                                             "which must not be overwritten.")
                                  .arg(outPath, path));
        }
    }
    if (!out.exists())
        return;  // nothing there yet (a dangling link counts as nothing)
    if (out.isDir())
        throw EditorError(QStringLiteral("Refusing to write '%1': it is a folder.").arg(outPath));
    if (!out.isFile())
        throw EditorError(QStringLiteral("Refusing to write '%1': it is not a regular file "
                                         "(a device or a pipe).")
                              .arg(outPath));
}

} // namespace vantor
