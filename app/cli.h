#pragma once

#include <QStringList>
#include <QTextStream>

namespace vantor {

// The command-line tool as a function, so tests can run it in-process.
// Returns the exit code; messages go to `out` and `err`.
int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace vantor
