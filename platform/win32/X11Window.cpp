// The X window behind a window, for the dialog layer's windows, which GTK makes on the same
// display and keeps above the game's. Apart from the rest of the layer: the window-system
// header brings Xlib's macros (None, Bool, Window), which no other file of the layer should see.
#include "platform/win32/SdlLibrary.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/win32/Window32.h"

namespace win32
{
std::uint64_t GetX11Window(HWND hwnd)
{
    auto* window = static_cast<SDL_Window*>(GetNativeWindow(hwnd));
    if (!window)
        return 0;
    // Not in the layer's table: only a display with dialogs asks, and a missing entry point
    // must not stop the game's start.
    using WindowInfo = decltype(&::SDL_GetWindowWMInfo);
    static const WindowInfo info = []
    {
        std::string why;
        return reinterpret_cast<WindowInfo>(
            FindLateEntryPoint(RTLD_DEFAULT, "libSDL2-2.0.so.0", "SDL_GetWindowWMInfo", why));
    }();
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!info || !info(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    return static_cast<std::uint64_t>(wm.info.x11.window);
#else
    return 0;
#endif
}
} // namespace win32
