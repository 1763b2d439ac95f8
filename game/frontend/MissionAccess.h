#pragma once
// The campaign's missions and the game being played. The mission order ("Mission.ini", one
// name a line) and the user's access map ("MissionAccess.ini", name = 0 or 1) are read on
// demand and emptied again by their callers; the mission parameters live for the whole run
// and travel with the user's profile ("missionparameters"). Names in the order and the map
// are cut at their last "." and lower-cased.
#include <map>

#include "base/utils/Types.h"

class XMLFile;

class MissionAccess
{
public:
    // --- the mission parameters ---
    static WString s_sCurrentMission;
    // The meeting dialog that opens the player's day.
    static WString s_sCurrentBriefing;
    static bool s_bMissionStarted;
    static bool s_bMissionIsTutorial;
    static bool s_bIsFreePlay;
    // The day cycle keeps this one: the working day never ends early.
    static bool IsNoDayChange();
    static void SetNoDayChange(bool on);

    // Back to a profile's defaults: no mission, the standard briefing, started, no flags.
    static void ResetParameters();
    // True also without the block (an older profile's): the defaults stay. A missing tag
    // inside it is logged by the reader and keeps its default.
    static bool LoadParameters(XMLFile& file);
    static bool SaveParameters(XMLFile& file);

    // --- the campaign ---
    // "Mission.ini" of the data folders; a missing file leaves the order empty.
    static void LoadMissionOrder();
    // The current user's "MissionAccess.ini" when it can be read, else the data's default.
    static void Load();
    // Adds the keys of one access file; a file that does not load adds nothing. The user's
    // copy was written with its names cut already and is read as written, or a name with two
    // dots would lose one more part at every save.
    static void ReadFile(const WString& path, bool cutNames = true);
    // The access map as the user's copy; a failure is logged and changes nothing.
    static void Save();
    static void ClearAccess() { s_Access.clear(); }
    static void ClearAll();
    // The name after the current mission in the order (compared exactly); empty when the
    // mission is not in the order or is its last.
    static void GetNextMission(WString& out);
    // The current mission (lower-cased in place) and the one after it, when the map already
    // names that one, become accessible; then the map is saved. Nothing without a mission.
    static void UnlockNextMission();

    // A name the map lacks is not accessible.
    static bool IsAccessible(const WString& name);
    static const STDvector<WString>& GetMissionOrder() { return s_Order; }
    static const std::map<WString, bool>& GetAccess() { return s_Access; }

private:
    static STDvector<WString> s_Order;
    static std::map<WString, bool> s_Access;
};
