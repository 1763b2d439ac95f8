/*
 * Opens the Vorbis decoder with dlopen and fills static function pointers that callers use like
 * the library's own functions. Load resolves the full set or undoes itself through Unload, so the
 * pointers may be called only after it has returned true and until the next Unload.
 */
#include "base/application/audio/VorbisLibrary.h"

#include <dlfcn.h>

#include "platform/win32/VirtualMemory.h"

namespace
{
constexpr const char* DefaultModule = "libvorbisfile.so.3";
const char* g_moduleName = DefaultModule;
void* g_module = nullptr;

template <class F> bool Resolve(F& out, const char* name)
{
    out = reinterpret_cast<F>(dlsym(g_module, name));
    return out != nullptr;
}
} // namespace

decltype(&::ov_clear) VorbisLibrary::ov_clear = nullptr;
decltype(&::ov_read) VorbisLibrary::ov_read = nullptr;
decltype(&::ov_pcm_total) VorbisLibrary::ov_pcm_total = nullptr;
decltype(&::ov_info) VorbisLibrary::ov_info = nullptr;
decltype(&::ov_comment) VorbisLibrary::ov_comment = nullptr;
decltype(&::ov_open_callbacks) VorbisLibrary::ov_open_callbacks = nullptr;
decltype(&::ov_time_seek_lap) VorbisLibrary::ov_time_seek_lap = nullptr;

bool VorbisLibrary::Load()
{
    if (g_module)
        return true;
    // RTLD_NOW makes an unresolved dependency fail here instead of in the middle of decoding;
    // RTLD_LOCAL keeps the module's symbols out of global look-up.
    g_module = dlopen(g_moduleName, RTLD_NOW | RTLD_LOCAL);
    if (!g_module)
        return false;
    win32::MapInLibraryCode(g_module);
    const bool complete = Resolve(ov_clear, "ov_clear") && Resolve(ov_read, "ov_read") &&
                          Resolve(ov_pcm_total, "ov_pcm_total") && Resolve(ov_info, "ov_info") &&
                          Resolve(ov_comment, "ov_comment") &&
                          Resolve(ov_open_callbacks, "ov_open_callbacks") &&
                          Resolve(ov_time_seek_lap, "ov_time_seek_lap");
    if (!complete)
    {
        // The chain stops at the first missing name, so Unload also clears the pointers found
        // before it.
        Unload();
        return false;
    }
    return true;
}

void VorbisLibrary::Unload()
{
    if (g_module)
        dlclose(g_module);
    g_module = nullptr;
    ov_clear = nullptr;
    ov_read = nullptr;
    ov_pcm_total = nullptr;
    ov_info = nullptr;
    ov_comment = nullptr;
    ov_open_callbacks = nullptr;
    ov_time_seek_lap = nullptr;
}

bool VorbisLibrary::IsLoaded()
{
    return g_module != nullptr;
}

void VorbisLibrary::SetModuleName(const char* name)
{
    // Keeps the pointer, not a copy, so the string must stay alive. An already loaded module is
    // unaffected until Unload and another Load.
    g_moduleName = name ? name : DefaultModule;
}
