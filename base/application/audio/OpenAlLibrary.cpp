#include "base/application/audio/OpenAlLibrary.h"

#include <alsa/error.h>
#include <dlfcn.h>

namespace openal
{
namespace
{
constexpr const char* kOpenAlName = "libopenal.so.1";

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

bool OpenLibrary(std::string& why)
{
    // Global, and looked up as the loader binds a linked library's entry points, so that a
    // program that links OpenAL itself reaches the same library.
    if (!win32::OpenLateLibrary(kOpenAlName, true, why))
        return false;
    OpenAlEntryPoints table;
#define SKYROUTE_AL_ENTRY_FIND(name)                                                                         \
    if (!win32::FindLateEntryPoint(RTLD_DEFAULT, kOpenAlName, table.name##_, #name, why))                    \
        return false;
    SKYROUTE_AL_ENTRY_POINTS(SKYROUTE_AL_ENTRY_FIND)
#undef SKYROUTE_AL_ENTRY_FIND
    // Without a sound card the ALSA library that OpenAL reaches writes a score of lines to
    // standard error; the device's one record in the error log says enough. Before OpenAL's
    // first call, so that none of them gets out.
    using SetHandler = int (*)(snd_lib_error_handler_t);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaMessage);
    g_openAl.entries = table;
    return true;
}
} // namespace

constinit win32::LateEntries<OpenAlEntryPoints> g_openAl{&OpenLibrary};
} // namespace openal
