#include "platform/fonts/FontLibraries.h"

#include <dlfcn.h>

namespace win32
{
namespace
{
bool OpenFontLibraries(std::string& why)
{
    // Global, and looked up as the loader binds a linked library's entry points, so that a
    // program that links either itself reaches the same library.
    for (const char* name : {"libfreetype.so.6", "libfontconfig.so.1"})
        if (!OpenLateLibrary(name, true, why))
            return false;
    FontEntryPoints table;
#define SKYROUTE_FONT_ENTRY_FIND(name)                                                                       \
    if (!FindLateEntryPoint(RTLD_DEFAULT, "FreeType or fontconfig", table.name##_, #name, why))              \
        return false;
    SKYROUTE_FONT_ENTRY_POINTS(SKYROUTE_FONT_ENTRY_FIND)
#undef SKYROUTE_FONT_ENTRY_FIND
    g_fontLibraries.entries = table;
    return true;
}
} // namespace

constinit LateEntries<FontEntryPoints> g_fontLibraries{&OpenFontLibraries};
} // namespace win32
