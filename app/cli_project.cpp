/*
 * Registers the export and import verbs, which move every table between an image and a directory
 * of JSON files. Export writes the files and prints its summary. Import first plans the change
 * from the directory against the opened image, printing notes to stderr and the plan's summary.
 * Unless --dry-run is set, it then applies the plan in one write and reports the bytes changed and
 * the history entry through writeSummary. Both verbs' help texts start with the shared
 * projectNote.
 */
#include "app/cli_verbs.h"

#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/preferences.h"
#include "core/rom_file.h"
#include "project/text_project.h"

namespace vantor {

namespace {

int exportVerb(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    call.out << exportProject(session, call.args[1]).text() << '\n';
    return 0;
}

int importVerb(const CliCall& call)
{
    // Import takes DIR first and ROM second, the reverse of export's ROM DIR order.
    const QString dir = call.args[0];
    const RomSession session = openCliImage(call.args[1]);
    const ImportPlan plan = planImport(session, dir);
    // Notes go to the error stream so the output stream carries only the summary lines.
    for (const QString& note : plan.notes)
        call.err << "note: " << note << '\n';
    // An empty plan returns before the summary and before the --dry-run test, so neither a write
    // nor a history entry happens for it.
    if (plan.isEmpty()) {
        call.out << "Nothing to change; nothing was written.\n";
        return 0;
    }
    call.out << plan.summary() << '\n';
    if (call.options.isSet(QStringLiteral("dry-run"))) {
        call.out << "Dry run: nothing was written.\n";
        return 0;
    }
    // The request's what labels the line, which reads "WHAT: N bytes changed", plus ", history
    // entry E" when the write made one.
    call.out << writeSummary(applyImport(session, plan), plan.request.what) << '\n';
    return 0;
}

// Shared opening of both verbs' details; each verb appends its own sentences to it.
const QString projectNote = QStringLiteral(
    "A project is one JSON file a table: party, levels, shops, jobs, weapons, armour, items, spells, enemies, ai, "
    "formations, groups, zones and palettes (.json), plus project.json. Records name themselves by \"index\" (and "
    "\"name\", which import ignores); fields carry the record's field names; flag bytes are lists of the captions "
    "the windows show (\"bit N\" where a caption does not tell the bits apart).");

} // namespace

void registerProjectVerbs(CliVerbs& verbs)
{
    verbs.push_back({QStringLiteral("export"), QStringLiteral("ROM DIR"),
                     QStringLiteral("write every table of the image as JSON files into DIR"),
                     projectNote + QStringLiteral(" DIR is made when missing; the same image always gives the same files."),
                     {}, 2, 2, exportVerb});
    verbs.push_back({QStringLiteral("import"), QStringLiteral("DIR ROM [--dry-run]"),
                     QStringLiteral("write the values of the JSON files in DIR into the image"),
                     projectNote
                         + QStringLiteral(" Every file present is checked first; one wrong value writes nothing. A field "
                                          "or record left out keeps the image's value. The changed bytes are written "
                                          "in one write, recorded as one entry of the edit history."),
                     {QCommandLineOption(QStringLiteral("dry-run"), QStringLiteral("Say what would change; write nothing."))},
                     2, 2, importVerb});
}

} // namespace vantor
