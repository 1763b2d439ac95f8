#include "platform/win32/LateLibrary.h"

#include <dlfcn.h>

namespace win32
{
void* OpenLateLibrary(const char* soname, bool global, std::string& why)
{
    void* library = dlopen(soname, RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!library)
    {
        const char* error = dlerror();
        why = std::string(soname) + " cannot be opened: " + (error ? error : "not found");
    }
    return library;
}

void* FindLateEntryPoint(void* library, const char* soname, const char* name, std::string& why)
{
    void* entry = dlsym(library, name);
    if (!entry)
        why = std::string(soname) + " lacks " + name;
    return entry;
}
} // namespace win32
