#pragma once
// The program's one top-level window: a fixed-size captioned window centred on the screen,
// or a full-screen top-most popup that confines the mouse while it exists.
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

class Window
{
public:
    explicit Window(const WString& name);
    // Releases the cursor clip and destroys the window.
    virtual ~Window();

    // Loads name + ".ico" from the working folder, else "ombrix2.ico", as the class icon.
    virtual bool SetIcon(const WString& name);
    // Releases the mouse capture (and the clip in full screen) and minimises the window.
    virtual void Minimize();

    // Registers the class (procedure MainWndProc) and creates and shows the window. A
    // failure leaves the handle null; later steps report it.
    void Create();
    // Shrinks the window to at most 1024 x 768 within the screen (before the outro videos).
    void FitToScreen();
    WString CopyTitle() const { return m_sName; }

    win32::HINSTANCE m_hInstance = nullptr;
    win32::HWND m_hWnd = nullptr;
    WString m_sName; // class name and title
    int32 m_iPosX = 0;
    int32 m_iPosY = 0;
    int32 m_iClientWidth = 1024;
    int32 m_iClientHeight = 768;
    int32 m_iOuterHeight = 768;
    int32 m_iOuterWidth = 1024;
    int32 m_iIconId = -1; // -1: the application icon
    int32 m_iMenuId = -1; // -1: no menu
    bool m_bFullscreen = false;
};
