#pragma once
// SDL, opened by the program rather than by the loader: its library and the forty-odd
// libraries it pulls in (X11, Wayland, PulseAudio and theirs) take the loader over ten
// milliseconds, which the game spends on a thread of its own beside its first start-up steps
// (BeginLoadingSdl). Every SDL call of the layers goes through the table below, whose first
// use waits for that thread, or opens the library itself where none was started. A new entry
// point goes into the list: the library is not linked, so one missing from it fails the link.
// Include this header in place of SDL.h, and before any header that calls SDL.
#include <SDL.h>

#include <string>

#include "platform/win32/LateLibrary.h"

// clang-format off
#define SKYROUTE_SDL_ENTRY_POINTS(X) \
    X(CaptureMouse) X(CreateColorCursor) X(CreateRGBSurfaceWithFormatFrom) X(CreateWindow) X(DestroyWindow) \
    X(FreeCursor) X(FreeSurface) X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetCurrentContext) \
    X(GL_GetDrawableSize) X(GL_MakeCurrent) X(GL_SetAttribute) X(GL_SetSwapInterval) X(GL_SwapWindow) \
    X(GameControllerClose) X(GameControllerGetAttached) X(GameControllerGetAxis) X(GameControllerGetButton) \
    X(GameControllerNameForIndex) X(GameControllerOpen) X(GameControllerUpdate) X(GetCurrentVideoDriver) \
    X(GetCursor) X(GetDefaultCursor) X(GetDesktopDisplayMode) X(GetDisplayMode) X(GetError) \
    X(GetGlobalMouseState) X(GetNumDisplayModes) X(GetScancodeName) X(GetTicks) X(GetWindowBordersSize) \
    X(GetWindowDisplayIndex) X(GetWindowFlags) X(GetWindowID) X(GetWindowPosition) X(GetWindowSize) \
    X(GetWindowSurface) X(HideWindow) X(InitSubSystem) X(IsGameController) X(JoystickGetDeviceGUID) \
    X(JoystickGetDeviceInstanceID) X(JoystickUpdate) X(MinimizeWindow) X(NumJoysticks) X(PollEvent) \
    X(QuitSubSystem) X(ResetHint) X(RestoreWindow) X(SetCursor) X(SetHint) X(SetHintWithPriority) \
    X(SetWindowDisplayMode) X(SetWindowIcon) X(SetWindowMouseGrab) X(SetWindowMouseRect) \
    X(SetWindowPosition) X(SetWindowSize) X(SetWindowTitle) X(ShowCursor) X(ShowMessageBox) X(ShowWindow) \
    X(StartTextInput) X(UpdateWindowSurface) X(UpperBlit) X(WasInit)
// clang-format on

namespace win32
{
struct SdlEntryPoints
{
#define SKYROUTE_SDL_ENTRY_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    SKYROUTE_SDL_ENTRY_POINTS(SKYROUTE_SDL_ENTRY_MEMBER)
#undef SKYROUTE_SDL_ENTRY_MEMBER
};

// Starts opening SDL on a thread of its own; later calls do nothing.
void BeginLoadingSdl();

// True once SDL's entry points are found; false with the reason in why where its library or
// one of them is missing. Waits for the loading thread where one runs.
bool LoadSdl(std::string& why);

namespace detail
{
extern LateTable g_sdlTable;
extern SdlEntryPoints g_sdlEntryPoints;
} // namespace detail

inline const SdlEntryPoints& Sdl()
{
    detail::g_sdlTable.Ensure();
    return detail::g_sdlEntryPoints;
}
} // namespace win32

