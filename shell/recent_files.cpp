/*
 * Keeps the recent images as one string list under a single settings key, read fresh on each call.
 * add makes the path absolute, moves it to the front and trims to maximum.
 */
#include "shell/recent_files.h"

#include "core/preferences.h"

#include <QFileInfo>

namespace vantor {

namespace {

const QString key = QStringLiteral("files/recent");

void store(const QStringList& files)
{
    preferences::store().setValue(key, files);
}

} // namespace

QStringList RecentFiles::list()
{
    return preferences::store().value(key).toStringList().mid(0, maximum);
}

void RecentFiles::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, maximum));
}

void RecentFiles::remove(const QString& path)
{
    QStringList files = list();
    // Matches the path exactly as given, without making it absolute first.
    files.removeAll(path);
    store(files);
}

} // namespace vantor
