// The staff's state machine and work area: members walk the square round their home, serve
// what needs them there, go home when there is nothing to do, leave buildings and cross the
// linked segments of tunnels, bridges and catwalks.
#include <algorithm>

#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/people/PeopleFrame.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"
#include "game/people/VisitorAIController.h"

namespace
{
constexpr AnimCode kStaffAnimWait = AnimCode(113);
constexpr AnimCode kStaffAnimRest = AnimCode(202);
constexpr AnimCode kStaffAnimWaterRest = AnimCode(138);
constexpr AnimCode kStaffAnimHang = AnimCode(161);
constexpr AnimCode kStaffAnimDrinkMilk = AnimCode(169);
constexpr AnimCode kStaffAnimAmused = AnimCode(209);
constexpr AnimCode kStaffAnimHeal = AnimCode(302);
constexpr AnimCode kStaffAnimJump = AnimCode(404);
constexpr AnimCode kStaffAnimStroke = AnimCode(412);
constexpr AnimCode kStaffAnimFeedMilk = AnimCode(424);

bool StaffFlag(const GameObjectPtr& object, HashKey key)
{
    return staffvars::Read<bool>(object, key);
}

// The state a member falls back to when a walk or an animation ends, chosen by where it stands
// now.
int32 StaffRestState(const GameObjectPtr& staff)
{
    return StaffFlag(staff, INDOOR) ? PeopleFrame::kStateIndoors : PeopleFrame::kStateOutdoors;
}

// OnStartAction lets these codes through without changing the state, so a transition does not end
// what the member is doing. Both ends of the range belong to it.
bool StaffIsTransition(AnimCode code)
{
    return code == kStaffAnimJump || (code >= 450 && code <= 489);
}

// The other actor starts the animation with the member as its interactor and waits in its
// under-way state for the member.
void StaffEngage(const GameObjectPtr& other, AnimCode code, const GameObjectPtr& staff)
{
    ActorController::StartAnimation(other, code, staff, -1);
    ActorController::SetAIStateTarget(other, PeopleFrame::kStateUnderWay);
}

// Work that runs out soon: a need unmet, an empty bin, a feeder eaten up.
bool StaffHurries(const GameObjectPtr& interactor)
{
    // Accepts null because SearchWork passes on whatever interactor the chosen job has, which may
    // be none.
    if (!interactor)
        return false;
    if (const float* satisfaction = staffvars::Find<float>(interactor, SATISFACTION);
        satisfaction && *satisfaction < 1.0f)
        return true;
    const float* decay = staffvars::Find<float>(interactor, DECAY);
    if (!decay)
        return false;
    // Decay counts in opposite directions here: a waste container hurries the member at exactly 0,
    // a feeder at exactly 1, and 0.5 hurries for neither. A waste container is decided on this
    // line, whatever its feeder flag says.
    if (StaffFlag(interactor, WASTECONTAINER))
        return *decay == 0.0f;
    return *decay == 1.0f && StaffFlag(interactor, FEEDER);
}

} // namespace

// --- the state machine --------------------------------------------------------------------------

bool StaffAIController::HandleState(GameObjectPtr staff, int32 event, ActorMessage* message, int32 state)
{
    if (!staff)
        return false;
    // Reports the event as handled, so with the behaviour off no state changes and no catch-all is
    // needed.
    if (PeopleFrame::IsBehaviourOff())
        return true;
    // The catch-all absorbs ticks and accepted messages that the current state turned down; other
    // events stay unhandled.
    if (state == PeopleFrame::kStateAny)
        return event == PeopleFrame::kEventTick ||
               (event == PeopleFrame::kEventMessage && message && message->kind == PeopleFrame::kMessageAccepted);
    if (event != PeopleFrame::kEventTick)
        return false;
    switch (state)
    {
    case PeopleFrame::kStateStart:
        // A hanging member stays in the start state, and each tick asks again until its target
        // animation is another one.
        if (GetTargetAnimation(staff) != kStaffAnimHang)
        {
            SetSmoothMode(staff, 2);
            SetAIStateTarget(staff, StaffFlag(staff, INDOOR) ? PeopleFrame::kStateIndoors
                                                              : PeopleFrame::kStateOutdoors);
        }
        return true;
    case PeopleFrame::kStateOutdoors:
        TickOutdoors(staff);
        return true;
    case PeopleFrame::kStateIndoors:
        TickIndoors(staff);
        return true;
    case PeopleFrame::kStateUnderWay:
        TickUnderWay(staff);
        return true;
    // Pausing lasts a single tick; the choice of what comes next is left to TickOutdoors.
    case PeopleFrame::kStatePausing:
        SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
        return true;
    case PeopleFrame::kStatePassageEntry:
        TickPassageEntry(staff);
        return true;
    case PeopleFrame::kStatePassing:
        TickPassing(staff);
        return true;
    case PeopleFrame::kStateAnimating:
    {
        const PeopleFrame::QueryScope bounds(*this, staff);
        // The result can be dropped, because OnInteractionTick sets the following state itself
        // when the animation is over.
        OnInteractionTick(staff, GetInteractor(staff), staffvars::Read<AnimCode>(staff, ANIMATION));
        return true;
    }
    case PeopleFrame::kStateDecaying:
        AppGameObject::DestroyObject(staff->GetId(), false, 0);
        return true;
    // Takes the tick and does nothing, so a parked member stays until something else changes its
    // state.
    case PeopleFrame::kStateParked:
        return true;
    default:
        // State 4 among them: the catch-all takes the tick and the member stays.
        return false;
    }
}

