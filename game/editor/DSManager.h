#pragma once
// The level editor's dialog windows: 21 slots, each open or closed, and the main window
// and module they belong to. Until the dialogs come a slot only keeps whether it is open,
// and the way dialog only counts its refreshes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

class DSManager : public Singleton<DSManager>
{
public:
    static constexpr int32 kDialogCount = 21;

    void SetMainWindow(win32::HWND window, win32::HINSTANCE instance);
    // The common controls the dialogs are made of.
    void InitCommonControls();
    // An index outside 0 to 20 is never open; opening or closing it does nothing.
    bool IsDialogOpen(int32 index) const;
    // The way dialog counts among them.
    bool IsAnyDialogOpen() const;
    void OpenDialog(int32 index);
    void CloseDialog(int32 index);
    // The scene as the handheld edition's export shows it.
    void SetHandheldView(bool on) { m_bHandheldView = on; }
    bool IsHandheldView() const { return m_bHandheldView; }

    // The way dialog: while it is open, a change of a way asks it to refresh its lists of
    // ways and waypoints; until the dialog comes a refresh is only counted. It opens with
    // no way selected, and a closed dialog selects none.
    void OpenWayDialog();
    void CloseWayDialog();
    bool IsWayDialogOpen() const { return m_bWayDialogOpen; }
    void SelectWay(uint32 wayId);
    // 0 when none is selected.
    uint32 GetSelectedWay() const { return m_uSelectedWay; }
    void RefreshWayDialog();
    int32 GetWayDialogRefreshes() const { return m_iWayDialogRefreshes; }

    win32::HWND m_hMainWindow = nullptr;
    win32::HINSTANCE m_hInstance = nullptr;

private:
    bool m_abOpen[kDialogCount] = {};
    bool m_bHandheldView = false;
    bool m_bWayDialogOpen = false;
    uint32 m_uSelectedWay = 0;
    int32 m_iWayDialogRefreshes = 0;
};

DSManager* DIALOGSYSTEM();
