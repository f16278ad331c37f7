#include "app/cli_verbs.h"

namespace vantor {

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
