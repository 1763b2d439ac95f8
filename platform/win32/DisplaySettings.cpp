/*
 * Checks a requested display mode against those of display 0 and hands the first match to the main
 * window as its full-screen mode. Flags are validated before the window layer is started, and the
 * layer must run before SDL is asked about displays. Without a main window a matching mode still
 * counts as success, but nothing is stored.
 */
#include "platform/win32/DisplaySettings.h"

#include "platform/win32/SdlLibrary.h"
#include "platform/win32/Window32.h"

namespace win32
{
namespace
{
SDL_Window* MainSdlWindow()
{
    HWND main = GetMainWindow();
    return main ? static_cast<SDL_Window*>(GetNativeWindow(main)) : nullptr;
}
} // namespace

std::int32_t ChangeDisplaySettings(const DEVMODE* mode, std::uint32_t flags)
{
    if (flags & ~(CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN))
        return DISP_CHANGE_BADFLAGS;
    if ((flags & CDS_UPDATEREGISTRY) && (flags & CDS_FULLSCREEN))
        return DISP_CHANGE_BADFLAGS;
    if (!StartWindowLayer())
        return DISP_CHANGE_FAILED;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return DISP_CHANGE_FAILED;
    if (!mode)
    {
        // A null mode makes SDL go back to the window's size with the desktop's format and refresh
        // rate.
        if (SDL_Window* window = MainSdlWindow())
            SDL_SetWindowDisplayMode(window, nullptr);
        return DISP_CHANGE_SUCCESSFUL;
    }

    const int width = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : desktop.w;
    const int height = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : desktop.h;
    // Unlike the sizes, a missing depth or rate becomes 0, which the loop below takes as no
    // requirement.
    const int bits = (mode->dmFields & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : 0;
    const int rate = (mode->dmFields & DM_DISPLAYFREQUENCY) ? static_cast<int>(mode->dmDisplayFrequency) : 0;
    if (width <= 0 || height <= 0)
        return DISP_CHANGE_BADPARAM;

    // The desktop's own mode is always among the display's modes, listed or not.
    const int count = SDL_GetNumDisplayModes(0);
    // Index -1 stands for the desktop mode, so it is tried before the listed ones.
    for (int i = -1; i < count; ++i)
    {
        SDL_DisplayMode candidate = desktop;
        if (i >= 0 && SDL_GetDisplayMode(0, i, &candidate) != 0)
            continue;
        if (candidate.w != width || candidate.h != height)
            continue;
        // SDL reports 24 bits for formats that keep 8-bit colours in 32-bit pixels without alpha,
        // so a request for 32 accepts those as well.
        if (bits != 0 && static_cast<int>(SDL_BITSPERPIXEL(candidate.format)) != bits &&
            !(bits == 32 && SDL_BITSPERPIXEL(candidate.format) == 24))
            continue;
        // A candidate rate of 0 means SDL does not know it, so it is not held against the mode.
        if (rate != 0 && candidate.refresh_rate != 0 && candidate.refresh_rate != rate)
            continue;
        // A test stops here, before the window's mode is touched.
        if (flags & CDS_TEST)
            return DISP_CHANGE_SUCCESSFUL;
        if (SDL_Window* window = MainSdlWindow(); window && SDL_SetWindowDisplayMode(window, &candidate) != 0)
            return DISP_CHANGE_FAILED;
        return DISP_CHANGE_SUCCESSFUL;
    }
    return DISP_CHANGE_BADMODE;
}
} // namespace win32
