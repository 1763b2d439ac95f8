#include "base/application/audio/OpenAlLibrary.h"

#include <alsa/error.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/win32/LateLibrary.h"

namespace openal
{
namespace detail
{
std::atomic<bool> g_ready{false};
OpenAlEntryPoints g_entryPoints;
} // namespace detail

namespace
{
constexpr const char* kOpenAlName = "libopenal.so.1";

std::once_flag g_opened;
std::string g_failure;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void OpenLibrary()
{
    // Global, and looked up as the loader binds a linked library's entry points, so that a
    // program that links OpenAL itself reaches the same library.
    if (!win32::OpenLateLibrary(kOpenAlName, true, g_failure))
        return;
    OpenAlEntryPoints table;
#define SKYROUTE_AL_ENTRY_FIND(name)                                                                         \
    if (!win32::FindLateEntryPoint(RTLD_DEFAULT, kOpenAlName, table.name##_, #name, g_failure))             \
        return;
    SKYROUTE_AL_ENTRY_POINTS(SKYROUTE_AL_ENTRY_FIND)
#undef SKYROUTE_AL_ENTRY_FIND
    // Without a sound card the ALSA library that OpenAL reaches writes a score of lines to
    // standard error; the device's one record in the error log says enough. Before OpenAL's
    // first call, so that none of them gets out.
    using SetHandler = int (*)(snd_lib_error_handler_t);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaMessage);
    detail::g_entryPoints = table;
    detail::g_ready.store(true, std::memory_order_release);
}
} // namespace

bool Load(std::string& why)
{
    std::call_once(g_opened, OpenLibrary);
    const bool ready = detail::g_ready.load(std::memory_order_acquire);
    if (!ready)
        why = g_failure;
    return ready;
}

namespace detail
{
const OpenAlEntryPoints& WaitForLibrary()
{
    std::string why;
    if (!Load(why))
    {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::_Exit(127);
    }
    return g_entryPoints;
}
} // namespace detail
} // namespace openal