#define SDL_CaptureMouse win32::Sdl().CaptureMouse
#define SDL_CreateColorCursor win32::Sdl().CreateColorCursor
#define SDL_CreateRGBSurfaceWithFormatFrom win32::Sdl().CreateRGBSurfaceWithFormatFrom
#define SDL_CreateWindow win32::Sdl().CreateWindow
#define SDL_DestroyWindow win32::Sdl().DestroyWindow
#define SDL_FreeCursor win32::Sdl().FreeCursor
#define SDL_FreeSurface win32::Sdl().FreeSurface
#define SDL_GL_CreateContext win32::Sdl().GL_CreateContext
#define SDL_GL_DeleteContext win32::Sdl().GL_DeleteContext
#define SDL_GL_GetCurrentContext win32::Sdl().GL_GetCurrentContext
#define SDL_GL_GetDrawableSize win32::Sdl().GL_GetDrawableSize
#define SDL_GL_MakeCurrent win32::Sdl().GL_MakeCurrent
#define SDL_GL_SetAttribute win32::Sdl().GL_SetAttribute
#define SDL_GL_SetSwapInterval win32::Sdl().GL_SetSwapInterval
#define SDL_GL_SwapWindow win32::Sdl().GL_SwapWindow
#define SDL_GameControllerClose win32::Sdl().GameControllerClose
#define SDL_GameControllerGetAttached win32::Sdl().GameControllerGetAttached
#define SDL_GameControllerGetAxis win32::Sdl().GameControllerGetAxis
#define SDL_GameControllerGetButton win32::Sdl().GameControllerGetButton
#define SDL_GameControllerNameForIndex win32::Sdl().GameControllerNameForIndex
#define SDL_GameControllerOpen win32::Sdl().GameControllerOpen
#define SDL_GameControllerUpdate win32::Sdl().GameControllerUpdate
#define SDL_GetCurrentVideoDriver win32::Sdl().GetCurrentVideoDriver
#define SDL_GetCursor win32::Sdl().GetCursor
#define SDL_GetDefaultCursor win32::Sdl().GetDefaultCursor
#define SDL_GetDesktopDisplayMode win32::Sdl().GetDesktopDisplayMode
#define SDL_GetDisplayMode win32::Sdl().GetDisplayMode
#define SDL_GetError win32::Sdl().GetError
#define SDL_GetGlobalMouseState win32::Sdl().GetGlobalMouseState
#define SDL_GetNumDisplayModes win32::Sdl().GetNumDisplayModes
#define SDL_GetScancodeName win32::Sdl().GetScancodeName
#define SDL_GetTicks win32::Sdl().GetTicks
#define SDL_GetWindowBordersSize win32::Sdl().GetWindowBordersSize
#define SDL_GetWindowDisplayIndex win32::Sdl().GetWindowDisplayIndex
#define SDL_GetWindowFlags win32::Sdl().GetWindowFlags
#define SDL_GetWindowID win32::Sdl().GetWindowID
#define SDL_GetWindowPosition win32::Sdl().GetWindowPosition
#define SDL_GetWindowSize win32::Sdl().GetWindowSize
#define SDL_GetWindowSurface win32::Sdl().GetWindowSurface
#define SDL_HideWindow win32::Sdl().HideWindow
#define SDL_InitSubSystem win32::Sdl().InitSubSystem
#define SDL_IsGameController win32::Sdl().IsGameController
#define SDL_JoystickGetDeviceGUID win32::Sdl().JoystickGetDeviceGUID
#define SDL_JoystickGetDeviceInstanceID win32::Sdl().JoystickGetDeviceInstanceID
#define SDL_JoystickUpdate win32::Sdl().JoystickUpdate
#define SDL_MinimizeWindow win32::Sdl().MinimizeWindow
#define SDL_NumJoysticks win32::Sdl().NumJoysticks
#define SDL_PollEvent win32::Sdl().PollEvent
#define SDL_QuitSubSystem win32::Sdl().QuitSubSystem
#define SDL_ResetHint win32::Sdl().ResetHint
#define SDL_RestoreWindow win32::Sdl().RestoreWindow
#define SDL_SetCursor win32::Sdl().SetCursor
#define SDL_SetHint win32::Sdl().SetHint
#define SDL_SetHintWithPriority win32::Sdl().SetHintWithPriority
#define SDL_SetWindowDisplayMode win32::Sdl().SetWindowDisplayMode
#define SDL_SetWindowIcon win32::Sdl().SetWindowIcon
#define SDL_SetWindowMouseGrab win32::Sdl().SetWindowMouseGrab
#define SDL_SetWindowMouseRect win32::Sdl().SetWindowMouseRect
#define SDL_SetWindowPosition win32::Sdl().SetWindowPosition
#define SDL_SetWindowSize win32::Sdl().SetWindowSize
#define SDL_SetWindowTitle win32::Sdl().SetWindowTitle
#define SDL_ShowCursor win32::Sdl().ShowCursor
#define SDL_ShowMessageBox win32::Sdl().ShowMessageBox
#define SDL_ShowWindow win32::Sdl().ShowWindow
#define SDL_StartTextInput win32::Sdl().StartTextInput
#define SDL_UpdateWindowSurface win32::Sdl().UpdateWindowSurface
#define SDL_UpperBlit win32::Sdl().UpperBlit
#define SDL_WasInit win32::Sdl().WasInit
