/*
 * Carries actors through their numbered states, from joining a controller to decaying away. The
 * handlers here do not switch states themselves: they call SetAIStateTarget, which records the
 * wanted state and raises AISTATECHANGE, and HandleMessage hands the pending change to
 * ProcessStateChange before and after it dispatches. Idle state 2 picks a target and asks for
 * walking state 5, which on arrival asks for indoor state 3 or for 2 again. Where the host follows
 * others, updates end before the tick and the base handler declines every event.
 */
#include <algorithm>
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/AppGameObject.h"

using actormotion::ValueOr;

namespace
{
// The object's state variables an actor's entry should define; an object lacking them
// starts in state 1 (start) with nothing pending.
constexpr int32 kJoinState = 1;
} // namespace

// --- joining, leaving, updating --------------------------------------------------------------

bool ActorController::OnAddObject(GameObjectPtr object)
{
    if (!object)
        return true;
    object->m_sActorControllerName = GetName();
    // Comes before the need indication and SendEnter, so both work on an object that already has
    // its three state variables.
    AddMissingStateVariables(object);
    UpdateNeedIndication(object);
    // The radius is only ever lowered to the maximum, never raised.
    const float* maxRadius = FindVariable<float>(*object, MAXINFLUENCERADIUS);
    float* radius = FindVariable<float>(*object, INFLUENCERADIUS);
    if (maxRadius && radius && *maxRadius < *radius)
        *radius = *maxRadius;
    SendEnter(object);
    return true;
}

// Fills in just the variables that are absent and keeps the values of those present. The change
// flag starts false, so an object given all three rests in state 1 until its first tick asks for
// state 2.
void ActorController::AddMissingStateVariables(GameObjectPtr object)
{
    const bool hasState = object->HasVariable<int32>(AISTATE);
    const bool hasTarget = object->HasVariable<int32>(AISTATETARGET);
    const bool hasChange = object->HasVariable<bool>(AISTATECHANGE);
    if (hasState && hasTarget && hasChange)
        return;
    if (!hasState)
        object->AddVariable<int32>("aistate", kJoinState);
    if (!hasTarget)
        object->AddVariable<int32>("aistatetarget", kJoinState);
    if (!hasChange)
        object->AddVariable<bool>("aistatechange", false);
    ErrorAt(u"ActorController", __LINE__)
        ->DebugFormat(u"object # joins controller # without its state variables; it starts in state 1",
                      object->GetId(), GetName());
}

bool ActorController::OnRemoveObject(GameObjectPtr object)
{
    if (object)
        object->m_sActorControllerName.clear();
    return true;
}

void ActorController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    // Runs before the host test, so the need indication is kept up even where the host follows
    // others and the object is not ticked.
    UpdateNeedIndication(object);
    if (ActorHost::Get()->FollowsOthers())
        return;
    AgeWaypointActionKey(*object);
    Tick(object);
}

// Clears the remembered action key some updates after the counter was started. Zero means not
// running; a counter set to 1 climbs to 26 over 25 updates, and the 26th update clears both key
// and counter.
void ActorController::AgeWaypointActionKey(GameObject& object)
{
    uint16* counter = FindVariable<uint16>(object, LASTWAYPOINTACTIONKEYRESET);
    if (!counter || *counter == 0)
        return;
    if (*counter > 25)
    {
        if (int32* key = FindVariable<int32>(object, LASTWAYPOINTACTIONKEY))
            *key = 0;
        *counter = 0;
        return;
    }
    ++*counter;
}

// --- state requests and dispatch -------------------------------------------------------------

void ActorController::SetAIStateTarget(GameObjectPtr actor, int32 state)
{
    // Only notes the wish; the current state stays as it is until ProcessStateChange runs. Asking
    // again for the state already targeted neither raises the flag nor informs the host, so
    // handlers may repeat a request on each tick.
    if (!actor)
        return;
    int32* target = FindVariable<int32>(*actor, AISTATETARGET);
    if (!target || *target == state)
        return;
    *target = state;
    if (bool* change = FindVariable<bool>(*actor, AISTATECHANGE))
        *change = true;
    // The host is told last, when target and flag are already written.
    ActorHost::Get()->OnStateTargetChanged(actor, state);
}

int32 ActorController::GetAIStateTarget(GameObjectPtr actor)
{
    return actor ? ValueOr<int32>(*actor, AISTATETARGET, 0) : 0;
}

// Settles a pending change, dispatches to the current state, falls back to state 0 if that state
// declines, then settles whatever change the handler asked for. A tick in state 1, for example,
// requests state 2 and has that change processed within the same call. The result is true even if
// no handler took the event; false means no object or a message meant for another state.
bool ActorController::HandleMessage(GameObjectPtr object, int32 event, ActorMessage* message)
{
    if (!object)
        return false;
    // No handler runs for an object a leave or enter handler destroyed.
    if (ValueOr<bool>(*object, AISTATECHANGE, false))
    {
        ProcessStateChange(object);
        if (!StillExists(object))
            return true;
    }
    // Read after the pending change was processed, so message and event meet the state the object
    // is in now. A targetState of 0 or less addresses whichever state that is.
    const int32 state = ValueOr<int32>(*object, AISTATE, 0);
    if (message && message->targetState > 0 && message->targetState != state)
        return false;
    if (!HandleState(object, event, message, state))
        HandleState(object, event, message, 0);
    else if (event == 1)
        // State 0 sees every tick, so a current state 0 gets the tick twice.
        HandleState(object, 1, nullptr, 0);
    // Nothing pending leaves nothing to do, so the existence test is only paid for a change.
    if (ValueOr<bool>(*object, AISTATECHANGE, false) && StillExists(object))
        ProcessStateChange(object);
    return true;
}