// Picks a job, asks an animal concerned to wait, and starts the walk in a hurry if the work is
// pressing. The state is left to the caller: TickOutdoors moves on to under way, while
// TickUnderWay is there already.
bool StaffAIController::SearchWork(const GameObjectPtr& staff, bool underWay)
{
    int32 need = 0;
    if (!ChooseNeedTarget(staff, need, false))
        return false;
    // Read after ChooseNeedTarget, so that it reflects the job just chosen and not the previous
    // one.
    const GameObjectPtr interactor = GetInteractor(staff);
    if (interactor && StaffFlag(interactor, ANIMAL))
    {
        const AnimCode theirs = GetTargetAnimation(interactor);
        // Under way a heal is not waited for; outdoors an animal at rest is not disturbed.
        const bool waits = underWay ? AnimCodes::GetBase(GetTargetAnimation(staff)) != kStaffAnimHeal &&
                                          theirs != kStaffAnimWait
                                    : theirs != kStaffAnimRest && theirs != kStaffAnimWaterRest &&
                                          theirs != kStaffAnimWait;
        if (waits)
            StaffEngage(interactor, kStaffAnimWait, staff);
    }
    OnPathStart(staff, StaffHurries(interactor));
    return true;
}

// Tries one thing after another: settle, work, home, a walk. If nothing can be started the state
// stays outdoors and the next tick tries again.
void StaffAIController::TickOutdoors(const GameObjectPtr& staff)
{
    const PeopleFrame::QueryScope bounds(*this, staff);
    if (!GetGravityMode(staff))
        return;
    const AnimCode target = GetTargetAnimation(staff);
    // Any animation other than standing or idling is first brought back to standing, and this tick
    // ends there; work is looked for on a later one.
    if (target != kAnimStand && target != kAnimWaterStand && !IsIdleAnimation(staff, target))
    {
        StartAnimation(staff, kAnimStand);
        return;
    }
    if (SearchWork(staff, false))
    {
        SetAIStateTarget(staff, PeopleFrame::kStateUnderWay);
        return;
    }
    // The order matters: ChooseWalkTarget is asked only when ReturnToHome has started no path, so
    // it cannot replace the way home.
    if (ReturnToHome(staff) || ChooseWalkTarget(staff))
    {
        OnPathStart(staff, false);
        SetAIStateTarget(staff, PeopleFrame::kStateUnderWay);
    }
}

// Leaves a building through its interactor or enters a passage. A building that gives no way out
// is still offered to EnterPassage, and if that fails too the member stays indoors until the next
// tick.
void StaffAIController::TickIndoors(const GameObjectPtr& staff)
{
    const PeopleFrame::QueryScope bounds(*this, staff);
    const GameObjectPtr interactor = GetInteractor(staff);
    if (!interactor)
        SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
    else if (StaffFlag(interactor, BUILDING) && GoToInteractor(staff, interactor, kAnimGoIndoor, false))
    {
        SetWalkAnimation(staff, kAnimWalk);
        SetAIStateTarget(staff, PeopleFrame::kStateUnderWay);
    }
    else if (VisitorAIController::EnterPassage(staff, interactor))
        SetAIStateTarget(staff, PeopleFrame::kStatePassageEntry);
}

