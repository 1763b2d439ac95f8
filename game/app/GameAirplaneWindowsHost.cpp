/*
 * Connects the airplane windows to the parts of the game they steer: the cabin editor and design
 * agency states, the airplane lookup functions, the flight and maintenance info windows and the
 * staff list with its dragging. The class holds no data; each call goes straight on to the state,
 * window or function that owns the matter, so answers always reflect the present moment.
 */
#include "game/app/GameAirplaneWindowsHost.h"

#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/StateCabinEditor.h"
#include "game/app/StateDesignAgency.h"
#include "game/management/GuiFlightInfo.h"
#include "game/management/GuiMaintenanceInfo.h"
#include "game/management/StaffWindows.h"

namespace
{
class GameAirplaneWindowsHost : public AirplaneWindowsHost
{
public:
    uint32 GetCabinObjectId() override { return STATECABINEDITOR()->m_uCabinObjectId; }
    void SetCabinObject(uint32 cabinId, bool keepIfSame) override
    {
        STATECABINEDITOR()->SetCabinObject(cabinId, keepIfSame);
    }
    void ReleaseCabinObject() override { STATECABINEDITOR()->ReleaseCabinObject(); }
    void ShowAgencyAirplane(uint32 airplaneId) override { STATEDESIGNAGENCY()->ShowAgencyAirplane(airplaneId); }

    // The leading :: is essential here and in the two lookups below: without it the method would
    // call itself without end, as its own name and parameters match.
    bool IsAirplaneObject(const GameObjectPtr& object) override { return ::IsAirplaneObject(object); }
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        return ::GetAirplaneOfObject(object, out);
    }
    bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        return ::GetAirplaneOfCabinObject(object, out);
    }

    bool GetLocationName(WString& name) override
    {
        const Game* game = GetGame();
        // Without a game, name is left as the caller passed it, so it may be used only after a
        // true result.
        return game && game->GetLocationName(name);
    }
    String GetStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    bool IsDeveloperMode() override
    {
        Game* game = GetGame();
        return game && game->IsDeveloperMode();
    }

    bool IsFlightInfoShown() override
    {
        const GuiFlightInfo* window = GUIFLIGHTINFO();
        // A window still opening counts as shown, so a caller that asks during that phase does not
        // take it for closed and open it again.
        return window->IsOpening() || window->IsOpen();
    }
    void ShowFlightInfo(int32 flightNumber) override
    {
        // Opens first, then picks the flight. SetFlightInfoFlight does only the second half and
        // never calls Open.
        GUIFLIGHTINFO()->Open();
        GUIFLIGHTINFO()->SetFlight(flightNumber);
    }
    void SetFlightInfoFlight(int32 flightNumber) override { GUIFLIGHTINFO()->SetFlight(flightNumber); }
    void RefreshFlightInfo() override { GUIFLIGHTINFO()->UpdateFlight(); }
    void HideFlightInfo() override { GUIFLIGHTINFO()->Close(); }
    bool IsMaintenanceInfoShown() override
    {
        const GuiMaintenanceInfo* window = GUIMAINTENANCEINFO();
        return window->IsOpening() || window->IsOpen();
    }
    void ShowMaintenanceInfo(uint32 flightNumber) override
    {
        GUIMAINTENANCEINFO()->Open();
        GUIMAINTENANCEINFO()->SetFlight(flightNumber);
    }
    void SetMaintenanceInfoFlight(uint32 flightNumber) override { GUIMAINTENANCEINFO()->SetFlight(flightNumber); }
    void HideMaintenanceInfo() override { GUIMAINTENANCEINFO()->Close(); }

    // The staff methods share their names with the functions they call, so the staffwindows::
    // prefix keeps them from calling themselves.
    void SetStaffListFilter(int32 flags) override { staffwindows::SetStaffListFilter(flags); }
    void SelectStaffInList(uint32 staffId) override { staffwindows::SelectStaffInList(staffId); }
    uint32 GetSelectedStaffId() override { return staffwindows::GetSelectedStaffId(); }
    void UnassignSelectedStaff() override { staffwindows::UnassignSelectedStaff(); }
    bool IsStaffDragging() override { return staffwindows::IsStaffDragging(); }
    bool BeginStaffDrag(uint32 staffId, int32 x, int32 y) override
    {
        return staffwindows::BeginStaffDrag(staffId, x, y);
    }
    void CancelStaffDrag() override { staffwindows::CancelStaffDrag(); }
    void SetStaffDragTarget(int32 x, int32 y, bool quick) override
    {
        staffwindows::SetStaffDragTarget(x, y, quick);
    }
    void GetStaffDragSize(int32& width, int32& height) override { staffwindows::GetStaffDragSize(width, height); }
};
} // namespace

AirplaneWindowsHost* GetGameAirplaneWindowsHost()
{
    // One shared instance that lives until the program shuts down; callers keep the pointer but do
    // not own it.
    static GameAirplaneWindowsHost s_host;
    return &s_host;
}
