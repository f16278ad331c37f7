#include "core/output_path.h"

#include "core/editor_error.h"
#include "core/platform.h"

#include <QFileInfo>

namespace vantor {

void checkOutputPath(const QString& outPath, const QStringList& protectedPaths)
{
    if (outPath.isEmpty())
        throw EditorError(QStringLiteral("No output file was given."));
    const QFileInfo out(outPath);
    if (!out.exists())
        return;  // nothing there yet (a dangling link counts as nothing)
    for (const QString& path : protectedPaths) {
        if (!path.isEmpty() && platform::sameFile(outPath, path)) {
            throw EditorError(QStringLiteral("Refusing to write '%1': it is the same file as '%2', "
                                             "which must not be overwritten.")
                                  .arg(outPath, path));
        }
    }
    if (out.isDir())
        throw EditorError(QStringLiteral("Refusing to write '%1': it is a folder.").arg(outPath));
    if (!out.isFile())
        throw EditorError(QStringLiteral("Refusing to write '%1': it is not a regular file "
                                         "(a device or a pipe).")
                              .arg(outPath));
}

} // namespace vantor
