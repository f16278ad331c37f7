#pragma once

#include <QStringList>

namespace vantor {

// Every report, export or other file the program writes goes past this first. Throws
// EditorError naming `outPath` when it is one of `protectedPaths` or the edit history or lock
// kept beside one of them (made yet or not), under any name (a symbolic or hard link, another
// spelling of the same path), or when it exists and is not a regular
// file (a folder, a device node, a fifo): replacing either would destroy something the user
// did not mean to give up. Paths that do not exist yet pass.
void checkOutputPath(const QString& outPath, const QStringList& protectedPaths);

// Both paths lead to one existing file (links and other spellings resolved).
bool isSameFile(const QString& a, const QString& b);

} // namespace vantor
