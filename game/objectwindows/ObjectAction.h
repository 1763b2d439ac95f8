#pragma once
// The player's selection and what a click on an object does. The selection is the focus
// system's focused object: selecting marks it and brings the windows that follow it up to
// date in one fixed order (those above this room through ObjectWindowsHost), starts a quest
// holder's quest, and deselecting closes or refreshes them again. Beside it the actions the
// controllers below reach through ActorHost: the area query around an object, the object in
// front of an actor and the use of a portal; and the ground cell the level editor picks.
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiPoint3;

class ObjectAction
{
public:
    // Makes the object (or the ancestor that stands in for it) the selection; false, the
    // selection unchanged, when it is missing or may not be selected. fromBrowser: the
    // developer's object browser chose it, so the browser is not told again.
    static bool SelectObject(uint32 id, bool fromBrowser);
    // Drops the selection; reselecting when SelectObject is about to select another.
    static void DeselectObject(bool reselecting);
    // Whether the current state lets the object be selected; with substituteId, an
    // ancestor by PARENTID may stand in for it (its id is written there, else 0). A ring
    // of parents ends the walk with false.
    static bool ResolveSelectable(GameObjectPtr object, uint32* substituteId);
    // Objects that are no actor and have no COLLISIONRADIUS get the square ground mark.
    static bool UsesSquareMarker(GameObjectPtr object);
    // The build system's spot test on the object; false for an id no object has.
    static bool IsPlacementValid(uint32 id);
    // The terrain cell under (x, y), -1 outside the grid or without a terrain.
    static int32 TerrainCellAt(float x, float y);
    // Shows the cell under (x, y) in the object information window; false outside the grid.
    static bool SelectTerrainCell(float x, float y);
    // Opens the object information window unless it is open or the trade shop's window shows
    // its "offer" page.
    static void OpenObjectInfo();

    // The ids filed in the partition cells of the area of the given half extents around the
    // object's TRANSLATION + offset, turned by its ROTATION z (extents below the terrain
    // tool's least are raised to it); with actors only those whose ACTOR is true. False when
    // the area covers no cell.
    static bool CollectObjectsAround(const GameObjectPtr& object, const NiPoint3& halfExtents,
                                     const NiPoint3& offset, std::set<uint32>& ids, bool actors, bool obstacles);

    // Whether the current user's avatar may go through the portal now; unless testOnly the
    // game then goes to its target state and location.
    static bool UsePortal(GameObjectPtr portal, bool testOnly);
    // The first object that blocks a straight move of an agent of that size from the actor
    // to the points at distance in the directions heading, -10, +10, -20, +20 degrees and
    // so on, tries of them; null when none does. An empty collision type takes the actor's
    // COLLISIONTYPE; secondMap tests the collision world's second contexts.
    static void GetFrontObject(GameObjectPtr& out, const String& collisionType, GameObjectPtr actor,
                               float agentSize, float distance, uint16 tries, bool secondMap);

    // The actor's own controller walks it, names what a target offers it (0: nothing,
    // urgency untouched) or starts that operation; false and 0 without a controller.
    static bool MoveActorTo(GameObjectPtr actor, const NiPoint3& point, int32 arrival, float direction);
    static int32 GetActorOperation(GameObjectPtr actor, GameObjectPtr target, float& urgency);
    static bool StartActorOperation(GameObjectPtr actor, GameObjectPtr target, int32 operation);
    // A worker for the job (an animation code) on the target: the first member of the
    // keeper, gardener, veterinary and garbage-man controllers, in that order, whose
    // controller names that job for the target; null when none (a missing controller is
    // passed over).
    static void FindStaffForJob(GameObjectPtr& out, GameObjectPtr target, int32 job);
};
