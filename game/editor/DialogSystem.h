#pragma once
// The level editor's dialogs: 21 slots by a fixed index, each empty or owning its open
// dialog, and the game's main window that owns every dialog window. A toggle opens an empty
// slot's dialog or closes a filled one; nothing opens while the game runs full screen.
// Other code reaches an open dialog only by reading its slot.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

class CAnimationDialog;
class CDialog;
class CWayEditorDialog;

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
        kAnimation = 5,
        kObjectLoader = 6,
        kFog = 7,
        kInventory = 8,
        kKontor = 9,
        kCustomizer = 10,
        kAI = 11,
        kWayEditor = 12,
        kNoDialog = 13,
        kDS = 14,
        kCameraEditor = 15,
        kObjectSet = 16,
        kTerrain = 17,
        kDSItemList = 18,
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
    bool IsAnyDialogOpen() const;
    // The opener's text of an index; empty for the opener itself and for 13.
    static const char16_t* GetOpenerText(int32 index);
    // Whether an index has a dialog that this build can open.
    static bool HasDialog(int32 index);

    // The open way editor and animation dialog; null while their slots are empty.
    CWayEditorDialog* GetWayEditor() const;
    CAnimationDialog* GetAnimationDialog() const;

    CDialog* m_apDialogs[kDialogCount] = {};
    win32::HWND m_hOwner = nullptr;
    win32::HINSTANCE m_hInstance = nullptr;

private:
    void UpdatePickAll() const;
};

DialogSystem* DIALOGSYSTEM();
