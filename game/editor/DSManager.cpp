#include "game/editor/DSManager.h"

DSManager* DIALOGSYSTEM()
{
    return DSManager::Instance();
}

void DSManager::SetMainWindow(win32::HWND window, win32::HINSTANCE instance)
{
    m_hMainWindow = window;
    m_hInstance = instance;
}

void DSManager::InitCommonControls() {}

bool DSManager::IsDialogOpen(int32 index) const
{
    return index >= 0 && index < kDialogCount && m_abOpen[index];
}

bool DSManager::IsAnyDialogOpen() const
{
    if (m_bWayDialogOpen)
        return true;
    for (bool open : m_abOpen)
        if (open)
            return true;
    return false;
}

void DSManager::OpenDialog(int32 index)
{
    if (index < 0 || index >= kDialogCount)
        return;
    m_abOpen[index] = true;
}

void DSManager::CloseDialog(int32 index)
{
    if (index < 0 || index >= kDialogCount)
        return;
    m_abOpen[index] = false;
}

void DSManager::OpenWayDialog()
{
    m_bWayDialogOpen = true;
    m_uSelectedWay = 0;
}

void DSManager::CloseWayDialog()
{
    m_bWayDialogOpen = false;
    m_uSelectedWay = 0;
}

void DSManager::SelectWay(uint32 wayId)
{
    if (m_bWayDialogOpen)
        m_uSelectedWay = wayId;
}

void DSManager::RefreshWayDialog()
{
    if (m_bWayDialogOpen)
        ++m_iWayDialogRefreshes;
}
