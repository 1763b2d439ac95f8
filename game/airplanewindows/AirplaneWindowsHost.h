#pragma once
// What the airplane windows ask of the game library above game/airplanewindows: the rooms that
// show an airplane (the cabin editor's cabin, the design agency's stand), the lookups of the
// airplane an object belongs to, and the current location's name. The game installs its host
// at start-up (Game::SetupGameCallbacks); every default answers as if there were no game: no
// cabin shown, no airplane found, no location or state.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class AirplaneWindowsHost : public HostDoor<AirplaneWindowsHost>
{
public:
    virtual ~AirplaneWindowsHost() = default;

    // The cabin editor's shown cabin: its id (0 for none), showing another (keepIfSame leaves
    // the shown one alone) and putting it away.
    virtual uint32 GetCabinObjectId() { return 0; }
    virtual void SetCabinObject(uint32 /*cabinId*/, bool /*keepIfSame*/) {}
    virtual void ReleaseCabinObject() {}
    // The design agency puts its airplane away and shows this one.
    virtual void ShowAgencyAirplane(uint32 /*airplaneId*/) {}

    // The object or one of its ancestors is an airplane.
    virtual bool IsAirplaneObject(const GameObjectPtr& /*object*/) { return false; }
    // That airplane; out is written only on success.
    virtual bool GetAirplaneOfObject(const GameObjectPtr& /*object*/, GameObjectPtr& /*out*/) { return false; }
    // The cabin an object belongs to (for an airplane the first cabin of its inventory).
    virtual bool GetAirplaneOfCabinObject(const GameObjectPtr& /*object*/, GameObjectPtr& /*out*/) { return false; }

    // The current location's name; false without a game.
    virtual bool GetLocationName(WString& /*name*/) { return false; }
    // The application's current state ("worldmap", "airplaneeditor", ...); empty without one.
    virtual String GetStateName() { return String(); }
    virtual bool IsDeveloperMode() { return false; }

    // The flight info and maintenance windows above this library, which the schedule tab opens
    // on its selected flight: opening or open, open on a flight, the flight given (refreshed
    // when open; 0 shows none), a refresh, and closing.
    virtual bool IsFlightInfoShown() { return false; }
    virtual void ShowFlightInfo(int32 /*flightNumber*/) {}
    virtual void SetFlightInfoFlight(int32 /*flightNumber*/) {}
    virtual void RefreshFlightInfo() {}
    virtual void HideFlightInfo() {}
    virtual bool IsMaintenanceInfoShown() { return false; }
    virtual void ShowMaintenanceInfo(uint32 /*flightNumber*/) {}
    virtual void SetMaintenanceInfoFlight(uint32 /*flightNumber*/) {}
    virtual void HideMaintenanceInfo() {}

    // The staff windows above this library, which the crew tab reaches: the staff list's
    // profession filter and its selection (selected with notification, 0 when none), the staff
    // info window taking the selected member off its airplane, and the drag entry: dragging,
    // starting a drag of a crew member from a pixel point (false when it cannot start),
    // cancelling it, the point it glides to and its pixel size.
    virtual void SetStaffListFilter(int32 /*flags*/) {}
    virtual void SelectStaffInList(uint32 /*staffId*/) {}
    virtual uint32 GetSelectedStaffId() { return 0; }
    virtual void UnassignSelectedStaff() {}
    virtual bool IsStaffDragging() { return false; }
    virtual bool BeginStaffDrag(uint32 /*staffId*/, int32 /*x*/, int32 /*y*/) { return false; }
    virtual void CancelStaffDrag() {}
    virtual void SetStaffDragTarget(int32 /*x*/, int32 /*y*/, bool /*quick*/) {}
    virtual void GetStaffDragSize(int32& width, int32& height) { width = height = 0; }
};
