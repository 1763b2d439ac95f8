/*
 * Opens shared libraries at run time, finds their symbols and runs a table's opener once. Load
 * leaves the outcome in m_ready and m_failure for later callers; LoadOrExit prints a failure and
 * ends the process.
 */
#include "platform/win32/LateLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/VirtualMemory.h"

namespace win32
{
void* OpenLateLibrary(const char* soname, bool global, std::string& why)
{
    void* library = dlopen(soname, RTLD_LAZY | (global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!library)
    {
        const char* error = dlerror();
        why = std::string(soname) + " cannot be opened: " + (error ? error : "not found");
    }
    else
        MapInLibraryCode(library);
    return library;
}

void* FindLateEntryPoint(void* library, const char* soname, const char* name, std::string& why)
{
    void* entry = dlsym(library, name);
    if (!entry)
        why = std::string(soname) + " lacks " + name;
    return entry;
}

bool LateTable::Load(std::string& why)
{
    // A failed opening also uses up the flag: later calls return its stored reason without trying
    // again.
    std::call_once(m_once,
                   [this]
                   {
                       // The release pairs with the acquire in Ready, so a thread that sees true
                       // also sees the filled entries.
                       if (m_open(m_failure))
                           m_ready.store(true, std::memory_order_release);
                   });
    if (!Ready())
        why = m_failure;
    return Ready();
}

void LateTable::LoadOrExit()
{
    std::string why;
    if (!Load(why))
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(127);
    }
}
} // namespace win32
