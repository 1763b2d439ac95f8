/*
 * Plans the walk from each waypoint of a way to the one after it, with the waypoint object itself
 * as the walker. PlanWay takes the way's ids in order and hands each object to PlanLeg, which
 * turns the next waypoint's translation into a mesh position. WalkLeg then requests the path and
 * turns the waypoint to the heading at the path's end.
 */
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"

namespace
{
// The walk to the next waypoint reports its arrival with this code.
constexpr AnimCode kAnimReachWaypoint = AnimCode(106);
} // namespace

bool WayManager::PlanLeg(GameObjectPtr waypoint)
{
    if (!waydata::IsWaypoint(waypoint))
        return false;
    if (IsLastWaypoint(waypoint))
    {
        ActorController::Stop(waypoint);
        return true;
    }
    const uint16 index = GetWaypointIndex(waypoint->GetId());
    // The second test catches the index whose successor would be kNoIndex itself, so index + 1
    // below is never the "none" value.
    if (index == kNoIndex || index == kNoIndex - 1)
        return false;
    const GameObjectPtr next =
        GetWaypointAt(waydata::Read<uint32>(waypoint, WAYPARENTID, 0), static_cast<uint16>(index + 1));
    if (!next || !next->HasVariable<NiPoint3>(TRANSLATION) || !CollisionSystemImpl::Exists())
        return false;
    const NiPoint3& target = next->GetVariable<NiPoint3>(TRANSLATION);
    // NaN and far coordinates name no mesh position.
    if (!(std::fabs(target.x) < 1.0e9f && std::fabs(target.y) < 1.0e9f))
        return false;
    // Rounding down matters below zero: -0.5 becomes -1, where a plain cast would give 0. The
    // limit above keeps both values within int32.
    const cPosition position = COLLISIONSYSTEM()->GetPositionAt(static_cast<int32>(std::floor(target.x)),
                                                                static_cast<int32>(std::floor(target.y)));
    if (!COLLISIONSYSTEM()->IsValidPosition(position))
        return false;
    WalkLeg(waypoint, position);
    // The walk's answer does not count: the actor on the way searches again.
    return true;
}

void WayManager::WalkLeg(const GameObjectPtr& waypoint, const cPosition& position)
{
    ActorController::SetSmoothMode(waypoint, 2);
    const float turnRatio = waydata::Read<float>(waypoint, WAYPOINTCIRCLEPATHTURNRATIO, -1.0f);
    const int32 sectionLength = waydata::ReadInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, -1);
    if (turnRatio > 0.0f && sectionLength > 0)
        ActorController::SetPathCurveSettings(turnRatio, sectionLength);
    ActorController::GoTo(waypoint, position, -1.0f, kAnimReachWaypoint, GameObjectPtr(), 0, true);
    // The curve settings name no actor, so the defaults return right after GoTo; otherwise this
    // waypoint's curve would stay set for later walks.
    ActorController::SetPathCurveSettings(ActorController::kPathTurnRatio, ActorController::kPathSectionLength);
    if (!ActorController::HasPath(waypoint))
        return;
    bool found = false;
    const float heading = CollisionSystemImpl::GetPathEndHeading(waypoint->GetPath(), found);
    if (found)
        ActorController::SetRotation(waypoint, heading);
}

bool WayManager::PlanWay(GameObjectPtr way)
{
    if (!way)
        return false;
    // The first leg that fails ends the loop, and legs planned before it are not undone. A way
    // without waypoints gives true.
    for (const uint32 id : GetWaypointIds(way->GetId()))
        if (!PlanLeg(waydata::Find(id)))
            return false;
    return true;
}
