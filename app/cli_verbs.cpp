/*
 * Holds helpers shared by the verb files and gathers every verb. allCliVerbs calls each register
 * function in turn, so the verb list keeps that order.
 */
#include "app/cli_verbs.h"

#include "core/image_write.h"
#include "core/preferences.h"
#include "core/report.h"
#include "core/rom_file.h"

namespace vantor {

RomSession openCliImage(const QString& path)
{
    // The session starts with the path, 0 and the user's write policy; readInternalName then reads
    // from the file into it before any verb uses it.
    RomSession session{path, 0, preferences::writePolicy()};
    readInternalName(session);
    return session;
}

QString writeSummary(const WriteResult& result, const QString& what)
{
    QString line = QStringLiteral("%1: %2 changed").arg(what, countOf(changedByteCount(result.bytes), "byte", "bytes"));
    // An entry of 0 adds nothing, so the line then ends after the byte count.
    if (result.entry)
        line += QStringLiteral(", history entry %1").arg(result.entry);
    return line;
}

CliVerbs allCliVerbs()
{
    CliVerbs verbs;
    registerFoundationVerbs(verbs);
    registerHistoryVerbs(verbs);
    registerPatchVerbs(verbs);
    registerFindVerbs(verbs);
    registerProjectVerbs(verbs);
    registerGraphicsVerbs(verbs);
    registerProblemVerbs(verbs);
    registerCompareVerbs(verbs);
    return verbs;
}

} // namespace vantor
