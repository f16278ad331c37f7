/*
 * Registers the "check" verb, which opens the image, runs the whole-image problem check, and
 * prints each problem as a text line or as one indented JSON array. The exit status separates
 * three outcomes for scripts. It is 0 when no problem is an error, 1 when any problem is, and 2
 * when --format is invalid or the image cannot be opened or checked.
 */
#include "app/cli_verbs.h"

#include "core/editor_error.h"
#include "core/rom_file.h"
#include "problems/problem_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace vantor {

namespace {

// Exit 0 without errors, 1 with, 2 when the check could not run: a script tells the three apart.
constexpr int noErrors = 0, someErrors = 1, failed = 2;

int check(const CliCall& call)
{
    // The option is declared with the default "text", so leaving out --format gives text output.
    const QString format = call.options.value(QStringLiteral("format"));
    if (format != QLatin1String("text") && format != QLatin1String("json")) {
        call.err << "vantor-cli check: --format is text or json, not '" << format << "'\n";
        return failed;
    }
    std::vector<Problem> problems;
    // EditorError from opening or checking is caught here and mapped to exit 2. Left to the
    // caller's handler it would give exit 1, which scripts would read as "errors found".
    try {
        problems = checkImage(openCliImage(call.args[0]));
    } catch (const EditorError& error) {
        call.err << error.message() << '\n';
        return failed;
    }
    // The JSON form is a single array of every problem's toJson, written indented; an empty
    // problem list prints an empty array.
    if (format == QLatin1String("json")) {
        QJsonArray list;
        for (const Problem& problem : problems)
            list.append(problem.toJson());
        call.out << QJsonDocument(list).toJson(QJsonDocument::Indented);
    } else {
        for (const Problem& problem : problems)
            call.out << problem.text() << '\n';
    }
    // Warnings alone leave anyError false, so an image whose only problem is a warning still exits
    // 0.
    const bool anyError = std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.isError(); });
    return anyError ? someErrors : noErrors;
}

} // namespace

void registerProblemVerbs(CliVerbs& verbs)
{
    // Exactly one positional argument, the ROM, is accepted (minimum and maximum both 1).
    verbs.push_back({QStringLiteral("check"), QStringLiteral("ROM"),
                     QStringLiteral("list what is wrong in the image as a whole, one line a problem"),
                     QStringLiteral("Checks the image as a whole: every number that names a record of another table "
                                    "names one that exists and fits (a weapon shop sells weapons, a head slot holds "
                                    "headgear), AI scripts end before the scan limit, current HP and MP are not above "
                                    "the maximum, the level table's experience does not fall (a warning), and the "
                                    "header checksum. One line a problem: severity, table, record, field and why.\n"
                                    "Exit status: 0 without errors (warnings allowed), 1 with errors, 2 when the image "
                                    "cannot be checked."),
                     {QCommandLineOption(QStringLiteral("format"), QStringLiteral("text (one line a problem) or json."),
                                         QStringLiteral("FORMAT"), QStringLiteral("text"))},
                     1, 1, check});
}

} // namespace vantor
