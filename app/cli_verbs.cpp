#include "app/cli_verbs.h"

#include "core/preferences.h"
#include "core/rom_file.h"

namespace vantor {

RomSession openCliImage(const QString& path)
{
    RomSession session{path, 0, preferences::writePolicy()};
    ReadInternalName(session);
    return session;
}

CliVerbs allCliVerbs()
{
    CliVerbs verbs;
    registerFoundationVerbs(verbs);
    registerHistoryVerbs(verbs);
    registerPatchVerbs(verbs);
    registerFindVerbs(verbs);
    registerProjectVerbs(verbs);
    return verbs;
}

} // namespace vantor
