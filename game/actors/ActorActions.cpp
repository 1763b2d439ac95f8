// The reaction hooks of an action: what an actor does on reaching the place of an action
// (buildings, portals, doors, fights, swimming) and on every tick of an interaction.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

using actormotion::ObjectOfId;
using actormotion::ValueOr;

namespace
{
constexpr int32 kActionIdleState = 2;
constexpr int32 kActionIndoorState = 3;
constexpr int32 kActionWalkState = 5;
constexpr int32 kActionInteractState = 16;
constexpr int32 kActionDecayState = 18;
constexpr int32 kActionFrozenState = 22;
// Seconds an actor waits (113) before it moves on.
constexpr float kActionLongestWait = 20.0f;
// A swim's length, drawn in [low, high).
constexpr float kActionSwimShortest = 300.0f;
constexpr float kActionSwimLongest = 5000.0f;

constexpr AnimCode kActionJump = AnimCode(404);
constexpr AnimCode kActionHurt = AnimCode(118);
constexpr AnimCode kActionRun = AnimCode(121);
constexpr AnimCode kActionSwim = AnimCode(134);
constexpr AnimCode kActionGoOutdoor = AnimCode(108);

// What an action leads to, by its code.
enum class ActionKind
{
    kOther,
    kStartSwim,
    kGoIndoor,
    kGoOutdoor,
    kStand,
    kWait,
    kFight,
    kRun,
    kEngage,
    kSettle,
    kWaypoint,
};

struct ActionRange
{
    int32 low;
    int32 high;
    ActionKind kind;
};
const ActionRange kActionRanges[] = {
    {103, 103, ActionKind::kStartSwim}, {104, 106, ActionKind::kWaypoint}, {107, 107, ActionKind::kGoIndoor},
    {108, 108, ActionKind::kGoOutdoor}, {110, 110, ActionKind::kStand},    {113, 113, ActionKind::kWait},
    {117, 117, ActionKind::kFight},     {121, 121, ActionKind::kRun},      {130, 130, ActionKind::kStand},
    {228, 228, ActionKind::kFight},     {239, 239, ActionKind::kEngage},   {408, 408, ActionKind::kSettle},
    {434, 434, ActionKind::kEngage},    {500, 508, ActionKind::kEngage},   {510, 518, ActionKind::kEngage},
    {520, 528, ActionKind::kSettle},    {530, 538, ActionKind::kSettle},
};

ActionKind ActionKindOf(AnimCode code)
{
    const auto found = std::find_if(std::begin(kActionRanges), std::end(kActionRanges),
                                    [code](const ActionRange& row) { return code >= row.low && code <= row.high; });
    return found == std::end(kActionRanges) ? ActionKind::kOther : found->kind;
}

GameObjectPtr ActionLinkedBuilding(const GameObjectPtr& object)
{
    return ObjectOfId(ObjectLinkManager::GetInstance()->FindLinkedObject(object, BUILDING, 0));
}

bool ActionIndoor(const GameObjectPtr& actor)
{
    return ValueOr<bool>(*actor, INDOOR, false);
}

void ActionSetIndoor(const GameObjectPtr& actor, bool indoor)
{
    if (bool* flag = FindVariable<bool>(*actor, INDOOR))
        *flag = indoor;
}

bool ActionSwims(const GameObjectPtr& actor)
{
    return CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->IsSwimming(actor);
}

// State 3 indoors, 2 outdoors.
int32 ActionRestState(const GameObjectPtr& actor)
{
    return ActionIndoor(actor) ? kActionIndoorState : kActionIdleState;
}

// The rest state, unless the state the actor was heading for when the action started is a
// leave (12, 13) or decay (18) of its own.
void ActionDefaultStep(const GameObjectPtr& actor, int32 targetAtStart)
{
    if (targetAtStart == 12 || targetAtStart == 13 || targetAtStart == kActionDecayState)
        return;
    ActorController::SetAIStateTarget(actor, ActionRestState(actor));
}

// The first child that exists and carries an actor animation.
GameObjectPtr ActionAnimatedChild(const GameObjectPtr& actor)
{
    if (const auto* children = FindVariable<STDvector<uint32>>(*actor, CHILDIDLIST))
        for (const uint32 id : *children)
            if (GameObjectPtr child = ObjectOfId(id); child && child->HasVariable<uint32>(ACTORANIM))
                return child;
    return GameObjectPtr();
}

// Another actor near the building that stands in it as its interactor.
bool ActionHoldsBuilding(const GameObjectPtr& actor, const GameObjectPtr& building, uint32 id)
{
    const GameObjectPtr other = id != actor->GetId() ? ObjectOfId(id) : GameObjectPtr();
    return other && other->GetBoolVariable(ACTOR) && ValueOr<uint32>(*other, INTERACTORID, 0) == building->GetId();
}

// Per building, the actor last found standing in it. A walker waiting at a full building's door
// asks every tick: the one found last time is asked first, and while it still stands in the
// building the answer is the same without the look through everything near it.
std::unordered_map<uint32, uint32>& ActionBuildingHolders()
{
    static std::unordered_map<uint32, uint32> s_holders;
    return s_holders;
}

// Full, or someone else stands in it as its interactor.
bool ActionBuildingBusy(const GameObjectPtr& actor, const GameObjectPtr& building)
{
    if (const int32* most = FindVariable<int32>(*building, MAXINTERACTORCOUNT))
        if (ValueOr<int32>(*building, INTERACTORCOUNT, 0) >= *most)
            return true;
    if (!CollisionSystemImpl::Exists())
        return false;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    auto& holders = ActionBuildingHolders();
    if (const auto held = holders.find(building->GetId()); held != holders.end())
    {
        if (ActionHoldsBuilding(actor, building, held->second) && world->IsNearObject(building, held->second, true))
            return true;
        holders.erase(held);
    }
    for (const uint32 id : world->ListNearObjects(building, true))
        if (ActionHoldsBuilding(actor, building, id))
        {
            holders[building->GetId()] = id;
            return true;
        }
    return false;
}

// A walk to the actor's place at the interactor, arriving with 108 (to come out again).
bool ActionWalkInto(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    float heading = -1.0f;
    cPosition place;
    return ActorController::FindPlaceAtActor(actor, interactor, !ActionIndoor(actor), heading, place) &&
           ActorController::GoTo(actor, place, heading, kActionGoOutdoor, interactor, 0, true);
}

// Portals move the actor to their target (the lounge only for the current user's players)
// and put it out of the world here.
void ActionUsePortal(const GameObjectPtr& actor, const GameObjectPtr& portal)
{
    const String state = ValueOr<String>(*portal, TARGETSTATE, String());
    const WString location = ValueOr<WString>(*portal, TARGETLOCATION, WString());
    if (state != "lounge")
    {
        AppGameObject::MoveToLocation(actor, state, location);
        ActorController::StartAnimation(actor, ActorController::kAnimStand);
    }
    else
    {
        const GameObjectPtr avatar = ObjectsHost::Get()->GetCurrentUser().avatar;
        const int32 own = avatar ? ValueOr<int32>(*avatar, PLAYERNUMBER, 0) : 0;
        if (ValueOr<int32>(*actor, PLAYERNUMBER, 0) == own)
        {
            AppGameObject::MoveToLocation(actor, state, location);
            ActorController::StartAnimation(actor, ActorController::kAnimStand);
        }
        else
            AppGameObject::MoveToLocation(actor, String(), WString());
    }
    AppGameObject::Deactivate(actor, true);
}

// Through the door into its building when there is room, the economy lets the actor in and
// it has a place inside; the building then counts it. False leaves the actor outdoors.
bool ActionEnterThroughDoor(const GameObjectPtr& actor, const GameObjectPtr& door, AnimCode& animation)
{
    const GameObjectPtr building = ActionLinkedBuilding(door);
    if (!building || ActionBuildingBusy(actor, building) || !ActorHost::Get()->CheckEntrance(actor, building))
        return false;
    float heading = -1.0f;
    cPosition place;
    if (!ActorController::FindPlaceAtActor(actor, building, !ActionIndoor(actor), heading, place))
        return false;
    // Set first: the walk inside is searched without the outdoor collision type.
    ActionSetIndoor(actor, true);
    if (!ActorController::GoTo(actor, place, heading, kActionGoOutdoor, building, 0, true))
    {
        ActionSetIndoor(actor, false);
        return false;
    }
    if (int32* count = FindVariable<int32>(*building, INTERACTORCOUNT))
        ++*count;
    animation = ActorController::kAnimWalk;
    return true;
}

// Animation 107 with an interactor; true when the actor is on its way and the hook is done.
bool ActionGoIn(const GameObjectPtr& actor, const GameObjectPtr& interactor, AnimCode& animation)
{
    if (ActionIndoor(actor))
    {
        if (ActionWalkInto(actor, interactor))
            return true;
        ActorController::StartAnimation(actor, ActorController::kAnimStand, interactor);
        return false;
    }
    if (interactor->GetBoolVariable(PORTAL))
    {
        ActionUsePortal(actor, interactor);
        return false;
    }
    if (interactor->GetBoolVariable(DOOR))
    {
        if (ActionEnterThroughDoor(actor, interactor, animation))
            return true;
        ActorController::StartAnimation(actor, ActorController::kAnimStand);
    }
    return false;
}

// Animation 108 with an interactor: inside a building the actor stands there; at a door it
// is outdoors again and the building counts one fewer, never below 0.
void ActionGoOut(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    if (interactor->GetBoolVariable(BUILDING))
    {
        ActorController::StartAnimation(actor, ActorController::kAnimStand, interactor);
        ActorController::SetAIStateTarget(actor, kActionIndoorState);
        return;
    }
    ActionSetIndoor(actor, false);
    if (const GameObjectPtr building = ActionLinkedBuilding(interactor))
        if (int32* count = FindVariable<int32>(*building, INTERACTORCOUNT))
            *count = std::max(*count - 1, 0);
    ActorController::Stop(actor);
}

// A swimmer swims off (into open water, either way); one out of the water stands idle.
void ActionStartSwim(const GameObjectPtr& actor, const GameObjectPtr& interactor, AnimCode& animation)
{
    animation = kActionSwim;
    if (!ActionSwims(actor))
    {
        ActorController::Stop(actor);
        ActorController::SetAIStateTarget(actor, kActionIdleState);
        return;
    }
    if (interactor && interactor->GetBoolVariable(CELLWATER))
    {
        MTRand* random = MTRAND();
        // Below the longest also after the rounding to float.
        float distance = static_cast<float>(kActionSwimShortest +
                                            random->RandExcTo(kActionSwimLongest - kActionSwimShortest));
        distance = std::min(distance, std::nextafter(kActionSwimLongest, 0.0f));
        if (random->Rand() < 0.5)
            distance = -distance;
        ActorController::WalkCurve(actor, distance, kActionSwim, GameObjectPtr(), 0);
    }
    ActorController::SetAIStateTarget(actor, kActionInteractState);
}

// An animal or a visitor not decaying is hurt and runs; a healthy animal may report the
// injury. False when the fight has no such victim.
bool ActionHurt(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    if (!interactor)
        return false;
    const bool victim = interactor->GetBoolVariable(ANIMAL) ||
                        (interactor->GetBoolVariable(VISITOR) &&
                         ActorController::GetAIStateTarget(interactor) != kActionDecayState);
    if (!victim)
        return false;
    ActorController::StartAnimation(interactor, kActionHurt, actor);
    ActorController::SetAIStateTarget(interactor, kActionWalkState);
    ActorHost* host = ActorHost::Get();
    const String* disease = FindVariable<String>(*interactor, DISEASE);
    if (host->AnimalsCanGetDiseases() && disease && disease->empty())
        host->AddMessage("reporter", "injured", ValueOr<WString>(*interactor, OBJECTNAME, WString()),
                         interactor->GetId());
    return true;
}

// With another actor: it stops for the interaction.
void ActionEngage(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    if (interactor && interactor->GetBoolVariable(ACTOR))
        ActorController::Stop(interactor);
    ActorController::SetAIStateTarget(actor, kActionInteractState);
}

// The interaction ends: the actor stops (unless it only stands) and rests.
bool ActionEndInteraction(const GameObjectPtr& actor, bool stop, int32 state)
{
    if (stop)
        ActorController::Stop(actor);
    ActorController::SetAIStateTarget(actor, state);
    return false;
}
} // namespace

