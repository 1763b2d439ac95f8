#include "base/application/WindowProcedure.h"

#include "base/application/Window.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/video/CVideoSystem.h"

using namespace win32;

namespace
{
WindowProcedureHost* g_host = nullptr;

void Post(int32 type, int32 key, int32 value)
{
    EventData event;
    event.type = type;
    event.key = key;
    event.value = value;
    EVENTSYSTEM()->PostEvent(event);
}

void ClearHeldKeys()
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->ClearHeldKeys();
}

// While a video plays the window belongs to the video system; nothing else runs.
LRESULT VideoProcedure(WindowProcedureHost& host, UINT message, WPARAM wParam)
{
    switch (message)
    {
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        host.SkipToNextVideo();
        return 1;
    case WM_TIMER:
        if (!host.IsSplashTimer(wParam))
            return 0;
        host.SkipToNextVideo();
        return 1;
    case kVideoPlayerMessage:
        host.HandleVideoPlayerEvents();
        return 1;
    default:
        return 0;
    }
}
} // namespace

static_assert(kVideoPlayerMessage == CVideoSystem::kGraphNotifyMessage);

void WindowProcedureHost::SkipToNextVideo()
{
    if (CVideoSystem::Exists())
        CVIDEOSYSTEM()->Skip();
}

bool WindowProcedureHost::IsSplashTimer(WPARAM timerId) const
{
    return timerId == CVideoSystem::kTimerId;
}

void WindowProcedureHost::HandleVideoPlayerEvents()
{
    if (CVideoSystem::Exists())
        CVIDEOSYSTEM()->OnGraphEvent();
}

void SetWindowProcedureHost(WindowProcedureHost* host)
{
    g_host = host;
}

WindowProcedureHost* GetWindowProcedureHost()
{
    return g_host;
}

void ApplyReplayControl(WindowProcedureHost& host, int32 virtualKey)
{
    switch (virtualKey)
    {
    case VK_PAUSE:
        host.SetTimeScale(host.GetTimeScale() > 0.0f ? 0.0f : 1.0f);
        break;
    case VK_ESCAPE:
        host.StopReplay();
        host.SetRenderCursor(false);
        break;
    case VK_ADD:
        host.SetTimeScale(host.GetTimeScale() * 2.0f);
        break;
    case VK_SUBTRACT:
        host.SetTimeScale(host.GetTimeScale() * 0.5f);
        break;
    case VK_F1 + 4: // F5
        host.ToggleGraphicDebug();
        break;
    case VK_F1 + 6: // F7
        host.ToggleGraphic();
        break;
    default:
        break;
    }
}

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowProcedureHost* host = g_host;
    if (host && host->IsPlayingVideo())
        return VideoProcedure(*host, message, wParam);

    switch (message)
    {
    case WM_DESTROY:
    case WM_QUIT:
        if (host)
            host->RequestQuit(false, false, false);
        return 0;
    case WM_CLOSE:
        if (host)
            host->RequestQuit(true, false, true);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (host && host->GetMainWindow().m_bFullscreen)
        {
            RECT rect;
            if (message == WM_KILLFOCUS)
                ClipCursor(nullptr);
            else if (GetWindowRect(host->GetMainWindow().m_hWnd, rect))
                ClipCursor(&rect);
        }
        // Keys released while another window had the focus must not stay held.
        ClearHeldKeys();
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETMINMAXINFO:
        if (lParam && host)
        {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            const Window& window = host->GetMainWindow();
            const int32 border = 2 * GetSystemMetrics(SM_CXSIZE);
            info->ptMinTrackSize = POINT{0, 0};
            info->ptMaxTrackSize.x = window.m_iOuterWidth + border;
            info->ptMaxTrackSize.y = window.m_iOuterHeight + border + GetSystemMetrics(SM_CYCAPTION);
        }
        return 0;
    case WM_KEYDOWN:
        if (lParam & kKeyPreviousStateBit)
            return 1; // the keyboard's own repeat; the event system makes repeats
        if (EVENTSYSTEM()->IsReplaying())
        {
            if (host)
                ApplyReplayControl(*host, int32(wParam));
            return 1;
        }
        Post(evtKeyPress, int32(wParam), 0);
        return 1;
    case WM_SYSKEYDOWN:
        if (!(lParam & kKeyPreviousStateBit))
            Post(evtKeyPress, int32(wParam), 0);
        return 1; // Alt+F4 and F10 stay keys: no system menu, no close
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Post(evtKeyRelease, int32(wParam), 0);
        return 1;
    case WM_CHAR:
        Post(evtChar, 0, int32(wParam));
        return 1;
    case WM_MOUSEMOVE:
        Post(evtMouseMove, 0, int32(uint32(lParam)));
        return 1;
    case WM_LBUTTONDOWN:
        Post(evtKeyPress, kInputMouseLeft, 0);
        return 1;
    case WM_LBUTTONUP:
        Post(evtKeyRelease, kInputMouseLeft, 0);
        return 1;
    case WM_LBUTTONDBLCLK:
        Post(evtKeyPress, kInputMouseLeft, 0);
        Post(evtDoubleClick, kInputMouseLeft, 0);
        return 1;
    case WM_RBUTTONDOWN:
        Post(evtKeyPress, kInputMouseRight, 0);
        return 1;
    case WM_RBUTTONUP:
        Post(evtKeyRelease, kInputMouseRight, 0);
        return 1;
    case WM_RBUTTONDBLCLK:
        Post(evtDoubleClick, kInputMouseRight, 0);
        return 1;
    case WM_MBUTTONDOWN:
        Post(evtKeyPress, kInputMouseMiddle, 0);
        return 1;
    case WM_MBUTTONUP:
        Post(evtKeyRelease, kInputMouseMiddle, 0);
        return 1;
    case WM_MBUTTONDBLCLK:
        Post(evtDoubleClick, kInputMouseMiddle, 0);
        return 1;
    case WM_MOUSEWHEEL:
        Post(evtMouseWheel, 0, int32(int16(uint16(wParam >> 16))));
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
