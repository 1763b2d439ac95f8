#pragma once
// An airplane windows host for tests: the cabin editor's cabin is a field, the airplane
// lookups follow PARENTID as the game's do (a ring ends the walk), the location is what a test
// says, and each room step is written to the call record ("AirplaneWindows::SetCabinObject 7").
// Installed for the double's life.
#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "support/CallRecord.h"

namespace airplanewindowstest
{
class RecordingAirplaneWindowsHost : public AirplaneWindowsHost
{
public:
    RecordingAirplaneWindowsHost() { Install(this); }
    ~RecordingAirplaneWindowsHost() override { Remove(this); }

    uint32 GetCabinObjectId() override { return cabinId; }
    void SetCabinObject(uint32 id, bool keepIfSame) override
    {
        if (keepIfSame && id == cabinId)
            return;
        CallRecord::Add("AirplaneWindows::SetCabinObject", id);
        cabinId = id;
    }
    void ReleaseCabinObject() override
    {
        CallRecord::Add("AirplaneWindows::ReleaseCabinObject", cabinId);
        cabinId = 0;
    }
    void ShowAgencyAirplane(uint32 id) override { CallRecord::Add("AirplaneWindows::ShowAgencyAirplane", id); }

    bool IsAirplaneObject(const GameObjectPtr& object) override
    {
        GameObjectPtr airplane;
        return GetAirplaneOfObject(object, airplane);
    }
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        std::set<uint32> met;
        for (GameObjectPtr at = object; at && met.insert(at->GetId()).second; at = Parent(at))
            if (at->GetBoolVariable(AIRPLANE))
            {
                out = at;
                return true;
            }
        return false;
    }
    // An airplane stands for its own cabin here; a part for its airplane's.
    bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        return GetAirplaneOfObject(object, out);
    }

    bool GetLocationName(WString& name) override
    {
        name = location;
        return !location.empty();
    }

    String GetStateName() override { return state; }
    bool IsDeveloperMode() override { return developer; }

    // The flight info and maintenance windows: shown or not, and what they were told.
    bool IsFlightInfoShown() override { return flightInfoShown; }
    void ShowFlightInfo(int32 flight) override
    {
        CallRecord::Add("AirplaneWindows::ShowFlightInfo", flight);
        flightInfoShown = true;
    }
    void SetFlightInfoFlight(int32 flight) override { CallRecord::Add("AirplaneWindows::SetFlightInfoFlight", flight); }
    void RefreshFlightInfo() override { CallRecord::Add("AirplaneWindows::RefreshFlightInfo"); }
    void HideFlightInfo() override
    {
        if (flightInfoShown)
            CallRecord::Add("AirplaneWindows::HideFlightInfo");
        flightInfoShown = false;
    }
    bool IsMaintenanceInfoShown() override { return maintenanceShown; }
    void ShowMaintenanceInfo(uint32 flight) override
    {
        CallRecord::Add("AirplaneWindows::ShowMaintenanceInfo", flight);
        maintenanceShown = true;
    }
    void SetMaintenanceInfoFlight(uint32 flight) override
    {
        CallRecord::Add("AirplaneWindows::SetMaintenanceInfoFlight", flight);
    }
    void HideMaintenanceInfo() override
    {
        if (maintenanceShown)
            CallRecord::Add("AirplaneWindows::HideMaintenanceInfo");
        maintenanceShown = false;
    }

    // The staff windows: the list's filter and selection, the drag entry.
    void SetStaffListFilter(int32 flags) override
    {
        CallRecord::Add("AirplaneWindows::SetStaffListFilter", static_cast<uint32>(flags));
    }
    void SelectStaffInList(uint32 id) override
    {
        CallRecord::Add("AirplaneWindows::SelectStaffInList", id);
        if (!staffListHidesCrew)
            selectedStaff = id;
    }
    uint32 GetSelectedStaffId() override { return selectedStaff; }
    void UnassignSelectedStaff() override { CallRecord::Add("AirplaneWindows::UnassignSelectedStaff", selectedStaff); }
    bool IsStaffDragging() override { return staffDragging; }
    bool BeginStaffDrag(uint32 id, int32, int32) override
    {
        CallRecord::Add("AirplaneWindows::BeginStaffDrag", id);
        staffDragging = true;
        return true;
    }
    void CancelStaffDrag() override
    {
        CallRecord::Add("AirplaneWindows::CancelStaffDrag");
        staffDragging = false;
    }
    void SetStaffDragTarget(int32 x, int32 y, bool quick) override
    {
        dragTarget[0] = x;
        dragTarget[1] = y;
        CallRecord::Add(quick ? "AirplaneWindows::SetStaffDragTarget quick" : "AirplaneWindows::SetStaffDragTarget");
    }
    void GetStaffDragSize(int32& width, int32& height) override
    {
        width = 100;
        height = 40;
    }

    uint32 selectedStaff = 0;
    // The list's unassigned filter: a crew member is not there to select.
    bool staffListHidesCrew = false;
    bool staffDragging = false;
    int32 dragTarget[2] = {0, 0};
    uint32 cabinId = 0;
    WString location;
    String state;
    bool developer = false;
    bool flightInfoShown = false;
    bool maintenanceShown = false;

private:
    static GameObjectPtr Parent(const GameObjectPtr& object)
    {
        GameObjectPtr parent;
        if (object->HasVariable<uint32>(PARENTID))
            GameObjectManager::GetInstance()->GetObject(object->GetVariable<uint32>(PARENTID), &parent);
        return parent;
    }
};
} // namespace airplanewindowstest