// Checks run from the most to the least urgent: a lost interactor, a missing path, arrival, and
// last a blocked goal. Each of the first three ends the tick, so the later ones can count on a
// valid path.
void StaffAIController::TickUnderWay(const GameObjectPtr& staff)
{
    const PeopleFrame::QueryScope bounds(*this, staff);
    if (!IsInteractorInPlace(staff))
    {
        Stop(staff);
        SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
        return;
    }
    if (NeedsPath(staff))
    {
        // A new path is enough for this tick; without one the member stops and chooses afresh
        // outdoors.
        if (!RepathToTarget(staff))
        {
            Stop(staff);
            SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
        }
        return;
    }
    if (HasArrived(staff))
    {
        // Goes to the indoor or outdoor state by the flag as it is on arrival, which the walk may
        // have changed.
        SetAIStateTarget(staff, StaffRestState(staff));
        return;
    }
    // Past this point the member walks freely outdoors. In the middle of a transition, a blend or
    // an attached animation, a new target would cut it off.
    if (!GetGravityMode(staff) || IsAnimationRunning(staff) || IsInTransition(staff) || IsBlending(staff) ||
        IsAttachedAnimation(staff) || StaffFlag(staff, INDOOR))
        return;
    const GameObjectPtr interactor = GetInteractor(staff);
    if (!interactor)
    {
        // Without an interactor the walk is only home or about, so better work may replace it on
        // the way. The result is ignored, because the state is right in both cases.
        SearchWork(staff, true);
        return;
    }
    // Something stands where the member is heading: another way to the interactor, or give up.
    const cPosition goal = staffvars::Read<cPosition>(staff, TARGETPOS, cPosition(0, 0, -1));
    // The conditions are ordered: GoToInteractor runs only if the goal is really blocked, and its
    // success keeps the member under way. Without a collision system the walk simply goes on.
    if (!CollisionSystemImpl::Exists() ||
        !COLLISIONSYSTEM()->TestCollisionAt(staffvars::Read<String>(staff, COLLISIONTYPE), staff, goal, true) ||
        GoToInteractor(staff, interactor, GetTargetAnimation(staff), false))
        return;
    // Stopping comes before the change of state, so that TickOutdoors starts its next choice
    // without the abandoned path.
    Stop(staff);
    OnPathStart(staff, false);
    SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
}

// Waits for the member to reach the segment and then sends it to a place along it. If no place or
// no way is found the state is kept and the next tick tries again.
void StaffAIController::TickPassageEntry(const GameObjectPtr& staff)
{
    const PeopleFrame::QueryScope bounds(*this, staff);
    if (!IsInteractorInPlace(staff))
    {
        Stop(staff);
        SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
        return;
    }
    // Until arrival the segment is left null, which makes the condition below fail and the member
    // keep walking.
    const GameObjectPtr segment = HasArrived(staff) ? GetInteractor(staff) : GameObjectPtr();
    cPosition place;
    float heading = -1.0f;
    if (segment && FindPlaceAlongActorFacing(staff, place, segment, heading) &&
        GoTo(staff, place, heading, kAnimStand, segment, 0, true))
        SetAIStateTarget(staff, PeopleFrame::kStatePassing);
}

// Walks the member along a segment and, once it has arrived, lets CrossPassage decide how to go
// on. It alternates with TickPassageEntry over a chain of segments.
void StaffAIController::TickPassing(const GameObjectPtr& staff)
{
    const PeopleFrame::QueryScope bounds(*this, staff);
    if (!IsInteractorInPlace(staff))
    {
        Stop(staff);
        SetAIStateTarget(staff, PeopleFrame::kStateOutdoors);
        return;
    }
    // Unlike TickUnderWay, a successful new path does not end the tick here. A failed one leads
    // indoors rather than outdoors, where TickIndoors decides by the interactor.
    if (NeedsPath(staff) && !RepathToTarget(staff))
    {
        Stop(staff);
        SetAIStateTarget(staff, PeopleFrame::kStateIndoors);
        return;
    }
    const GameObjectPtr segment = HasArrived(staff) ? GetInteractor(staff) : GameObjectPtr();
    bool crossed = false;
    // As long as CrossPassage reports no success, the state remains and the call is repeated on
    // the next tick.
    if (!segment || !CrossPassage(staff, segment, crossed))
        return;
    // From here the entry state waits for arrival at the member's new interactor before passing
    // goes on.
    if (crossed)
        SetAIStateTarget(staff, PeopleFrame::kStatePassageEntry);
    else if (StaffFlag(segment, BRIDGE))
        // The end of a bridge: no state of the staff's takes the member on from here.
        SetAIStateTarget(staff, PeopleFrame::kStateWaiting);
    else if (StaffFlag(segment, TUNNEL) || StaffFlag(segment, CATWALK))
        SetAIStateTarget(staff, PeopleFrame::kStateIndoors);
}

