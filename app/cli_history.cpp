/*
 * Provides the history, undo, redo, revert, recover and checksum verbs. listHistory reads the
 * history beside the image and stops only when the history as a whole cannot be read; unreadable
 * lines are just warned about. With -v, a FieldMap of the current image names each entry's changed
 * fields. undo, redo, revert and recover pass a request-building lambda to writeFromHistory, which
 * hands it to writeHistoryRequest. checksum compares the stored values with the computed one and,
 * with --fix, writes the correct checksum through applyBatch.
 */
#include "app/cli_verbs.h"

#include "compare/change_list.h"
#include "compare/field_map.h"

#include "core/checksum.h"
#include "core/editor_error.h"
#include "core/image_write.h"
#include "core/preferences.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "history/edit_history.h"
#include "core/image_bytes.h"

#include <memory>

namespace vantor {

namespace {

void reportProblems(const EditHistory& history, QTextStream& err)
{
    if (history.problemCount() > 0)
        err << "warning: " << history.problemCount() << " line(s) of the edit history cannot be read: "
            << history.problemsSummary() << '\n';
}

int listHistory(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    const EditHistory history = EditHistory::read(session);
    // An unreadable history is an error. Individual bad lines only produce the warning from
    // reportProblems.
    if (!history.unreadable().isEmpty())
        throw EditorError(history.unreadable());
    reportProblems(history, call.err);
    const QStringList lines = historyListing(history);
    std::unique_ptr<FieldMap> map;
    if (call.options.isSet(QStringLiteral("verbose")))
        map = std::make_unique<FieldMap>(ImageBytes::read(session).rom());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        call.out << lines[i] << '\n';
        if (map) {
            // Listing line i is paired with entries()[i], so the listing gives one line per entry,
            // in entry order.
            for (const QString& change : namedChanges(*map, history.entries()[size_t(i)].bytes))
                call.out << "    " << change << '\n';
        }
    }
    // The no-history message is printed after the listing, which is empty in that case.
    if (history.entries().empty())
        call.out << "No edit history.\n";
    return 0;
}

// A write the history builds under the image's lock, and what it did.
int writeFromHistory(const CliCall& call, const RomSession& session, const std::function<WriteRequest()>& makeRequest)
{
    QString what;
    const WriteResult result = writeHistoryRequest(session, makeRequest, &what);
    call.out << writeSummary(result, what) << '\n';
    return 0;
}

int undo(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    // The lambda captures session by reference and is called by writeHistoryRequest with that same
    // session in scope.
    return writeFromHistory(call, session, [&] { return undoRequest(session); });
}

int redo(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    return writeFromHistory(call, session, [&] { return redoRequest(session); });
}

int revert(const CliCall& call)
{
    bool ok = false;
    // Entry numbers start at 1. "0", "-3" and "abc" are refused before the image is opened.
    const int number = call.args[1].toInt(&ok);
    if (!ok || number <= 0)
        throw EditorError(QStringLiteral("'%1' is not an entry number.").arg(call.args[1]));
    const RomSession session = openCliImage(call.args[0]);
    return writeFromHistory(call, session, [&] { return revertRequest(session, number); });
}

int recover(const CliCall& call)
{
    const bool complete = call.options.isSet(QStringLiteral("complete"));
    const bool rollback = call.options.isSet(QStringLiteral("rollback"));
    // Exactly one of --complete and --rollback must be set: both, or neither, is an error.
    if (complete == rollback)
        throw EditorError(QStringLiteral("Say --complete or --rollback."));
    const RomSession session = openCliImage(call.args[0]);
    return writeFromHistory(call, session, [&] { return complete ? completeRequest(session) : rollBackRequest(session); });
}

int checksum(const CliCall& call)
{
    const RomSession session = openCliImage(call.args[0]);
    qint64 romSize = 0;
    const std::optional<ChecksumState> state = readChecksum(session, &romSize);
    // Without a state there is nothing to show. checksumText then words the reason, using the ROM
    // size that readChecksum reported.
    if (!state)
        throw EditorError(checksumText(state, romSize));
    call.out << "Stored: checksum " << paddedHex(state->storedChecksum, 4) << ", complement " << paddedHex(state->storedComplement, 4)
             << '\n'
             << "Computed: checksum " << paddedHex(state->computed, 4) << ", complement " << paddedHex(quint16(state->computed ^ 0xFFFF), 4)
             << '\n';
    if (call.options.isSet(QStringLiteral("fix"))) {
        // --fix on a correct checksum writes nothing and exits 0, so no history entry is made.
        if (state->isCorrect()) {
            call.out << "The checksum is already correct; nothing was written.\n";
            return 0;
        }
        const WriteResult result = applyBatch(session, checksumBatch(state->computed), QStringLiteral("Fix checksum"));
        call.out << writeSummary(result, QStringLiteral("Fix checksum")) << '\n';
        return 0;
    }
    call.out << (state->isCorrect() ? "The checksum is correct.\n" : "The checksum is wrong.\n");
    // Without --fix, a wrong checksum exits 1 so scripts can test for it; with --fix the verb
    // always exits 0.
    return state->isCorrect() ? 0 : 1;
}

// The note is built once with the editor's setting captions, so the help names the settings
// exactly as the editor shows them.
const QString historyNote = QStringLiteral(
    "The edit history lives beside the image as IMAGE.history (JSON Lines, one entry a write). Writes follow the "
    "editor's settings \"%1\" and \"%2\".")
                                .arg(preferences::keepHistoryCaption, preferences::keepChecksumCaption);

} // namespace