// --- the base state handler ------------------------------------------------------------------

bool ActorController::HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state)
{
    if (!object || ActorHost::Get()->FollowsOthers())
        return false;
    // Messages are not acted on here; the answer merely accepts kind 3 in state 0 and declines the
    // rest.
    if (event == 2)
        return state == 0 && message && message->kind == 3;
    if (event != 1)
        return false;
    switch (state)
    {
    // These states claim the tick without doing anything, whereas a state number missing from the
    // switch returns false and makes HandleMessage try state 0.
    case 0:
    case 4:
    case 22:
        return true;
    case 1:
        SetSmoothMode(object, 2);
        SetAIStateTarget(object, 2);
        return true;
    case 2:
    case 3:
    case 5:
    case 16:
    {
        // Stays alive to the end of the block and so spans whichever of the four handlers runs.
        const StateQueryBounds bounds(GetInfluenceRadius(object), GetPosition(object));
        if (state == 2)
            DecideIdle(object);
        else if (state == 3)
            DecideIndoor(object);
        else if (state == 5)
            WatchWalk(object);
        else
            OnInteractionTick(object, GetInteractor(object), ValueOr<AnimCode>(*object, ANIMATION, AnimCode(0)));
        return true;
    }
    case 18:
        Decay(object);
        return true;
    default:
        return false;
    }
}

// Looks for something to do only once the actor stands or plays one of its idle animations. From
// another target animation it first starts the stand and leaves the choice to a later tick. A walk
// target is tried only if no need supplied one.
void ActorController::DecideIdle(GameObjectPtr actor)
{
    if (IsAttachedAnimation(actor))
    {
        PlayIdleAnimation(actor);
        return;
    }
    const AnimCode target = GetTargetAnimation(actor);
    if (target != kAnimStand && target != kAnimWaterStand && !IsIdleAnimation(actor, target))
    {
        StartAnimation(actor, kAnimStand);
        return;
    }
    int32 need = 0;
    if (ChooseNeedTarget(actor, need, false) || ChooseWalkTarget(actor))
    {
        OnPathStart(actor, false);
        SetAIStateTarget(actor, 5);
    }
}

// Tries a spot inside the interactor first, then the interactor itself. If both fail, the state
// stays 3 and the next tick tries again.
void ActorController::DecideIndoor(GameObjectPtr actor)
{
    const GameObjectPtr interactor = GetInteractor(actor);
    if (!interactor)
    {
        SetAIStateTarget(actor, 2);
        return;
    }
    if (WalkToIndoorSpot(actor, interactor))
    {
        SetAIStateTarget(actor, 5);
        return;
    }
    // Straight to the interactor, without curves.
    SetSmoothMode(actor, 0);
    if (GoToInteractor(actor, interactor, kAnimGoIndoor, false))
    {
        OnPathStart(actor, false);
        SetAIStateTarget(actor, 5);
    }
    // Reached whether or not the walk began, so the curve-free mode covers this one call only.
    SetSmoothMode(actor, 2);
}

// The order matters: a vanished interactor ends the walk before a new path is sought, and a lost
// path is replaced before arrival is tested. HasArrived is false away from the target, so without
// the repath an actor whose path was destroyed would stay in state 5.
bool ActorController::WatchWalk(GameObjectPtr actor)
{
    if (!IsInteractorInPlace(actor))
    {
        Stop(actor);
        SetAIStateTarget(actor, 2);
        return true;
    }
    if (NeedsPath(actor))
    {
        if (!RepathToTarget(actor))
        {
            Stop(actor);
            SetAIStateTarget(actor, 2);
        }
        return true;
    }
    if (!HasArrived(actor))
        return false;
    SetAIStateTarget(actor, actor->GetBoolVariable(INDOOR) ? 3 : 2);
    return true;
}

// With DECAYSPEED 0.5, an interval of 10 ticks and 100 ticks per day, each call adds 0.05. An
// object without DECAY is left alone, and one without DECAYSPEED gains nothing but is still
// destroyed if it already stands at the maximum.
void ActorController::Decay(GameObjectPtr object)
{
    float* decay = FindVariable<float>(*object, DECAY);
    if (!decay)
        return;
    const float maximum = ValueOr<float>(*object, MAXDECAY, 1.0f);
    if (*decay < maximum)
    {
        // Updated every interval ticks, the object decays by DECAYSPEED per game day.
        const float day = static_cast<float>(GLOBALDATE()->GetTicksPerDay());
        *decay += ValueOr<float>(*object, DECAYSPEED, 0.0f) * (static_cast<float>(m_iInterval) / day);
    }
    // Landing exactly on the maximum ends the object too; it would never decay further.
    if (*decay >= maximum)
    {
        *decay = maximum;
        AppGameObject::DestroyObject(object->GetId(), false, 0);
    }
}

// The list holds animation names, not codes, so the code is translated first. A code without a
// name never counts as idle.
bool ActorController::IsIdleAnimation(GameObjectPtr object, AnimCode code)
{
    if (!object)
        return false;
    const STDvector<String>* idle = FindVariable<STDvector<String>>(*object, IDLEANIMLIST);
    if (!idle || idle->empty())
        return false;
    const String name = AnimCodes::GetName(code);
    return !name.empty() && std::find(idle->begin(), idle->end(), name) != idle->end();
}
