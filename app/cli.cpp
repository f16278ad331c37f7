/*
 * Runs the command-line tool. runCli drops the program name and answers help and version itself.
 * Any other first word must name a verb from allCliVerbs; the rest of the arguments go to runVerb.
 * runVerb builds a fresh QCommandLineParser from that verb's options plus -h/--help and checks the
 * number of positional arguments against minArgs and maxArgs. It then calls the verb, turning an
 * EditorError into a message and exit code 1. Usage mistakes at either level exit with 2.
 */
#include "app/cli.h"

#include "app/cli_verbs.h"
#include "core/editor_error.h"

#include <QCommandLineParser>

namespace vantor {

namespace {

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(VANTOR_VERSION_MAJOR).arg(VANTOR_VERSION_MINOR).arg(VANTOR_VERSION_PATCH);
}

QString overview(const CliVerbs& verbs)
{
    QString text = QStringLiteral("Usage: vantor-cli VERB [ARGUMENTS]\n"
                                  "The Vantor Editor's command-line tool.\n\n"
                                  "Verbs:\n");
    // The widest "name synopsis" pair sets the column width, so every summary starts in the same
    // column. For example, "info ROM" (8 characters) next to "dump REPORT ROM OUT" (19) gives
    // width 19, and "info ROM" is padded with 11 spaces.
    int width = 0;
    for (const CliVerb& verb : verbs)
        width = std::max(width, int((verb.name + QLatin1Char(' ') + verb.synopsis).size()));
    for (const CliVerb& verb : verbs)
        text += QStringLiteral("  %1  %2\n").arg((verb.name + QLatin1Char(' ') + verb.synopsis).leftJustified(width), verb.summary);
    text += QStringLiteral("\n`vantor-cli VERB --help` says more about one verb.\n"
                           "Options:\n  -h, --help     this text\n  -v, --version  the program's version\n");
    return text;
}

QString verbHelp(const CliVerb& verb, const QCommandLineParser& parser)
{
    // Summaries stay lower-case for the overview list. Here the first letter is raised and a full
    // stop is added, so the per-verb help reads as a sentence.
    QString summary = verb.summary;
    if (!summary.isEmpty())
        summary[0] = summary[0].toUpper();
    QString text = QStringLiteral("Usage: vantor-cli %1 %2\n%3.\n").arg(verb.name, verb.synopsis, summary);
    if (!verb.details.isEmpty())
        text += QLatin1Char('\n') + verb.details + QLatin1Char('\n');
    // This reuses the parser's own option listing: only the text after the first "Options:\n" is
    // kept, which drops Qt's generated usage line. section gives an empty string when the marker
    // is absent.
    const QString options = parser.helpText().section(QStringLiteral("Options:\n"), 1);
    if (!options.isEmpty())
        text += QStringLiteral("\nOptions:\n") + options;
    return text;
}

int runVerb(const CliVerb& verb, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // With ParseAsLongOptions, "-format" or "-help" is read as one long option rather than as a
    // bundle of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(verb.options);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This text."));
    parser.addOption(help);
    // QCommandLineParser takes the first element as the program name, so one is put in front of
    // the verb's arguments.
    if (!parser.parse(QStringList{QStringLiteral("vantor-cli")} + arguments)) {
        err << "vantor-cli " << verb.name << ": " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(help)) {
        out << verbHelp(verb, parser);
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    // A negative maxArgs means no upper bound. For example, find registers 2 and -1, so a ROM plus
    // any number of words passes.
    if (args.size() < verb.minArgs || (verb.maxArgs >= 0 && args.size() > verb.maxArgs)) {
        err << "usage: vantor-cli " << verb.name << ' ' << verb.synopsis << '\n';
        return 2;
    }
    // An EditorError escaping the verb becomes exit 1. Verbs that give 1 another meaning catch the
    // error themselves, as diff and merge do.
    try {
        return verb.run(CliCall{args, parser, out, err});
    } catch (const EditorError& error) {
        err << error.message() << '\n';
        return 1;
    }
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const CliVerbs verbs = allCliVerbs();
    // arguments[0] is the program name, as QCoreApplication::arguments() supplies it.
    const QStringList rest = arguments.mid(1);
    if (rest.isEmpty()) {
        err << "no verb given; try --help\n";
        return 2;
    }
    const QString first = rest.constFirst();
    // Global flags are recognised only as the first word. "vantor-cli diff --help" reaches the
    // diff verb's own parser instead.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        out << overview(verbs);
        return 0;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        out << "vantor-cli " << versionText() << '\n';
        return 0;
    }
    // Verbs are tried in registration order, and names must match exactly, case included.
    for (const CliVerb& verb : verbs) {
        if (verb.name == first)
            return runVerb(verb, rest.mid(1), out, err);
    }
    err << "unknown verb '" << first << "'; try --help\n";
    return 2;
}

} // namespace vantor
