#pragma once
// The main window's procedure: keyboard and mouse messages become input events of the event
// system; focus changes empty the held keys and keep the full-screen cursor confinement right;
// close and quit go to the application's quit request; while an event replay runs the keyboard
// drives the replay; while a video plays the video system gets the window.
//
// What the procedure needs of the running application comes through a host. Without a host
// (no application yet, or already gone) close and quit do nothing and focus changes only empty
// the held keys.
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

class Window;

class WindowProcedureHost
{
public:
    virtual ~WindowProcedureHost() = default;

    // The main window: full-screen flag, handle and outer size.
    virtual Window& GetMainWindow() = 0;
    virtual float GetTimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual void RequestQuit(bool ask, bool restart, bool save) = 0;

    // Start-up videos and splash pictures own the window while this is true.
    virtual bool IsPlayingVideo() const { return false; }
    // The video system's: ends a shown splash picture and starts the next video, clearing
    // the playing flag when there is none; its picture timer; its player notifications.
    virtual void SkipToNextVideo();
    virtual bool IsSplashTimer(win32::WPARAM timerId) const;
    virtual void HandleVideoPlayerEvents();

    // Replay controls beyond the time scale.
    virtual void StopReplay() {}
    virtual void SetRenderCursor(bool /*on*/) {}
    virtual void ToggleGraphicDebug() {}
    virtual void ToggleGraphic() {}
};

// The message the video player posts for its notifications.
constexpr win32::UINT kVideoPlayerMessage = 0x8002;

// The host the procedure serves; null when no application exists.
void SetWindowProcedureHost(WindowProcedureHost* host);
WindowProcedureHost* GetWindowProcedureHost();

win32::LRESULT MainWndProc(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam);

// One key of the replay controls (Pause, Escape, numeric keypad + and -, F5, F7); other
// keys do nothing.
void ApplyReplayControl(WindowProcedureHost& host, int32 virtualKey);
