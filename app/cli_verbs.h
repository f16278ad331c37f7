#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

namespace vantor {

// What one verb's run is given: its positional arguments (after the verb), its parsed
// options, and the two streams. Errors are thrown as EditorError: one line on stderr, exit 1.
struct CliCall {
    QStringList args;
    const QCommandLineParser& options;
    QTextStream& out;
    QTextStream& err;
};

// One verb of vantor-cli: "vantor-cli VERB ARGS...", with its own --help.
struct CliVerb {
    QString name;                        // "dump"
    QString synopsis;                    // "REPORT ROM OUT"
    QString summary;                     // one line for the list of verbs
    QString details;                     // more text for `vantor-cli VERB --help`, may be empty
    QList<QCommandLineOption> options;   // besides --help
    int minArgs = 0;
    int maxArgs = 0;                     // -1: no upper bound
    std::function<int(const CliCall&)> run;
};

using CliVerbs = std::vector<CliVerb>;

// The image as the editor opens it: its header offset, and the user's history and checksum
// settings, so what a verb writes is recorded as the editor's saves are.
struct RomSession;
RomSession openCliImage(const QString& path);
// "Import mod: 8 byte(s) changed, history entry 3": what a verb's write did.
struct WriteResult;
QString writeSummary(const WriteResult& result, const QString& what);

// Each capability adds its verbs in a file of its own (cli_*.cpp).
void registerFoundationVerbs(CliVerbs& verbs);
void registerHistoryVerbs(CliVerbs& verbs);
void registerPatchVerbs(CliVerbs& verbs);
void registerFindVerbs(CliVerbs& verbs);
void registerProjectVerbs(CliVerbs& verbs);
void registerGraphicsVerbs(CliVerbs& verbs);
void registerProblemVerbs(CliVerbs& verbs);
void registerCompareVerbs(CliVerbs& verbs);

CliVerbs allCliVerbs();

} // namespace vantor
