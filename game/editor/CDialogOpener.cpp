/*
 * Fills a list with the other dialogs when the window opens, moves the window next to its parent,
 * and toggles a dialog when its row is double-clicked. Each row carries its dialog's index as item
 * data, which is what OnCommand hands to the dialog system.
 */
#include "game/editor/CDialogOpener.h"

#include <string>

#include "game/editor/DialogSystem.h"

using namespace dialogs;

namespace
{
constexpr int kDialogFrameHeight = 3;
}

intptr_t CDialogOpener::OnInitDialog(uintptr_t, intptr_t)
{
    for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
    {
        if (index == DialogSystem::kOpener || index == DialogSystem::kNoDialog)
            continue;
        const std::u16string text = DialogSystem::GetOpenerText(index);
        const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text));
        // The list is sorted, so a row's position says nothing about its dialog; the index is
        // stored on the row that LB_ADDSTRING returned.
        SendDlgItemMessage(m_hWnd, kList, LB_SETITEMDATA, static_cast<WPARAM>(row), index);
    }
    win32::RECT owner, opener;
    // Without a parent, or when either rectangle cannot be read, the window stays where it was
    // created.
    if (m_hParent && win32::GetWindowRect(m_hParent, owner) && GetWindowRect(m_hWnd, opener))
    {
        const win32::POINT at = PlaceBeside(owner, opener, win32::GetSystemMetrics(win32::SM_CYCAPTION),
                                            kDialogFrameHeight, win32::GetSystemMetrics(win32::SM_CXSCREEN),
                                            win32::GetSystemMetrics(win32::SM_CYSCREEN));
        SetWindowPosition(m_hWnd, at.x, at.y);
    }
    return 1;
}

// For example, an owner ending at x 1700 and an opener 300 wide would reach 2000; on a screen 1920
// wide the left edge moves back to 1620.
win32::POINT CDialogOpener::PlaceBeside(const win32::RECT& owner, const win32::RECT& opener, int captionHeight,
                                        int frameHeight, int screenWidth, int screenHeight)
{
    const int width = opener.right - opener.left;
    const int height = opener.bottom - opener.top;
    win32::POINT at{owner.right, owner.top + captionHeight + frameHeight};
    if (at.x + width > screenWidth)
        at.x = screenWidth - width;
    if (at.y + height > screenHeight)
        at.y = screenHeight - height;
    return at;
}

intptr_t CDialogOpener::OnCommand(uintptr_t wParam, intptr_t)
{
    if (LowWord(wParam) != kList || HighWord(wParam) != LBN_DBLCLK)
        return 0;
    const LPARAM row = SendDlgItemMessage(m_hWnd, kList, LB_GETCURSEL, 0, 0);
    if (row != LB_ERR)
        DIALOGSYSTEM()->ToggleDialog(static_cast<int32>(SendDlgItemMessage(m_hWnd, kList, LB_GETITEMDATA,
                                                                              static_cast<WPARAM>(row), 0)));
    return 1;
}
