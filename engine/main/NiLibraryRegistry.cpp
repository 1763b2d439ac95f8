/*
 * Keeps start-up and shutdown hooks in one static table that registration fills and the two system
 * functions walk. Hooks have to be registered before NiSystemStartup to be sure of running. The
 * log table brackets it all: it is set up before the first hook and torn down after the last.
 */
#include "engine/main/NiLibraryRegistry.h"

#include "engine/main/NiLogTable.h"
#include "platform/win32/Win32.h"

namespace
{
struct Registry
{
    NiLibraryHook startups[NiLibraryRegistry::kMaxLibraries] = {};
    NiLibraryHook shutdowns[NiLibraryRegistry::kMaxLibraries] = {};
    std::uint32_t count = 0;
    NiLibraryHook coreStartup = nullptr;
    NiLibraryHook coreShutdown = nullptr;
};

// constinit gives the table its value before any dynamic initializer runs, so hooks registered
// from a static object's constructor are not wiped later.
constinit Registry g_registry;
} // namespace

bool NiLibraryRegistry::AddLibraryHooks(NiLibraryHook startup, NiLibraryHook shutdown)
{
    if (g_registry.count >= kMaxLibraries)
    {
        win32::OutputDebugStringA("Engine library registration refused: all 16 library slots are in use.\n");
        return false;
    }
    // Either hook may be null; the run loops skip it, but the pair still takes a slot.
    g_registry.startups[g_registry.count] = startup;
    g_registry.shutdowns[g_registry.count] = shutdown;
    ++g_registry.count;
    return true;
}

void NiLibraryRegistry::SetCoreHooks(NiLibraryHook startup, NiLibraryHook shutdown)
{
    g_registry.coreStartup = startup;
    g_registry.coreShutdown = shutdown;
}

std::uint32_t NiLibraryRegistry::GetLibraryCount()
{
    return g_registry.count;
}

void NiLibraryRegistry::RunStartups()
{
    if (g_registry.coreStartup)
        g_registry.coreStartup();
    for (std::uint32_t i = 0; i < g_registry.count; ++i)
        if (g_registry.startups[i])
            g_registry.startups[i]();
}

void NiLibraryRegistry::RunShutdowns()
{
    // Goes forward like the start-up, not in reverse, so the library registered first also shuts
    // down first.
    for (std::uint32_t i = 0; i < g_registry.count; ++i)
        if (g_registry.shutdowns[i])
            g_registry.shutdowns[i]();
    if (g_registry.coreShutdown)
        g_registry.coreShutdown();
}

void NiSystemStartup()
{
    NiLogTable::SetUp();
    NiLibraryRegistry::RunStartups();
}

void NiSystemShutdown()
{
    NiLibraryRegistry::RunShutdowns();
    NiLogTable::TearDown();
}
