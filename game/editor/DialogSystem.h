#pragma once
// The level editor's dialogs: 21 slots by a fixed index, each empty or owning its open
// dialog, and the game's main window that owns every dialog window. A toggle opens an empty
// slot's dialog or closes a filled one; nothing opens while the game runs full screen.
// Other code reaches an open dialog only by reading its slot. The way dialog keeps its
// least members here until it comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

class CDialog;

class DialogSystem : public Singleton<DialogSystem>
{
public:
    static constexpr int32 kDialogCount = 21;
    enum Index : int32
    {
        kAudio = 0,
        kOpener = 1,
        kColor = 2,
        kPostProcess = 3,
        kWater = 4,
        kObjectLoader = 6,
        kFog = 7,
        kAI = 11,
        kNoDialog = 13,
        kCameraEditor = 15,
        kObjectSet = 16,
        kTerrain = 17,
        kWeather = 19,
        kLeveleditor = 20,
    };

    ~DialogSystem() override;

    void SetMainWindow(win32::HWND window, win32::HINSTANCE instance);
    // Makes the dialogs' templates known to the dialog layer.
    void InitCommonControls();
    void ToggleDialog(int32 index);
    void CloseDialog(int32 index);
    // The close notification every opened dialog gets.
    void OnDialogClosed(intptr_t index);
    // An index outside 0 to 20 is never open.
    bool IsDialogOpen(int32 index) const;
    // The way dialog counts among them.
    bool IsAnyDialogOpen() const;
    // The opener's text of an index; empty for the opener itself and for 13.
    static const char16_t* GetOpenerText(int32 index);
    // Whether an index has a dialog that this build can open.
    static bool HasDialog(int32 index);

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

    CDialog* m_apDialogs[kDialogCount] = {};
    win32::HWND m_hOwner = nullptr;
    win32::HINSTANCE m_hInstance = nullptr;

private:
    void UpdatePickAll() const;
    bool m_bHandheldView = false;
    bool m_bWayDialogOpen = false;
    uint32 m_uSelectedWay = 0;
    int32 m_iWayDialogRefreshes = 0;
};

DialogSystem* DIALOGSYSTEM();
