/*
 * Moves an actor along its way as a small state machine. HandleState runs the work of each tick:
 * it starts the way, requests the walk to the current waypoint, or waits out an animation there.
 * OnStartAction receives the codes 104 to 106 and either starts the waypoint's animation or calls
 * LeaveWaypoint, which advances the index or ends the way. The two halves meet only in the actor's
 * state and way variables, so the index must be written before the next tick looks up the current
 * waypoint.
 */
#include "game/actors/WaypointNavigationController.h"

#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/MessageController.h"
#include "game/actors/NavigationController.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"

namespace
{
constexpr int32 kWayEventTick = 1;
constexpr int32 kWayEventMessage = 2;
constexpr int32 kWayEventEnter = 3;
constexpr int32 kWayEventLeave = 4;

constexpr AnimCode kAnimStartedWaypoint = AnimCode(104);
constexpr AnimCode kAnimFinishedWaypoint = AnimCode(105);
constexpr AnimCode kAnimReachedWaypoint = AnimCode(106);

bool IsWaypointCode(AnimCode code)
{
    // The range test relies on the three codes being neighbours, 104 to 106; a new code outside
    // that run would need its own test.
    return code >= kAnimStartedWaypoint && code <= kAnimReachedWaypoint;
}

// The current waypoint of the actor's way; an entry naming no waypoint (a way listing
// itself, or another object) counts as none.
GameObjectPtr CurrentWaypointOf(const GameObjectPtr& actor)
{
    const GameObjectPtr waypoint = WAYMANAGER()->GetCurrentWaypoint(actor);
    return waydata::IsWaypoint(waypoint) ? waypoint : GameObjectPtr();
}

bool IsWayGuide(const GameObjectPtr& actor)
{
    return waydata::Read<bool>(actor, WAYGUIDE, false);
}
} // namespace

bool WaypointNavigationController::OnInitialize()
{
    FindNavigation();
    return true;
}

void WaypointNavigationController::FindNavigation()
{
    // The cast gives null when the controller found is of another class. HandleState repeats the
    // lookup as long as the pointer is null.
    if (AISystemImpl::Exists())
        m_pNavigation = dynamic_cast<NavigationController*>(AISYSTEM()->FindController("navigation"));
}

bool WaypointNavigationController::OnInteractionTick(GameObjectPtr, GameObjectPtr, AnimCode)
{
    return true;
}

bool WaypointNavigationController::HandleState(GameObjectPtr actor, int32 event, ActorMessage* message,
                                               int32 state)
{
    if (!actor || ActorHost::Get()->FollowsOthers())
        return false;
    if (!m_pNavigation)
        FindNavigation();
    switch (state)
    {
    case 0:
        return event == kWayEventTick || (event == kWayEventMessage && message && message->kind == 3);
    case kStateStart:
        if (event != kWayEventTick)
            return false;
        // The event counts as handled even if StartWay finds no way; the state then stays at start
        // and the next tick comes here again.
        StartWay(actor);
        return true;
    case kStateIdle:
        return event == kWayEventTick;
    case kStateUnderWay:
        if (event == kWayEventEnter)
            return true;
        if (event != kWayEventTick)
            return false;
        TickUnderWay(actor);
        return true;
    case kStateAnimating:
        if (event != kWayEventTick)
            return false;
        TickAnimating(actor);
        return true;
    case kStateParked:
        return event == kWayEventEnter || event == kWayEventTick || event == kWayEventLeave;
    default:
        return false;
    }
}

void WaypointNavigationController::TickUnderWay(const GameObjectPtr& actor)
{
    // LeaveWaypoint only sets the state and requests no walk, so the first tick without a path
    // does it here. A path lost on the way is requested again in the same manner.
    if (HasPath(actor))
        return;
    const GameObjectPtr waypoint = CurrentWaypointOf(actor);
    if (!waypoint)
    {
        SetAIStateTarget(actor, kStateIdle);
        return;
    }
    GoTo(actor, waydata::Read<cPosition>(waypoint, POSITION, cPosition(0, 0, -1)), GetHeading(actor),
         kAnimReachedWaypoint, GameObjectPtr(), 0, true);
    // A leg uses the walk animation of the waypoint it began at, not of the one it leads to.
    // Without a previous waypoint the actor keeps its present one.
    if (const GameObjectPtr previous = WAYMANAGER()->GetPreviousWaypoint(waypoint))
        SetWalkAnimation(actor, waydata::Read<uint32>(previous, WALKANIMATION, 0));
}

void WaypointNavigationController::TickAnimating(const GameObjectPtr& actor)
{
    const GameObjectPtr waypoint = CurrentWaypointOf(actor);
    if (!waypoint)
    {
        SetAIStateTarget(actor, kStateIdle);
        return;
    }
    // A duration that is no number counts as none, or the actor would wait forever.
    float duration = waydata::Read<float>(waypoint, WAYPOINTTARGETDURATION, 0.0f);
    if (std::isnan(duration))
        duration = 0.0f;
    // The comparison is strict: a duration of 5 holds the actor until its move time is above 5. A
    // zero or negative duration ends the wait at the first tick with a move time above 0. The
    // waypoint goes along as the interactor, which OnStartAction checks for way guides.
    if (GetMoveTime(actor) > duration)
        StartAnimation(actor, kAnimFinishedWaypoint, waypoint, 0, String());
}

