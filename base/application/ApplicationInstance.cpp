// Application: the start-up's checks: the single-instance test and the data files' test.
#include <cstdio>

#include "base/application/Application.h"
#include "base/application/SystemServices.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"

namespace
{
// A copy that is still shutting down (a restart, a start right after quitting) lets go of
// the lock within moments; it is asked for again this often, for this long.
constexpr uint32 kInstancePollMs = 100;
constexpr uint32 kInstanceWaitMs = 5000;
} // namespace

bool Application::CheckSingleInstance()
{
    // Before the definition is read: reading it moves the logs into the user's folder and
    // empties the log files there, which would wipe the running copy's logs.
    if (HasSpecialFlag(kFlagServer))
        return true;
    for (uint32 waited = 0;; waited += kInstancePollMs)
    {
        m_bSingleInstance = CreateSingleInstanceMutex();
        if (m_bSingleInstance)
            return true;
        if (waited >= kInstanceWaitMs)
            break;
        SleepFor(kInstancePollMs);
    }
    // Not a record: without the lock this copy has no log of its own, and the player must
    // learn why nothing opens.
    std::fprintf(stderr, "Another copy of %s is already running for this user folder.\n",
                 ToNarrow(GetModuleName()).c_str());
    return false;
}

bool Application::TestDataFiles()
{
    if (!m_pVersionDef || !TestDefinitionFiles(*m_pVersionDef))
        return false;
    for (const WString& ancestor : m_ancestors)
    {
        IniFile definition(false);
        const WString name = ancestor + u".def";
        if (!definition.Open(name, false, false, false) || !TestDefinitionFiles(definition))
        {
            m_sVersionDefName = name;
            return false;
        }
    }
    return true;
}
