/*
 * Provides the find verb. It builds a cross-reference index of the image and searches records with
 * the words after ROM. Each match is printed with its uses indented below it. Index problems are
 * reported on err, but find always exits 0, also when nothing matches.
 */
#include "app/cli_verbs.h"

#include "core/rom_file.h"
#include "find/cross_reference_index.h"
#include "find/record_search.h"

namespace vantor {

namespace {

int find(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    // The words are joined with single spaces. For example, "find rom.smc fire sword" searches for
    // "fire sword"; spacing inside one quoted argument is kept as given.
    const QString text = call.args.mid(1).join(QLatin1Char(' '));
    const CrossReferenceIndex index = CrossReferenceIndex::build(session);
    // Records the index could not take in are named here but do not stop the search.
    for (const QString& problem : index.problems())
        call.err << "Left out: " << problem << '\n';
    for (const FindResult& result : findRecords(text, index)) {
        call.out << recordKindName(result.kind) << ' ' << result.index;
        if (!result.name.isEmpty())
            call.out << ' ' << result.name;
        call.out << '\n';
        // Uses are looked up by the result's kind and number, the same pair printed on the line
        // above.
        for (const RecordUse& use : index.usesOf(result.kind, result.index))
            call.out << "  " << use.text() << '\n';
    }
    return 0;
}

} // namespace

void registerFindVerbs(CliVerbs& verbs)
{
    verbs.push_back({QStringLiteral("find"), QStringLiteral("ROM TEXT..."),
                     QStringLiteral("find records by name or number and list where each is used"),
                     QStringLiteral("Searches monsters, items, spells, abilities, jobs, characters and shops by a part of "
                                    "their name in any case, and all of them and formations by number. Prints one line "
                                    "per record (kind, number, name), each use indented below it. Words after ROM are "
                                    "searched as one text."),
                     {}, 2, -1, find});
}

} // namespace vantor
