#pragma once

#include "app/cli.h"

#include <QStringList>
#include <QTextStream>

namespace vantor::test {

// One run of vantor-cli in this process: its exit code and what it printed.
struct CliRun {
    int code;
    QString out;
    QString err;
};

inline CliRun cli(QStringList arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    arguments.prepend(QStringLiteral("vantor-cli"));
    const int code = runCli(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

} // namespace vantor::test
