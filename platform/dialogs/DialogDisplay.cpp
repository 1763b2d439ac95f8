// The display backend: the toolkit's module, mapped when a dialog first needs windows, and
// the environment it wants. It reaches the model only through the layer's own interface.
#include <cstdlib>
#include <string>

#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Win32.h"

#include <dlfcn.h>
#include <unistd.h>

namespace dialogs
{
bool HasDisplayBackend()
{
    LoadDisplayBackend();
    return GetBackend() != nullptr;
}

void PrepareDisplayEnvironment()
{
    // One display with SDL's window; no accessibility or settings bus under Xvfb.
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    setenv("GSETTINGS_BACKEND", "memory", 0);
}

void LoadDisplayBackend()
{
    // The toolkit and its libraries are mapped when a dialog first needs windows, never at
    // the game's start; once per run, whatever the outcome.
    static bool tried = false;
    if (tried || GetBackend())
        return;
    tried = true;
    const char* display = std::getenv("DISPLAY");
    const char* headless = std::getenv("SKYROUTE_HEADLESS");
    if (!display || !*display || (headless && *headless && std::string(headless) != "0"))
        return;
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return;
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.find_last_of('/') + 1) + "skyroute_dialogs_gtk.so";
    if (access(path.c_str(), R_OK) != 0)
        return; // programs without the module (the tests) stay headless
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!module)
    {
        const char* why = dlerror();
        win32::OutputDebugStringA(std::string("dialogs: ") + (why ? why : path) + "\n");
        return;
    }
    using Install = bool (*)();
    if (auto install = reinterpret_cast<Install>(dlsym(module, "SkyrouteInstallGtkBackend")))
        install();
}
} // namespace dialogs
