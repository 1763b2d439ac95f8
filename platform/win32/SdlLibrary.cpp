#include "platform/win32/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/win32/LateLibrary.h"
#include "platform/win32/Win32.h"

namespace win32
{
namespace detail
{
std::atomic<bool> g_sdlReady{false};
SdlEntryPoints g_sdlEntryPoints;
} // namespace detail

namespace
{
constexpr const char* kSdlName = "libSDL2-2.0.so.0";

std::once_flag g_sdlOpened;
std::once_flag g_sdlThreadStarted;
std::string g_sdlFailure;

void OpenSdl()
{
    // Global, and its entry points looked up as the loader binds a linked library's: a
    // library loaded in front of the program (LD_PRELOAD) still stands in front of SDL.
    if (!OpenLateLibrary(kSdlName, true, g_sdlFailure))
        return;
    SdlEntryPoints table;
#define SKYROUTE_SDL_ENTRY_FIND(name)                                                                        \
    if (!FindLateEntryPoint(RTLD_DEFAULT, kSdlName, table.name, "SDL_" #name, g_sdlFailure))                 \
        return;
    SKYROUTE_SDL_ENTRY_POINTS(SKYROUTE_SDL_ENTRY_FIND)
#undef SKYROUTE_SDL_ENTRY_FIND
    detail::g_sdlEntryPoints = table;
    detail::g_sdlReady.store(true, std::memory_order_release);
}
} // namespace

void BeginLoadingSdl()
{
    // Whoever needs SDL first waits on the same once flag, so the thread needs no join.
    const auto open = []
    {
        RunBehindOtherThreads();
        std::call_once(g_sdlOpened, OpenSdl);
    };
    std::call_once(g_sdlThreadStarted, [&open] { std::thread(open).detach(); });
}

bool LoadSdl(std::string& why)
{
    std::call_once(g_sdlOpened, OpenSdl);
    if (!detail::g_sdlReady.load(std::memory_order_acquire))
        why = g_sdlFailure;
    return detail::g_sdlReady.load(std::memory_order_acquire);
}

namespace detail
{
const SdlEntryPoints& WaitForSdl()
{
    std::string why;
    if (!LoadSdl(why))
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(127);
    }
    return g_sdlEntryPoints;
}
} // namespace detail
} // namespace win32
