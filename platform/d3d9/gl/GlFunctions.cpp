#include "platform/d3d9/gl/GlFunctions.h"

#include "platform/win32/LateLibrary.h"

GlEntryPoints g_glEntryPoints;

namespace
{
// Empty when every entry point was found.
std::string OpenGlFunctions()
{
    // Global, as a library linked at start would be.
    constexpr const char* kName = "libOpenGL.so.0";
    std::string why;
    void* library = win32::OpenLateLibrary(kName, true, why);
    if (!library)
        return why;
    GlEntryPoints table;
#define SKYROUTE_GL_ENTRY_FIND(name)                                                                         \
    if (!win32::FindLateEntryPoint(library, kName, table.name, "gl" #name, why))                             \
        return why;
    SKYROUTE_GL_ENTRY_POINTS(SKYROUTE_GL_ENTRY_FIND)
#undef SKYROUTE_GL_ENTRY_FIND
    g_glEntryPoints = table;
    return {};
}
} // namespace

bool LoadGlFunctions(std::string& why)
{
    // Made once, by whichever thread comes first.
    static const std::string failure = OpenGlFunctions();
    if (!failure.empty())
        why = failure;
    return failure.empty();
}