// --- animations -------------------------------------------------------------------------------

void StaffAIController::OnStartAction(GameObjectPtr staff, GameObjectPtr interactor, AnimCode& animation)
{
    if (!staff || PeopleFrame::IsBehaviourOff())
        return;
    // Either case returns before any state is set and without the base class being asked.
    if (PeopleFrame::StandIfUnable(staff, interactor, animation) || StaffIsTransition(animation))
        return;
    // A sent job is done as it starts; the animal's side of feeding and healing follows below.
    if (DoJob(staff, interactor, animation) && animation != kStaffAnimFeedMilk && animation != kStaffAnimHeal)
    {
        SetAIStateTarget(staff, PeopleFrame::kStateAnimating);
        return;
    }
    switch (animation)
    {
    // Feeding needs the animal's consent: one that waits or rests is set to drinking, and one
    // already drinking passes only if this member is its interactor. Otherwise the start is left
    // to the base class, so two members cannot feed one animal at once.
    case kStaffAnimFeedMilk:
        if (interactor)
        {
            const AnimCode theirs = GetTargetAnimation(interactor);
            if (theirs == kStaffAnimWait || theirs == kStaffAnimRest || theirs == kStaffAnimWaterRest)
                StaffEngage(interactor, kStaffAnimDrinkMilk, staff);
            else if (theirs != kStaffAnimDrinkMilk ||
                     staffvars::Read<uint32>(interactor, INTERACTORID) != staff->GetId())
                break;
            SetAIStateTarget(staff, PeopleFrame::kStateAnimating);
            return;
        }
        break;
    case kStaffAnimHeal:
    case kStaffAnimStroke:
        if (interactor)
        {
            // Only an actor is given an animation in answer, resting for a heal and amused for a
            // stroke. With any other interactor the member animates alone.
            if (StaffFlag(interactor, ACTOR))
                StaffEngage(interactor, animation == kStaffAnimHeal ? kStaffAnimRest : kStaffAnimAmused, staff);
            SetAIStateTarget(staff, PeopleFrame::kStateAnimating);
            return;
        }
        break;
    default:
        // Animations that serve a need are held in the animating state, where OnInteractionTick
        // watches for their end.
        if (NeedCodes::GetNeedOfAnimation(animation) != 0)
        {
            SetAIStateTarget(staff, PeopleFrame::kStateAnimating);
            return;
        }
        break;
    }
    // Reached by animations without a need, by healing or stroking without an interactor, and by
    // feeding an animal that is busy otherwise.
    ActorController::OnStartAction(staff, interactor, animation);
}

// Returns true while the interaction goes on and false once it has ended it and set the next
// state.
bool StaffAIController::OnInteractionTick(GameObjectPtr staff, GameObjectPtr interactor, AnimCode /*animation*/)
{
    // While blending or in transition the animation has not settled, and the running test below
    // could take it for finished.
    if (!staff || IsBlending(staff) || IsInTransition(staff))
        return true;
    if (interactor && IsInteractorInPlace(staff) && IsAnimationRunning(staff))
        return true;
    // Over: a moved interactor or a finished animation makes the member stand; without an
    // interactor it only goes back.
    if (interactor || !IsInteractorInPlace(staff))
        StartAnimation(staff, kAnimStand, StaffFlag(staff, INDOOR) ? interactor : GameObjectPtr());
    SetAIStateTarget(staff, StaffRestState(staff));
    return false;
}

// Rates every object as worthless: value 0 and no animation. The value is written each time, so
// the caller does not read an old one.
AnimCode StaffAIController::EvaluateNeedObject(GameObjectPtr, GameObjectPtr, int32, float& value)
{
    value = 0.0f;
    return AnimCode(0);
}

