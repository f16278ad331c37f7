#pragma once

#include <QStringList>

namespace vantor {

// The images opened last, newest first, kept in the settings between runs.
class RecentFiles {
public:
    static constexpr int maximum = 8;

    static QStringList list();
    // Puts `path` first (once), keeping at most `maximum`.
    static void add(const QString& path);
    static void remove(const QString& path);
};

} // namespace vantor
