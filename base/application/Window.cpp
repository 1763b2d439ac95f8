#include "base/application/Window.h"

#include <algorithm>

#include "base/application/WindowProcedure.h"

Window::Window(const WString& name) : m_hInstance(win32::GetModuleHandle()), m_sName(name) {}

Window::~Window()
{
    win32::ClipCursor(nullptr);
    if (m_hWnd)
        win32::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

bool Window::SetIcon(const WString& name)
{
    win32::HICON icon = win32::LoadIconFromFile(name + u".ico");
    if (!icon)
        icon = win32::LoadIconFromFile(u"ombrix2.ico");
    if (!icon)
        return false;
    if (win32::SetClassIcon(m_sName, icon))
        return true;
    win32::DestroyIcon(icon);
    return false;
}

void Window::Minimize()
{
    win32::ReleaseCapture();
    if (m_bFullscreen)
        win32::ClipCursor(nullptr);
    win32::ShowWindow(m_hWnd, win32::SW_MINIMIZE);
}

void Window::Create()
{
    win32::WindowClass windowClass;
    windowClass.style = win32::CS_HREDRAW | win32::CS_VREDRAW | win32::CS_DBLCLKS;
    windowClass.windowProc = &MainWndProc;
    windowClass.instance = m_hInstance;
    windowClass.icon = nullptr; // the application icon; SetIcon below brings the real one
    windowClass.menuId = m_iMenuId;
    windowClass.className.assign(m_sName.begin(), m_sName.end());
    win32::RegisterClass(windowClass);

    if (!m_bFullscreen)
    {
        const uint32 style = win32::WS_CAPTION | win32::WS_SYSMENU | win32::WS_MINIMIZEBOX;
        m_hWnd = win32::CreateWindow(0, m_sName, m_sName, style, 0, 0, m_iClientWidth, m_iClientHeight);
        win32::RECT rect{0, 0, m_iClientWidth, m_iClientHeight};
        win32::AdjustWindowRect(m_hWnd, rect, style);
        m_iOuterWidth = rect.right - rect.left;
        m_iOuterHeight = rect.bottom - rect.top;
        const int32 x = std::max((win32::GetSystemMetrics(win32::SM_CXSCREEN) - m_iOuterWidth) / 2, 0);
        const int32 y = std::max((win32::GetSystemMetrics(win32::SM_CYSCREEN) - m_iOuterHeight) / 2, 0);
        win32::MoveWindow(m_hWnd, x, y, m_iOuterWidth, m_iOuterHeight, false);
    }
    else
    {
        m_iOuterWidth = m_iClientWidth;
        m_iOuterHeight = m_iClientHeight;
        m_hWnd = win32::CreateWindow(win32::WS_EX_TOPMOST, m_sName, m_sName, win32::WS_POPUP, 0, 0,
                                     m_iClientWidth, m_iClientHeight);
        win32::RECT rect;
        if (win32::GetWindowRect(m_hWnd, rect))
            win32::ClipCursor(&rect);
    }
    SetIcon(m_sName);
    win32::ShowWindow(m_hWnd, win32::SW_SHOWNORMAL);
    win32::UpdateWindow(m_hWnd);
}

void Window::FitToScreen()
{
    const int32 screenWidth = win32::GetSystemMetrics(win32::SM_CXSCREEN);
    const int32 screenHeight = win32::GetSystemMetrics(win32::SM_CYSCREEN);
    int32 width = 1024;
    int32 height = 768;
    if (m_bFullscreen)
    {
        width = std::min(width, screenWidth);
        height = std::min(height, screenHeight);
        win32::MoveWindow(m_hWnd, 0, 0, width, height, true);
    }
    else
    {
        if (m_iPosX + 1024 > screenWidth)
            width = screenWidth - m_iPosX;
        if (m_iPosY + 768 > screenHeight)
            height = screenHeight - m_iPosY;
        win32::MoveWindow(m_hWnd, m_iPosX, m_iPosY, width, height, true);
    }
    m_iClientWidth = width;
    m_iClientHeight = height;
}