void registerHistoryVerbs(CliVerbs& verbs)
{
    // -v and --verbose here are this verb's own option. The global -v means version only as the
    // first word of the command line.
    verbs.push_back({QStringLiteral("history"), QStringLiteral("ROM [-v]"),
                     QStringLiteral("list the edit history: number, time, what, bytes changed, applied or not"),
                     historyNote
                         + QStringLiteral(" With -v each entry is followed by what it changed, one line a field, "
                                          "named as in the windows."),
                     {QCommandLineOption({QStringLiteral("v"), QStringLiteral("verbose")},
                                         QStringLiteral("Name every field each entry changed."))},
                     1, 1, listHistory});
    verbs.push_back({QStringLiteral("undo"), QStringLiteral("ROM"), QStringLiteral("undo the last write in the history"),
                     historyNote + QStringLiteral(" The undo is itself recorded, so it can be redone."), {}, 1, 1, undo});
    verbs.push_back({QStringLiteral("redo"), QStringLiteral("ROM"), QStringLiteral("redo the write undone last"),
                     historyNote, {}, 1, 1, redo});
    verbs.push_back({QStringLiteral("revert"), QStringLiteral("ROM N"),
                     QStringLiteral("put back what the image held before history entry N"),
                     historyNote + QStringLiteral(" The revert is itself recorded, so it can be undone."), {}, 2, 2, revert});
    verbs.push_back({QStringLiteral("recover"), QStringLiteral("ROM --complete|--rollback"),
                     QStringLiteral("finish or take back a write that stopped midway"),
                     historyNote,
                     {QCommandLineOption(QStringLiteral("complete"), QStringLiteral("Write the rest of the last entry.")),
                      QCommandLineOption(QStringLiteral("rollback"), QStringLiteral("Put the last entry's old bytes back."))},
                     1, 1, recover});
    verbs.push_back({QStringLiteral("checksum"), QStringLiteral("ROM [--fix]"),
                     QStringLiteral("show the header checksum; exit 1 when it is wrong"),
                     QStringLiteral("The checksum is the 16-bit sum of the image's bytes without a copier header, "
                                    "stored at 0xFFDE with its complement at 0xFFDC."),
                     {QCommandLineOption(QStringLiteral("fix"), QStringLiteral("Write the right checksum (recorded in the history)."))},
                     1, 1, checksum});
}

} // namespace vantor
