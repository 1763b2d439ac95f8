#pragma once
// What the dialog engine asks of the libraries above game/dialogs: the meeting state's four
// fields (its update count, advance limit, whether the meeting asks for its dialog and
// whether the manager's report holds it), the current location's name, the change of state
// and location, the steps on the airplane list and the rented-route list, the configurator's
// purchase, the cabin editor's cabin, and the cabin part and texture lists. The game installs its host at start-up (Game::SetupGameCallbacks); without it there
// is no meeting, no location and no list, and nothing changes.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class DialogsHost : public HostDoor<DialogsHost>
{
public:
    virtual ~DialogsHost() = default;

    // --- the meeting state ---------------------------------------------------------------
    virtual uint32 GetMeetingUpdateCount() { return 0; }
    virtual void SetMeetingUpdateCount(uint32 /*count*/) {}
    virtual uint32 GetMeetingAdvanceLimit() { return 0; }
    // The meeting asks for its dialog (from entering the meeting room to leaving it).
    virtual bool IsInMeeting() { return false; }
    virtual void SetInMeeting(bool /*inMeeting*/) {}
    // The manager's report holds the meeting: its dialog may not close.
    virtual bool IsReportPending() { return false; }
    virtual void SetReportPending(bool /*pending*/) {}

    // --- the game's state ------------------------------------------------------------------
    // The current location's name while a location state runs; false otherwise.
    virtual bool GetLocationName(WString& /*name*/) { return false; }
    // A change of state and location on the next state tick.
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}

    // --- the airplane list ---------------------------------------------------------------------
    virtual bool IsAirplaneListBuilt() { return false; }
    virtual uint32 GetAirplaneListRowCount() { return 0; }
    // The selected airplane's id, 0 for none.
    virtual uint32 GetAirplaneListSelection() { return 0; }
    // The list forgets its selection and its chosen airline, and refreshes.
    virtual void ReleaseAirplaneList() {}
    virtual void CloseAirplaneList() {}

    // --- the rented-route list ------------------------------------------------------------------
    virtual bool IsRouteListBuilt() { return false; }
    virtual uint32 GetRouteListRowCount() { return 0; }
    // The selected route's two port names; false for none.
    virtual bool GetRouteListSelection(String& /*start*/, String& /*target*/) { return false; }
    virtual void ReleaseRouteList() {}
    virtual void CloseRouteList() {}

    // --- the airplane configurator ------------------------------------------------------------
    // The airplane the configurator shows becomes the current user's.
    virtual void BuyShownAirplane() {}

    // --- the cabin editor ----------------------------------------------------------------------
    // The cabin the editor shows, 0 for none; showing another stands it at the room's "cabin"
    // marker (keepIfSame leaves the shown one alone).
    virtual uint32 GetCabinObjectId() { return 0; }
    virtual void SetCabinObject(uint32 /*cabinId*/, bool /*keepIfSame*/) {}
    // The cabin an object belongs to (for an airplane the first cabin of its inventory).
    virtual bool GetAirplaneOfCabinObject(const GameObjectPtr& /*object*/, GameObjectPtr& /*out*/) { return false; }

    // --- the cabin part list -----------------------------------------------------------------
    virtual bool IsCabinPartListOpen() { return false; }
    virtual void OpenCabinPartList() {}
    // What the changes fitted to the cabin since the list opened cost.
    virtual int64 GetCabinChangeCost(const GameObjectPtr& /*cabin*/) { return 0; }
    // Books the changes and keeps them.
    virtual void BuyCabinChanges() {}
    // The changes not kept are reverted and the list refreshed.
    virtual void RevertCabinPartList() {}
    // Whether hiding the list takes its unbought changes back.
    virtual void SetCabinRevertOnHide(bool /*revert*/) {}

    // --- the texture list --------------------------------------------------------------------
    virtual bool IsTextureListOpen() { return false; }
    virtual void OpenTextureList() {}
    // Its lists rebuilt for the selected object.
    virtual void RefreshTextureList() {}
};
