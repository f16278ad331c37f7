/*
 * Starts the tool: runs runCli on the process arguments, writing to stdout and stderr, and returns
 * its exit code.
 */
#include "app/cli.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantor-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return vantor::runCli(QCoreApplication::arguments(), out, err);
}