// --- home ------------------------------------------------------------------------------------

GameObjectPtr StaffAIController::GetHome(const GameObjectPtr& staff)
{
    // The first linked object is the home, so the order of LINKEDOBJECTS matters; later links are
    // ignored here. The result is null without links or if the id no longer resolves.
    const STDvector<uint32>* links = staffvars::Find<STDvector<uint32>>(staff, LINKEDOBJECTS);
    return links && !links->empty() ? staffvars::ObjectOf(links->front()) : GameObjectPtr();
}

// True means that a path home has been started. A member already at home gets false, which lets
// TickOutdoors choose a walk instead.
bool StaffAIController::ReturnToHome(const GameObjectPtr& staff)
{
    const GameObjectPtr home = GetHome(staff);
    if (!home || IsIdleAnimation(staff, GetTargetAnimation(staff)))
        return false;
    const cPosition there = staffvars::Read<cPosition>(home, POSITION, cPosition(0, 0, -1));
    const cPosition here = staffvars::Read<cPosition>(staff, POSITION, cPosition(0, 0, -1));
    // An exact comparison of coordinates and cell; one unit off still counts as away from home.
    if (here.x == there.x && here.y == there.y && here.cell == there.cell)
        return false;
    // HasPath is asked as well, since the caller sets the under way state on true and that state
    // expects a path.
    return GoToPosition(staff, there, -1.0f, kAnimStand, false) && HasPath(staff);
}

// --- the work area ----------------------------------------------------------------------------

bool StaffAIController::HasInfluenceRadius(GameObjectPtr staff)
{
    return staffvars::Find<float>(GetHome(staff), INFLUENCERADIUS) != nullptr;
}

// Gives the centre of the work area, not the member's own place: the home's position plus its
// offset, moved to the vertex of the grid cell there. Cell -1 means that there is no centre.
cPosition StaffAIController::GetPosition(GameObjectPtr staff)
{
    const GameObjectPtr home = GetHome(staff);
    if (!home || !CollisionSystemImpl::Exists())
        return cPosition(0, 0, -1);
    const cPosition at = staffvars::Read<cPosition>(home, POSITION, cPosition(0, 0, -1));
    const NiPoint3 offset = staffvars::Read<NiPoint3>(home, INFLUENCEOFFSET, NiPoint3::ZERO);
    // A cell outside the table (an offset that is no number among them) gives no centre.
    const int32 cell = CCellPartitionSystemImpl::GetCellGrid().Index(static_cast<float>(at.x) + offset.x,
                                                                      static_cast<float>(at.y) + offset.y);
    return COLLISIONSYSTEM()->GetVertexPosition(cell);
}

float StaffAIController::GetInfluenceRadius(GameObjectPtr staff)
{
    return staffvars::Read<float>(GetHome(staff), INFLUENCERADIUS);
}

// Stored on the home, so every member with the same home shares the new radius. It is not held
// against the maximum here.
void StaffAIController::SetInfluenceRadius(GameObjectPtr staff, float radius)
{
    staffvars::Write<float>(GetHome(staff), INFLUENCERADIUS, radius);
}

float StaffAIController::GetMaxInfluenceRadius(GameObjectPtr staff)
{
    return staffvars::Read<float>(GetHome(staff), MAXINFLUENCERADIUS);
}

// Measures the larger of the two axis distances from the centre: with radius 100, a point 90
// across and 100 along is inside, though a circle would leave it out.
bool StaffAIController::IsPositionInInfluence(GameObjectPtr staff, const cPosition& position)
{
    const cPosition centre = GetPosition(staff);
    // Without a home or a collision system no position is inside; this must come before the
    // collision system is used below.
    if (centre.cell == -1)
        return false;
    const CollisionSystemImpl* world = COLLISIONSYSTEM();
    if (world->m_pMesh && !world->IsValidPosition(centre))
        return false;
    // A square, compared in 64 bits so that far positions cannot wrap.
    const float radius = GetInfluenceRadius(staff);
    // Widening the first operand makes the subtraction itself run in 64 bits, not just its result.
    const int64 dx = static_cast<int64>(position.x) - centre.x;
    const int64 dy = static_cast<int64>(position.y) - centre.y;
    return radius * radius >= static_cast<float>(std::max(dx * dx, dy * dy));
}
