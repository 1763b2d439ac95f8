#pragma once
// What the selection asks of the libraries above game/objectwindows: the windows of the
// airplane windows, the management, the dialogs, the level editor and the developer tools
// that follow the selection, and the game's own answers (its game states, the meeting, the
// airplane an object belongs to, the world map's flight path, the designer agency, the move
// to another state and location). One method per step of the selection, in the order the
// selection calls them. The game installs its host at start-up (Game::SetupGameCallbacks);
// without it no state is a game state, no meeting runs, no object belongs to an airplane and
// every window step is skipped.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class ObjectWindowsHost : public HostDoor<ObjectWindowsHost>
{
public:
    virtual ~ObjectWindowsHost() = default;

    // --- the game ---
    virtual bool IsGameState(const String& /*state*/) { return false; }
    // The meeting's report is under way.
    virtual bool IsMeetingUnderway() { return false; }
    // The airplane the object is or belongs to; out is written only on success.
    virtual bool GetAirplaneOfObject(const GameObjectPtr& /*object*/, GameObjectPtr& /*out*/) { return false; }
    // The world map draws the airplane's flight path, flying or standing.
    virtual void UpdateFlightPath(const GameObjectPtr& /*airplane*/, bool /*flying*/) {}
    virtual void ClearDesignAgencyObject() {}
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    // The current state's name; empty outside a state.
    virtual String GetCurrentStateName() { return String(); }
    virtual bool IsEditorDialogOpen() { return false; }

    // --- the avatar's command panel ---
    // The airplane configurator is open and shows an airplane.
    virtual bool IsConfiguratorShowingAirplane() { return false; }
    // The attachment window: whether it is open, its close, and its opening on the selection.
    virtual bool IsAttachmentOpen() { return false; }
    virtual void CloseAttachment() {}
    virtual void OpenAttachmentForSelection() {}
    // The customize window: whether it is open, and opening it with the attachment window on
    // the selection.
    virtual bool IsCustomizeOpen() { return false; }
    virtual void OpenCustomizeForSelection() {}

    // --- selecting (developer mode) ---
    virtual void ShowInObjectBrowser(uint32 /*id*/) {}
    // The way editor, when it exists, edits the waypoint.
    virtual void ShowInWayEditor(const GameObjectPtr& /*waypoint*/) {}

    // --- selecting: the windows that follow the selection ---
    // The attachment and the customization window, when open in their selected-object mode.
    virtual void RefreshAttachment(uint32 /*id*/) {}
    virtual void RefreshCustomize() {}
    // The cabin editor's configurator is made when it does not exist yet.
    virtual void CreateAirplaneConfigurator() {}
    // The cabin part list, when open or opening, selects the part.
    virtual void SelectCabinPart(uint32 /*id*/) {}
    // The texture list refreshes when open, or with opening too when it is opening.
    virtual void RefreshTextureList(bool /*opening*/) {}
    // The airplane part list, when open, selects the part.
    virtual void SelectAirplanePart(uint32 /*id*/) {}
    // The airplane part list, the cabin part list or the texture list is open or opening.
    virtual bool ArePartListsUp() { return false; }
    // The airplane list selects the airplane and its part; 0 selects nothing.
    virtual void SelectAirplaneInList(uint32 /*airplaneId*/, uint32 /*partId*/) {}
    // The airplane information's schedule tab and the rented route list, when open.
    virtual void RefreshScheduleTab() {}
    virtual void RefreshRentedRouteList() {}
    // The staff list marks the member's row.
    virtual void SelectStaffListEntry(uint32 /*id*/) {}

    // --- deselecting ---
    // The object browser drops its selection.
    virtual void DropBrowserSelection() {}
    // The customization window in its selected-object mode closes, or refreshes when the
    // selection only changes.
    virtual void CloseCustomize(bool /*reselecting*/) {}
    // The colour-setting window forgets its object.
    virtual void ResetColorSetting() {}
    // The skills window closes when open or opening.
    virtual void CloseSkills() {}
    virtual void ClearConfiguratorObject() {}
    // The cabin part list, when open, selects nothing.
    virtual void ClearCabinPartSelection() {}
    // The airplane part list, when open, hides its selected row's highlight and forgets it.
    virtual void ClearAirplanePartSelection() {}
    virtual bool IsMultipleChoiceDialogOpen() { return false; }
    // The dialog's keep-open flag.
    virtual bool IsDialogKeptOpen() { return false; }
    // The multiple-choice dialog and the dialog text window close.
    virtual void CloseDialogs() {}

    // --- a ground cell ---
    virtual void ShowCellInBrowser(int32 /*cell*/) {}
};
