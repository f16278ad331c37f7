/*
 * Provides the diff, describe and merge verbs. diff and merge run inside withTroubleExit, so
 * errors exit with 2 as in diff(1), while 0 and 1 report their normal results. describe lets an
 * EditorError reach runVerb, which exits with 1. merge reads OURS once with its copier header and
 * once without. It merges the header-less bytes and then either writes a new OUT with OURS' header
 * in front, or writes the changes into OURS through writeImage.
 */
#include "app/cli_verbs.h"

#include "compare/describe.h"
#include "compare/field_map.h"
#include "compare/field_merge.h"
#include "compare/image_diff.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/loaded_bytes.h"
#include "core/output_path.h"
#include "core/rom_file.h"

#include <QFile>
#include <QSaveFile>

namespace vantor {

namespace {

// diff(1)'s exit codes: 0 equal, 1 different, 2 trouble.
constexpr int troubleExit = 2;

// Errors map to 2 here instead of runVerb's 1, because 1 already means "the images differ" or
// "there were conflicts" for these verbs.
template <class Run>
int withTroubleExit(const CliCall& call, Run run)
{
    try {
        return run();
    } catch (const EditorError& error) {
        call.err << error.message() << '\n';
        return troubleExit;
    }
}

int diffVerb(const CliCall& call)
{
    return withTroubleExit(call, [&] {
        // An unset --format gives an empty value, which keeps Text. Any value other than text,
        // markdown or json is refused before either image is read.
        const QString format = call.options.value(QStringLiteral("format"));
        DiffFormat chosen = DiffFormat::Text;
        if (format == QLatin1String("markdown"))
            chosen = DiffFormat::Markdown;
        else if (format == QLatin1String("json"))
            chosen = DiffFormat::Json;
        else if (!format.isEmpty() && format != QLatin1String("text"))
            throw EditorError(QStringLiteral("--format is text, markdown or json, not '%1'").arg(format));
        // Both images are read through readRomBytes, so diff receives the bytes it compares by ROM
        // offset.
        const ImageDiff diff = diffImages(readRomBytes(call.args[0]), readRomBytes(call.args[1]));
        call.out << formatDiff(diff, chosen);
        return diff.isEqual() ? 0 : 1;
    });
}

int describeVerb(const CliCall& call)
{
    call.out << describeImage(readRomBytes(call.args[0]));
    return 0;
}

// OURS itself, through the one write path: one history entry, and nothing when the file changed
// since it was read.
void writeIntoOurs(const QString& path, const QByteArray& ours, const QByteArray& merged, QTextStream& out)
{
    const RomSession session = openCliImage(path);
    WriteRequest request;
    request.what = QStringLiteral("Merge");
    // request.seen collects the one-byte value OURS held at each offset that the merge changes.
    LoadedBytes seen;
    // Offsets count into the header-less bytes; they run over merged and index ours at the same
    // place.
    for (qint64 i = 0; i < merged.size(); ++i) {
        if (merged[i] != ours[i]) {
            request.batch.writeByte(i, quint8(merged[i]));
            seen.remember(i, ours.mid(i, 1));
        }
    }
    request.seen = seen;
    // When the merge took nothing from THEIRS, merged equals ours byte for byte. Nothing is
    // written then, so no empty history entry is made.
    if (request.batch.isEmpty()) {
        out << "Nothing from THEIRS to take: " << path << " was left as it was.\n";
        return;
    }
    out << writeSummary(writeImage(session, request), request.what) << '\n';
}

int mergeVerb(const CliCall& call)
{
    return withTroubleExit(call, [&] {
        // Exactly four positional arguments are present, because the verb is registered with 4 as
        // both minimum and maximum.
        const QString basePath = call.args[0], oursPath = call.args[1], theirsPath = call.args[2], outPath = call.args[3];
        const QString preferText = call.options.value(QStringLiteral("prefer"));
        MergePreference prefer = MergePreference::None;
        if (preferText == QLatin1String("ours"))
            prefer = MergePreference::Ours;
        else if (preferText == QLatin1String("theirs"))
            prefer = MergePreference::Theirs;
        else if (!preferText.isEmpty())
            throw EditorError(QStringLiteral("--prefer is ours or theirs, not '%1'").arg(preferText));

        // Writing into OURS is the git merge-driver case, where %A is both OURS and OUT. That path
        // skips the new-file checks below.
        const bool intoOurs = isSameFile(outPath, oursPath);
        if (!intoOurs) {
            // A new OUT must not collide with any of the three inputs, and an existing file is
            // refused rather than overwritten.
            checkOutputPath(outPath, {basePath, oursPath, theirsPath});
            if (QFile::exists(outPath))
                throw EditorError(QStringLiteral("'%1' exists; the merge is written to a new file or into OURS.").arg(outPath));
        }
        const QByteArray oursFile = readImageFile(oursPath);
        // oursFile keeps the whole file so its header can be copied to OUT; ours is what the merge
        // and the write compare against.
        const QByteArray ours = withoutCopierHeader(oursFile);
        const MergeResult result = mergeImages(readRomBytes(basePath), ours, readRomBytes(theirsPath), prefer);
        // hasConflicts decides whether anything is written. When --prefer settled the conflicts,
        // result.conflicts still holds them, and they are printed as settled below.
        if (result.hasConflicts()) {
            for (const MergeConflict& conflict : result.conflicts)
                call.out << "Conflict: " << conflict.text() << '\n';
            call.out << result.conflicts.size() << " conflict(s); nothing was written.\n";
            return 1;
        }
        for (const MergeConflict& conflict : result.conflicts)
            call.out << "Settled for " << preferText << ": " << conflict.text() << '\n';

        if (intoOurs) {
            writeIntoOurs(oursPath, ours, result.merged, call.out);
            return 0;
        }
        // QSaveFile writes to a temporary file and replaces OUT only on commit, so a failed write
        // leaves no partial OUT.
        QSaveFile file(outPath);
        if (!file.open(QIODevice::WriteOnly))
            throw EditorError(QStringLiteral("Cannot write %1: %2").arg(outPath, file.errorString()));
        // For example, a 1,049,088-byte OURS whose header-less part is 1,048,576 bytes gives its
        // first 512 bytes. Without a header, left(0) writes nothing.
        file.write(oursFile.left(oursFile.size() - ours.size()));  // OURS' copier header, if any
        file.write(result.merged);
        if (!file.commit())
            throw EditorError(QStringLiteral("Cannot write %1: %2").arg(outPath, file.errorString()));
        call.out << "Merged into " << outPath << ".\n";
        return 0;
    });
}

} // namespace

void registerCompareVerbs(CliVerbs& verbs)
{
    // Each entry gives, in order: name, synopsis, one-line summary, help details, options, minimum
    // and maximum positional count, and the function to run.
    verbs.push_back(
        {QStringLiteral("diff"), QStringLiteral("A B [--format text|markdown|json]"),
         QStringLiteral("every difference between two images, by table, record and field"),
         QStringLiteral("Images with and without a copier header compare by ROM offset; of images of different sizes "
                        "the common part is compared and the rest listed as a range. Every differing byte is listed "
                        "once: in a field, as a byte of a record in no field, as the header checksum, or in a range "
                        "outside every table. Exit status: 0 when the images are equal, 1 when they differ, 2 on an "
                        "error."),
         {QCommandLineOption(QStringLiteral("format"), QStringLiteral("text (the default), markdown or json."),
                             QStringLiteral("FORMAT"))},
         2, 2, diffVerb});
    verbs.push_back({QStringLiteral("describe"), QStringLiteral("ROM"),
                     QStringLiteral("every field of every table as text, one line a field"),
                     QStringLiteral("The same image always gives the same text, so git can show the changes of a "
                                    "committed image by name: put `*.smc diff=vantor` in .gitattributes and run "
                                    "`git config diff.vantor.textconv \"vantor-cli describe\"`."),
                     {}, 1, 1, describeVerb});
    verbs.push_back(
        {QStringLiteral("merge"), QStringLiteral("BASE OURS THEIRS OUT [--prefer ours|theirs]"),
         QStringLiteral("merge two changed copies of an image field by field"),
         QStringLiteral("A field changed on one side takes that side's value; changed on both to one value, that "
                        "value; changed on both to different values, it is a conflict. Bytes in no field follow the same "
                        "rule byte by byte. With a conflict nothing is written, every conflict is listed with its "
                        "three values and the exit status is 1; --prefer settles each conflict for one side and lists "
                        "it. OUT is a new file, or OURS itself, which is then written as one entry of its edit "
                        "history. As a git merge driver: `git config merge.vantor.driver \"vantor-cli merge %O %A %B "
                        "%A\"` and `*.smc merge=vantor` in .gitattributes. Errors exit with 2."),
         {QCommandLineOption(QStringLiteral("prefer"), QStringLiteral("Settle every conflict for ours or theirs."),
                             QStringLiteral("SIDE"))},
         4, 4, mergeVerb});
}

} // namespace vantor