void WaypointNavigationController::StartWay(GameObjectPtr actor)
{
    const GameObjectPtr way = WAYMANAGER()->GetAssignedWay(actor);
    const GameObjectPtr first = WAYMANAGER()->GetWaypointAt(way, 0);
    if (!way || !waydata::IsWaypoint(first))
        return;
    SetTranslation(waydata::Read<NiPoint3>(first, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)), actor);
    // The way is assigned at index 0 before the report below, because OnStartAction looks up the
    // current waypoint from the actor.
    WAYMANAGER()->AssignWay(way->GetId(), actor, 0);
    // The report goes to the actor's own controller, which may be a derived one.
    ActorController* controller = this;
    if (AISystemImpl::Exists() && !actor->m_sActorControllerName.empty())
        if (auto* own = AISYSTEM()->FindControllerAs<ActorController>(actor->m_sActorControllerName))
            controller = own;
    AnimCode code = kAnimReachedWaypoint;
    // The code is a local copy, so what OnStartAction puts into it is dropped here; its effect is
    // the state and the variables it sets on the actor.
    controller->OnStartAction(actor, first, code);
}

void WaypointNavigationController::OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& code)
{
    if (!actor || ActorHost::Get()->FollowsOthers() || AnimCodes::IsTransferAnimation(code))
        return;
    const GameObjectPtr way = WAYMANAGER()->GetAssignedWay(actor);
    const GameObjectPtr waypoint = CurrentWaypointOf(actor);
    if (!way || !waypoint)
    {
        // A waypoint code means nothing without a waypoint, so the actor stands instead; other
        // codes pass unchanged.
        if (IsWaypointCode(code))
            code = kAnimStand;
        return;
    }
    // For a way guide, codes other than an arrival count only when they come from the current
    // waypoint, so a late 105 from an earlier one does not advance the way twice.
    if (code != kAnimReachedWaypoint && IsWayGuide(actor) && interactor != waypoint)
        return;
    if (IsWaypointCode(GetTargetAnimation(actor)))
        WriteTargetAnimation(actor, kAnimStand);
    const AnimCode target = waydata::Read<AnimCode>(waypoint, WAYPOINTTARGETANIMATION, AnimCode(0));
    const bool plays = target > 0 && !WAYMANAGER()->IsWayOfType(way, 1);
    // The codes run on within one call: without an animation to play, 106 becomes 104, then 105,
    // and the actor leaves at once. With one, the call stops at 104 and TickAnimating brings the
    // 105 later.
    if (code == kAnimReachedWaypoint)
        code = kAnimStartedWaypoint;
    if (code == kAnimStartedWaypoint)
    {
        if (plays)
        {
            StartAnimation(actor, target, waypoint, 0, String());
            SetAIStateTarget(actor, kStateAnimating);
            code = kAnimStand;
            return;
        }
        code = kAnimFinishedWaypoint;
    }
    if (code == kAnimFinishedWaypoint)
        LeaveWaypoint(actor, way, waypoint, code);
}

void WaypointNavigationController::LeaveWaypoint(const GameObjectPtr& actor, const GameObjectPtr& way,
                                                 const GameObjectPtr& waypoint, AnimCode& code)
{
    WayManager* ways = WAYMANAGER();
    if (IsWayGuide(actor))
        ways->SetWaypointDisplay(waypoint, false, false, false, false);
    const int32 current = waydata::Read<uint16>(actor, WAYCURRENTWAYPOINT, 0);
    const size_t count = ways->GetWaypointIds(way->GetId()).size();
    // Adding on the left avoids count - 1, which would wrap round for an empty list. With 3
    // waypoints, index 2 ends the way; with none, index 0 does.
    if (static_cast<size_t>(current) + 1 >= count)
    {
        Stop(actor);
        // A looping way stays assigned, and the start state puts the actor back on the first
        // waypoint at its next tick. Otherwise the way is released and the actor idles.
        int32 next = kStateStart;
        if (!waydata::Read<bool>(way, WAYLOOP, false))
        {
            ways->ReleaseWay(actor);
            next = kStateIdle;
        }
        SetAIStateTarget(actor, next);
        code = kAnimStand;
        return;
    }
    const uint32 walk = waydata::Read<uint32>(waypoint, WALKANIMATION, 0);
    // The signed view makes values from 2^31 up negative, so they are skipped just like 0.
    if (static_cast<int32>(walk) > 0)
        SetWalkAnimation(actor, walk);
    const AnimCode target = waydata::Read<AnimCode>(waypoint, WAYPOINTTARGETANIMATION, AnimCode(0));
    code = target > 0 && !ways->IsWayOfType(way, 1) ? target : AnimCode(GetWalkAnimation(actor));
    CopyMovement(actor, waypoint);
    // Both indices come from the value read at the top: leaving index 1 stores 1 as the last and 2
    // as the current waypoint.
    waydata::Write(actor, WAYLASTWAYPOINT, static_cast<uint16>(current));
    waydata::Write(actor, WAYCURRENTWAYPOINT, static_cast<uint16>(current + 1));
    SetAIStateTarget(actor, kStateUnderWay);
    // This must follow the index write, so that the display is switched on for the new waypoint
    // and not for the one just switched off.
    if (IsWayGuide(actor))
        ways->SetWaypointDisplay(ways->GetCurrentWaypoint(actor), true, true, false, false);
}
