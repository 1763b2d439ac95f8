#include "platform/fonts/FontLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/win32/LateLibrary.h"

namespace win32
{
namespace detail
{
std::atomic<bool> g_fontLibrariesReady{false};
FontEntryPoints g_fontEntryPoints;
} // namespace detail

namespace
{
std::once_flag g_fontLibrariesOpened;
std::string g_fontLibrariesFailure;

void OpenFontLibraries()
{
    // Global, and looked up as the loader binds a linked library's entry points, so that a
    // program that links either itself reaches the same library. Fontconfig brings FreeType.
    for (const char* name : {"libfreetype.so.6", "libfontconfig.so.1"})
        if (!OpenLateLibrary(name, true, g_fontLibrariesFailure))
            return;
    FontEntryPoints table;
#define SKYROUTE_FONT_ENTRY_FIND(name)                                                                       \
    if (!FindLateEntryPoint(RTLD_DEFAULT, "FreeType or fontconfig", table.name##_, #name,                     \
                            g_fontLibrariesFailure))                                                         \
        return;
    SKYROUTE_FONT_ENTRY_POINTS(SKYROUTE_FONT_ENTRY_FIND)
#undef SKYROUTE_FONT_ENTRY_FIND
    detail::g_fontEntryPoints = table;
    detail::g_fontLibrariesReady.store(true, std::memory_order_release);
}
} // namespace

bool LoadFontLibraries(std::string& why)
{
    std::call_once(g_fontLibrariesOpened, OpenFontLibraries);
    const bool ready = detail::g_fontLibrariesReady.load(std::memory_order_acquire);
    if (!ready)
        why = g_fontLibrariesFailure;
    return ready;
}

namespace detail
{
const FontEntryPoints& WaitForFontLibraries()
{
    std::string why;
    if (!LoadFontLibraries(why))
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(127);
    }
    return g_fontEntryPoints;
}
} // namespace detail
} // namespace win32
