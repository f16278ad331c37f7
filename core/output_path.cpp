#include "core/output_path.h"

#include "core/editor_error.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vantor {

namespace {

// The same file after resolving links: equal canonical paths, or (where the platform has
// them) the same device and inode, which also catches hard links and bind mounts.
bool sameFile(const QFileInfo& a, const QFileInfo& b)
{
    const QString canonicalA = a.canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == b.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    struct stat statA, statB;
    if (::stat(QFile::encodeName(a.filePath()).constData(), &statA) == 0
        && ::stat(QFile::encodeName(b.filePath()).constData(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
#endif
    return false;
}

} // namespace

bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo infoA(a), infoB(b);
    return infoA.exists() && infoB.exists() && sameFile(infoA, infoB);
}

void checkOutputPath(const QString& outPath, const QStringList& protectedPaths)
{
    if (outPath.isEmpty())
        throw EditorError(QStringLiteral("No output file was given."));
    const QFileInfo out(outPath);
    if (!out.exists())
        return;  // nothing there yet (a dangling link counts as nothing)
    for (const QString& path : protectedPaths) {
        if (!path.isEmpty() && sameFile(out, QFileInfo(path))) {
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
