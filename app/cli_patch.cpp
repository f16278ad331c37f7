/*
 * Registers the "patch" verb of vantor-cli and runs its three actions. show reads ORIGINAL,
 * applies PATCH to those bytes in memory, and prints the patch summary and then each named change
 * between the two images. create and apply pass their three paths to the patch-file functions and
 * print what was written to OUT. The verb table allows 3 or 4 arguments. show needs exactly three
 * and the other actions exactly four, and each path checks its own count. A wrong count returns
 * exit status 2, and an unknown action throws EditorError.
 */
#include "app/cli_verbs.h"

#include "compare/change_list.h"
#include "compare/field_map.h"
#include "core/editor_error.h"
#include "patch/patch_file.h"

namespace vantor {

namespace {

// What a patch would change in ORIGINAL, by name; nothing is written.
int showPatch(const CliCall& call)
{
    // show takes exactly the action word, PATCH and ORIGINAL; a fourth argument is refused with
    // exit status 2 rather than ignored.
    if (call.args.size() != 3) {
        call.err << "usage: vantor-cli patch show PATCH ORIGINAL\n";
        return 2;
    }
    const QByteArray original = readRomBytes(call.args[2]);
    PatchSummary summary;
    // The patch is applied to bytes in memory only, and the call fills summary. Comparing the
    // result with original then names every changed field, so nothing touches a file.
    const QByteArray patched = applyPatchToImage(call.args[1], original, summary);
    call.out << summary.text() << '\n';
    for (const QString& line : namedChanges(original, patched))
        call.out << line << '\n';
    return 0;
}

int patch(const CliCall& call)
{
    // The verb's minimum of three arguments means args[0], the action word, always exists here.
    const QString& action = call.args[0];
    if (action == QLatin1String("show"))
        return showPatch(call);
    // This count check runs before the action name is tested, so an unknown action with the wrong
    // count gets the usage line and exit 2 instead of the throw below.
    if (call.args.size() != 4) {
        call.err << "usage: vantor-cli patch create ORIGINAL MODIFIED OUT | apply PATCH INPUT OUT\n";
        return 2;
    }
    PatchSummary summary;
    if (action == QLatin1String("create"))
        summary = createPatchFile(call.args[1], call.args[2], call.args[3]);
    else if (action == QLatin1String("apply"))
        summary = applyPatchFile(call.args[1], call.args[2], call.args[3]);
    else
        throw EditorError(QStringLiteral("unknown patch action '%1' (use create, apply or show)").arg(action));
    // For both create and apply, args[3] is OUT, so one report line serves both.
    call.out << "Wrote " << call.args[3] << ": " << summary.text() << '\n';
    return 0;
}

} // namespace

void registerPatchVerbs(CliVerbs& verbs)
{
    // Minimum 3 and maximum 4 cover show (3) and create or apply (4); the exact count per action
    // is enforced in patch and showPatch.
    verbs.push_back(
        {QStringLiteral("patch"), QStringLiteral("create ORIGINAL MODIFIED OUT | apply PATCH INPUT OUT | show PATCH ORIGINAL"),
         QStringLiteral("create, apply or show an IPS or BPS patch"),
         QStringLiteral(
             "create  writes a patch that turns ORIGINAL into MODIFIED; OUT's extension, .ips or .bps,\n"
             "        chooses the format.\n"
             "apply   applies PATCH (IPS or BPS) to INPUT and writes the result to OUT; INPUT is only read.\n"
             "show    lists what PATCH changes in ORIGINAL, one line a field, by name; writes nothing.\n"
             "\n"
             "Copier headers: patches describe images without the 512-byte copier header, as patches\n"
             "for this console usually do. A file has a header when its size is 512 bytes over a\n"
             "multiple of 32 KiB (whatever its size leaves over 32 KiB is taken as the header).\n"
             "ORIGINAL and MODIFIED may each have one or not, a patch made from headered images\n"
             "applies to unheadered ones and the other way round, and applying to a headered INPUT\n"
             "keeps INPUT's header in OUT.\n"
             "\n"
             "OUT is written only after every check has passed, and must not be one of the inputs.\n"
             "A BPS patch checks the CRC32 of the image it is applied to and of the result; an IPS\n"
             "patch has no checksums and addresses at most 16 MiB."),
         {}, 3, 4, patch});
}

} // namespace vantor
