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

// The table, filled by its first use or by the loading thread; its Load waits for that thread
// where one runs, and answers false with the reason where SDL or an entry point is missing.
extern LateEntries<SdlEntryPoints> g_sdl;
} // namespace win32

#define SDL_CaptureMouse win32::g_sdl.Get().CaptureMouse
#define SDL_CreateColorCursor win32::g_sdl.Get().CreateColorCursor
#define SDL_CreateRGBSurfaceWithFormatFrom win32::g_sdl.Get().CreateRGBSurfaceWithFormatFrom
#define SDL_CreateWindow win32::g_sdl.Get().CreateWindow
#define SDL_DestroyWindow win32::g_sdl.Get().DestroyWindow
#define SDL_FreeCursor win32::g_sdl.Get().FreeCursor
#define SDL_FreeSurface win32::g_sdl.Get().FreeSurface
#define SDL_GL_CreateContext win32::g_sdl.Get().GL_CreateContext
#define SDL_GL_DeleteContext win32::g_sdl.Get().GL_DeleteContext
#define SDL_GL_GetCurrentContext win32::g_sdl.Get().GL_GetCurrentContext
#define SDL_GL_GetDrawableSize win32::g_sdl.Get().GL_GetDrawableSize
#define SDL_GL_MakeCurrent win32::g_sdl.Get().GL_MakeCurrent
#define SDL_GL_SetAttribute win32::g_sdl.Get().GL_SetAttribute
#define SDL_GL_SetSwapInterval win32::g_sdl.Get().GL_SetSwapInterval
#define SDL_GL_SwapWindow win32::g_sdl.Get().GL_SwapWindow
#define SDL_GameControllerClose win32::g_sdl.Get().GameControllerClose
#define SDL_GameControllerGetAttached win32::g_sdl.Get().GameControllerGetAttached
#define SDL_GameControllerGetAxis win32::g_sdl.Get().GameControllerGetAxis
#define SDL_GameControllerGetButton win32::g_sdl.Get().GameControllerGetButton
#define SDL_GameControllerNameForIndex win32::g_sdl.Get().GameControllerNameForIndex
#define SDL_GameControllerOpen win32::g_sdl.Get().GameControllerOpen
#define SDL_GameControllerUpdate win32::g_sdl.Get().GameControllerUpdate
#define SDL_GetCurrentVideoDriver win32::g_sdl.Get().GetCurrentVideoDriver
#define SDL_GetCursor win32::g_sdl.Get().GetCursor
#define SDL_GetDefaultCursor win32::g_sdl.Get().GetDefaultCursor
#define SDL_GetDesktopDisplayMode win32::g_sdl.Get().GetDesktopDisplayMode
#define SDL_GetDisplayMode win32::g_sdl.Get().GetDisplayMode
#define SDL_GetError win32::g_sdl.Get().GetError
#define SDL_GetGlobalMouseState win32::g_sdl.Get().GetGlobalMouseState
#define SDL_GetNumDisplayModes win32::g_sdl.Get().GetNumDisplayModes
#define SDL_GetScancodeName win32::g_sdl.Get().GetScancodeName
#define SDL_GetTicks win32::g_sdl.Get().GetTicks
#define SDL_GetWindowBordersSize win32::g_sdl.Get().GetWindowBordersSize
#define SDL_GetWindowDisplayIndex win32::g_sdl.Get().GetWindowDisplayIndex
#define SDL_GetWindowFlags win32::g_sdl.Get().GetWindowFlags
#define SDL_GetWindowID win32::g_sdl.Get().GetWindowID
#define SDL_GetWindowPosition win32::g_sdl.Get().GetWindowPosition
#define SDL_GetWindowSize win32::g_sdl.Get().GetWindowSize
#define SDL_GetWindowSurface win32::g_sdl.Get().GetWindowSurface
#define SDL_HideWindow win32::g_sdl.Get().HideWindow
#define SDL_InitSubSystem win32::g_sdl.Get().InitSubSystem
#define SDL_IsGameController win32::g_sdl.Get().IsGameController
#define SDL_JoystickGetDeviceGUID win32::g_sdl.Get().JoystickGetDeviceGUID
#define SDL_JoystickGetDeviceInstanceID win32::g_sdl.Get().JoystickGetDeviceInstanceID
#define SDL_JoystickUpdate win32::g_sdl.Get().JoystickUpdate
#define SDL_MinimizeWindow win32::g_sdl.Get().MinimizeWindow
#define SDL_NumJoysticks win32::g_sdl.Get().NumJoysticks
#define SDL_PollEvent win32::g_sdl.Get().PollEvent
#define SDL_QuitSubSystem win32::g_sdl.Get().QuitSubSystem
#define SDL_ResetHint win32::g_sdl.Get().ResetHint
#define SDL_RestoreWindow win32::g_sdl.Get().RestoreWindow
#define SDL_SetCursor win32::g_sdl.Get().SetCursor
#define SDL_SetHint win32::g_sdl.Get().SetHint
#define SDL_SetHintWithPriority win32::g_sdl.Get().SetHintWithPriority
#define SDL_SetWindowDisplayMode win32::g_sdl.Get().SetWindowDisplayMode
#define SDL_SetWindowIcon win32::g_sdl.Get().SetWindowIcon
#define SDL_SetWindowMouseGrab win32::g_sdl.Get().SetWindowMouseGrab
#define SDL_SetWindowMouseRect win32::g_sdl.Get().SetWindowMouseRect
#define SDL_SetWindowPosition win32::g_sdl.Get().SetWindowPosition
#define SDL_SetWindowSize win32::g_sdl.Get().SetWindowSize
#define SDL_SetWindowTitle win32::g_sdl.Get().SetWindowTitle
#define SDL_ShowCursor win32::g_sdl.Get().ShowCursor
#define SDL_ShowMessageBox win32::g_sdl.Get().ShowMessageBox
#define SDL_ShowWindow win32::g_sdl.Get().ShowWindow
#define SDL_StartTextInput win32::g_sdl.Get().StartTextInput
#define SDL_UpdateWindowSurface win32::g_sdl.Get().UpdateWindowSurface
#define SDL_UpperBlit win32::g_sdl.Get().UpperBlit
#define SDL_WasInit win32::g_sdl.Get().WasInit
