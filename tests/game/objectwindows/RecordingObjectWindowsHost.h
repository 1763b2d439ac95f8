/*
 * Queries are answered from public fields that a test sets, and commands become entries in
 * CallRecord in the order they arrive. Two commands also change a field: SetStateAndLocation fills
 * movedTo and writes no entry, while CloseDialogs records itself and then clears dialogOpen. Both
 * Add overloads end in the static CallRecord::Add, with an object reduced to its id. Nothing here
 * empties the record.
 */
#pragma once
// An object windows host for tests: every state is a game state unless a test says
// otherwise, and each window step is written to the call record ("Host::SelectCabinPart 7")
// so that a test can read the selection's refresh order. Installed for the double's life.
#include <set>
#include <string>

#include "base/gameobject/GameObject.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "support/CallRecord.h"

namespace objectwindowstest
{
class RecordingObjectWindowsHost : public ObjectWindowsHost
{
public:
    // The members' initialisers have run before this body, so a question asked straight after
    // Install gets the defaults.
    RecordingObjectWindowsHost() { Install(this); }
    ~RecordingObjectWindowsHost() override { Remove(this); }

    // While gameStates is true, gameState is not looked at. Set gameStates to false and gameState
    // to "play", and "play" is the one state that answers true.
    bool IsGameState(const String& state) override { return gameStates || state == gameState; }
    bool IsMeetingUnderway() override { return meeting; }
    // A null object is refused before its id is read, and out stays untouched on false. With
    // airplane set and partIds {7}, object 7 yields the airplane and object 8 yields false; the
    // airplane's own id counts only if it is in partIds too.
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        if (!airplane || !object || !partIds.count(object->GetId()))
            return false;
        out = airplane;
        return true;
    }
    void UpdateFlightPath(const GameObjectPtr& plane, bool) override { Add("UpdateFlightPath", plane); }
    void ClearDesignAgencyObject() override { Add("ClearDesignAgencyObject"); }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        // Joined with one space, so a test compares a single string.
        movedTo = state + " " + String(location.begin(), location.end());
    }
    void ShowInObjectBrowser(uint32 id) override { Add("ShowInObjectBrowser", id); }
    void ShowInWayEditor(const GameObjectPtr& waypoint) override { Add("ShowInWayEditor", waypoint); }
    void RefreshAttachment(uint32 id) override { Add("RefreshAttachment", id); }
    void RefreshCustomize() override { Add("RefreshCustomize"); }
    void CreateAirplaneConfigurator() override { Add("CreateAirplaneConfigurator"); }
    void SelectCabinPart(uint32 id) override { Add("SelectCabinPart", id); }
    void RefreshTextureList(bool opening) override
    {
        // The flag goes into the step's name because an entry has room for an id only.
        Add(opening ? "RefreshTextureList opening" : "RefreshTextureList");
    }
    void SelectAirplanePart(uint32 id) override { Add("SelectAirplanePart", id); }
    bool ArePartListsUp() override { return partListsUp; }
    void SelectAirplaneInList(uint32 airplaneId, uint32) override { Add("SelectAirplaneInList", airplaneId); }
    void RefreshScheduleTab() override { Add("RefreshScheduleTab"); }
    void RefreshRentedRouteList() override { Add("RefreshRentedRouteList"); }
    void SelectStaffListEntry(uint32 id) override { Add("SelectStaffListEntry", id); }
    void DropBrowserSelection() override { Add("DropBrowserSelection"); }
    void CloseCustomize(bool reselecting) override
    {
        Add(reselecting ? "CloseCustomize reselecting" : "CloseCustomize");
    }
    void ResetColorSetting() override { Add("ResetColorSetting"); }
    void CloseSkills() override { Add("CloseSkills"); }
    void ClearConfiguratorObject() override { Add("ClearConfiguratorObject"); }
    void ClearCabinPartSelection() override { Add("ClearCabinPartSelection"); }
    void ClearAirplanePartSelection() override { Add("ClearAirplanePartSelection"); }
    bool IsMultipleChoiceDialogOpen() override { return dialogOpen; }
    bool IsDialogKeptOpen() override { return dialogKeptOpen; }
    void CloseDialogs() override
    {
        // Recorded first, then the flag drops, so a later IsMultipleChoiceDialogOpen answers
        // false. dialogKeptOpen stays as the test set it.
        Add("CloseDialogs");
        dialogOpen = false;
    }
    // The record takes unsigned ids, so cell -1 is passed on as 4294967295.
    void ShowCellInBrowser(int32 cell) override { Add("ShowCellInBrowser", static_cast<uint32>(cell)); }
    bool IsCustomizeOpen() override { return customizeOpen; }
    void OpenCustomizeForSelection() override { Add("OpenCustomizeForSelection"); }
    void CloseAttachment() override { Add("CloseAttachment"); }

    bool gameStates = true;
    String gameState;
    bool meeting = false;
    bool partListsUp = false;
    bool dialogOpen = false;
    bool dialogKeptOpen = false;
    bool customizeOpen = false;
    // The airplane the objects of these ids belong to.
    GameObjectPtr airplane;
    std::set<uint32> partIds;
    String movedTo;

private:
    static void Add(const char* step, uint32 id = 0) { CallRecord::Add(std::string("Host::") + step, id); }
    // A null object is passed on as id 0, the same as a step without an id, so the two look alike
    // in the record.
    static void Add(const char* step, const GameObjectPtr& object)
    {
        Add(step, object ? object->GetId() : 0);
    }
};
} // namespace objectwindowstest
