#pragma once
// The named ways of waypoints along which actors are guided. Ways and waypoints are game
// objects (templates "way" and "waypoint" in the folder "special"); the manager keeps only
// whether all waypoints are shown. A waypoint is actor-like: planning the leg that leaves it
// makes it walk to the next waypoint, so the leg's path is the waypoint's own path. Changes
// of a way's list ask the editor's way dialog to refresh (through ActorHost).
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiPoint3;
class cPosition;

class WayManager : public Singleton<WayManager>
{
public:
    // The name the way input handler would carry in the event system's key lists.
    static const char* const kHandlerName;
    // An index that names no waypoint.
    static constexpr uint16 kNoIndex = 0xFFFF;

    // --- ways ---
    // The first WAY object whose OBJECTNAME is the name; 0 without one.
    uint32 FindWayByName(const WString& name);
    // 0 for a name already taken (logged) or an object that cannot be made.
    uint32 CreateWay(const WString& name, bool loop, int32 type);
    // A way named "<name>_copy" with new copies of the source's waypoints; 0 when the source
    // is missing or the copy cannot be made. A waypoint that fails is logged and skipped.
    uint32 CopyWay(uint32 wayId);
    bool IsWayOfType(GameObjectPtr way, int32 type);
    static WString WayTypeName(int32 type);
    static int32 WayTypeFromName(const WString& name);

    // --- waypoints and their lists ---
    GameObjectPtr CreateWaypoint(const NiPoint3& translation, float heading, AnimCode animation, float duration,
                                 int32 key, uint32 objectId, const WString& music);
    // Appends; with a predecessor its leg is planned, and a failed plan answers 0 (the
    // waypoint stays). 0 when either object is missing.
    uint32 AddWaypoint(uint32 waypointId, uint32 wayId);
    uint32 AppendNewWaypoint(uint32 wayId, const NiPoint3& translation, float heading, AnimCode animation,
                             float duration, int32 key, uint32 objectId, const WString& music);
    // Inserts before index and plans the whole way; an index at or past the end appends.
    bool InsertWaypoint(uint32 waypointId, uint32 wayId, uint16 index);
    // Takes the waypoint out of its way (WAYPARENTID 0); replan plans the rest of the way.
    bool RemoveWaypoint(uint32 waypointId, bool replan);
    GameObjectPtr GetWaypointAt(GameObjectPtr way, uint16 index);
    GameObjectPtr GetWaypointAt(uint32 wayId, uint16 index);
    // Empty references for ids that name nothing; false without the way.
    bool GetWaypoints(uint32 wayId, STDvector<GameObjectPtr>& out);
    STDvector<uint32> GetWaypointIds(uint32 wayId);
    // kNoIndex when the waypoint, its way or its entry is missing.
    uint16 GetWaypointIndex(uint32 waypointId);
    bool IsLastIndex(uint32 wayId, uint16 index);
    bool IsLastWaypoint(GameObjectPtr waypoint);
    GameObjectPtr GetPreviousWaypoint(GameObjectPtr waypoint);
    // A key or a mouse gesture is asked of the player there.
    bool NeedsInput(GameObjectPtr waypoint);

    // --- placing and planning ---
    // Moves (and, for a heading of 0 or more, turns) the waypoint and plans the legs into and
    // out of it; when a plan fails the waypoint goes back where it was.
    bool MoveWaypoint(GameObjectPtr waypoint, const NiPoint3& translation, float heading);
    // Puts the waypoint at its WAYPOINTCIRCLEANGLE on its circle, facing along it.
    void PlaceOnCircle(GameObjectPtr waypoint);
    // The waypoint walks to the next one, which leaves the leg's path on it. The last
    // waypoint only stops. True also when the walk found no way: the actor on the way
    // searches again.
    bool PlanLeg(GameObjectPtr waypoint);
    // PlanLeg for each waypoint in order; false at the first failure.
    bool PlanWay(GameObjectPtr way);

    // --- display ---
    void SetWaypointDisplay(GameObjectPtr waypoint, bool next, bool showInput, bool succeeded, bool failed);
    // Inverts the display flag and shows (or hides) the marker and key of every waypoint.
    void ToggleWaypointDisplay();

    // --- actors on ways ---
    void AssignWay(uint32 wayId, GameObjectPtr actor, uint16 start);
    void ReleaseWay(GameObjectPtr actor);
    GameObjectPtr GetAssignedWay(GameObjectPtr actor);
    GameObjectPtr GetCurrentWaypoint(GameObjectPtr actor);

    // Drops the way input handler from the key press, repeat and release lists; none is
    // registered under that name today, so this finds nothing, and it is safe without an
    // event system.
    void Shutdown();

    // All waypoints are shown.
    bool m_bDisplay = false;

private:
    // The object of the id when it is a way (WAY true); empty otherwise.
    static GameObjectPtr FindWay(uint32 wayId);
    // The walk of PlanLeg with the waypoint's curve settings around it.
    static void WalkLeg(const GameObjectPtr& waypoint, const cPosition& position);
};

WayManager* WAYMANAGER();
