#include "platform/win32/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/win32/HelperThreads.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"

namespace win32
{
namespace
{
constexpr const char* kSdlName = "libSDL2-2.0.so.0";

bool OpenSdl(std::string& why)
{
    // Global, and its entry points looked up as the loader binds a linked library's: a
    // library loaded in front of the program (LD_PRELOAD) still stands in front of SDL.
    if (!OpenLateLibrary(kSdlName, true, why))
        return false;
    SdlEntryPoints table;
#define SKYROUTE_SDL_ENTRY_FIND(name)                                                                        \
    if (!FindLateEntryPoint(RTLD_DEFAULT, kSdlName, table.name, "SDL_" #name, why))                          \
        return false;
    SKYROUTE_SDL_ENTRY_POINTS(SKYROUTE_SDL_ENTRY_FIND)
#undef SKYROUTE_SDL_ENTRY_FIND
    g_sdl.entries = table;
    return true;
}

std::atomic<bool> g_sdlLoadingBegun{false};
} // namespace

constinit LateEntries<SdlEntryPoints> g_sdl{&OpenSdl};

void BeginLoadingSdl(bool (*first)(std::string& why))
{
    // Whoever needs SDL first waits for the same opening; the task is never waited for.
    static std::once_flag begun;
    std::call_once(begun,
                   [first]
                   {
                       g_sdlLoadingBegun = true;
                       // Never destroyed: the program may end while the library loads.
                       static HelperTask* const loading = new HelperTask;
                       loading->Start(
                           [first]
                           {
                               std::string why;
                               if (first)
                                   first(why);
                               g_sdl.Load(why);
                           });
                   });
}

void WaitForWindowLibraryLoading()
{
    if (g_sdlLoadingBegun)
    {
        std::string why;
        g_sdl.Load(why);
    }
}
} // namespace win32