void ActorController::OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& animation)
{
    if (!actor || ActorHost::Get()->FollowsOthers())
        return;
    const int32 targetAtStart = GetAIStateTarget(actor);
    if (targetAtStart == kActionFrozenState)
        return;

    const cPosition here = ValueOr<cPosition>(*actor, POSITION, cPosition(0, 0, -1));
    if (!CanStandAt(actor, here, GetHeading(actor), interactor, animation, true))
    {
        StartAnimation(actor, kAnimStand);
        const bool swimming = !ActionIndoor(actor) && ActionSwims(actor);
        animation = swimming ? AnimCodes::ToWaterAnimation(kAnimStand) : kAnimStand;
        return;
    }
    // Jumps and the enter and leave transitions play as they are.
    if (animation == kActionJump || (animation >= 450 && animation <= 489))
        return;

    switch (ActionKindOf(animation))
    {
    case ActionKind::kStartSwim:
        ActionStartSwim(actor, interactor, animation);
        return;
    case ActionKind::kGoIndoor:
        animation = kAnimStand;
        if (interactor && ActionGoIn(actor, interactor, animation))
            return;
        break;
    case ActionKind::kGoOutdoor:
        animation = kAnimStand;
        if (!interactor)
            break;
        ActionGoOut(actor, interactor);
        return;
    case ActionKind::kStand:
        if (const GameObjectPtr child = ActionAnimatedChild(actor))
            StartAnimation(child, kAnimStand);
        break;
    case ActionKind::kWait:
    case ActionKind::kSettle:
        SetAIStateTarget(actor, kActionInteractState);
        return;
    case ActionKind::kFight:
        if (ActionHurt(actor, interactor))
            return;
        break;
    case ActionKind::kRun:
        if (GetTargetAnimation(actor) == kActionRun)
        {
            SetAIStateTarget(actor, kActionInteractState);
            return;
        }
        ActionEngage(actor, interactor);
        return;
    case ActionKind::kEngage:
        ActionEngage(actor, interactor);
        return;
    case ActionKind::kWaypoint:
        OnWaypointAction(actor, interactor, animation);
        return;
    case ActionKind::kOther:
        break;
    }
    ActionDefaultStep(actor, targetAtStart);
}

bool ActorController::OnInteractionTick(GameObjectPtr actor, GameObjectPtr /*interactor*/, AnimCode animation)
{
    if (!actor || IsBlending(actor) || IsInTransition(actor))
        return true;
    if (!IsInteractorInPlace(actor))
        return ActionEndInteraction(actor, true, ActionRestState(actor));
    const AnimCode target = GetTargetAnimation(actor);
    if (target == kAnimStand || target == kAnimSit)
        return ActionEndInteraction(actor, false, ActionRestState(actor));
    if (animation == AnimCode(113))
        return GetMoveTime(actor) >= kActionLongestWait ? ActionEndInteraction(actor, true, ActionRestState(actor))
                                                        : true;
    if (animation == kActionSwim && !ActionSwims(actor))
        return ActionEndInteraction(actor, true, kActionIdleState);
    return true;
}
