#pragma once
// Libraries the layers open at their first use rather than at start (SDL, OpenGL, EGL, libsquish,
// libjpeg): most runs need none of them, and the loader would map them and bind their
// symbols before the program's first line. Each user keeps its own table of entry points and
// opens its library once; a library is never closed, since what it made may outlive its user.
#include <string>
#include <type_traits>

namespace win32
{
// Opens soname (RTLD_NOW with the visibility given); null with the reason in why.
void* OpenLateLibrary(const char* soname, bool global, std::string& why);

// Finds one entry point of library; false with the reason in why when it is missing.
void* FindLateEntryPoint(void* library, const char* soname, const char* name, std::string& why);

template <class Function>
bool FindLateEntryPoint(void* library, const char* soname, Function& entry, const char* name,
                        std::string& why)
{
    static_assert(std::is_pointer_v<Function>);
    entry = reinterpret_cast<Function>(FindLateEntryPoint(library, soname, name, why));
    return entry != nullptr;
}
} // namespace win32
