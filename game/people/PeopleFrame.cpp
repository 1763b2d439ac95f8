/*
 * Holds steps that the state machines of the people share: they read and write the person's
 * variables and steer it through ActorController. TickUnderWay covers an ordinary walk and
 * TickPassage the stages of a passage. Both first make sure that the interactor is still in place,
 * then renew a lost path, wait for arrival and set the next AI state. IsStateTick tells whether an
 * event is a tick to act on, and StepDecay ages an object until it is destroyed.
 */
#include "game/people/PeopleFrame.h"

#include <cmath>
#include <optional>

#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "game/actors/ActorController.h"
#include "game/actors/MessageController.h"
#include "game/actors/NavigatorController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/people/VisitorAIController.h"
#include "platform/pathengine/cPosition.h"

namespace
{
bool FrameFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

// The place the person walks to is taken now (something was put there on the way).
bool FrameTargetTaken(const GameObjectPtr& person)
{
    // Without a collision system no place counts as taken, so the walk goes on.
    if (!CollisionSystemImpl::Exists())
        return false;
    const String type = FindValueOr<String>(*person, COLLISIONTYPE, String());
    return COLLISIONSYSTEM()->TestCollisionAt(type, person, FindValueOr<cPosition>(*person, TARGETPOS, cPosition()),
                                              true);
}
} // namespace

bool PeopleFrame::IsBehaviourOff()
{
    return HasNetworkMode(BaseApplication::kClient) || PeopleHost::Get()->IsReplaying();
}

bool PeopleFrame::IsStateTick(const GameObjectPtr& object, int32 event, const ActorMessage* message, int32 state,
                              bool& handled)
{
    // Set first, so that it is defined on each way out. Only a tick returns true; an accepted
    // message in kStateAny sets handled but still returns false.
    handled = false;
    if (!object || IsBehaviourOff())
        return false;
    if (event == kEventMessage)
        handled = state == kStateAny && message && message->kind == kMessageAccepted;
    return event == kEventTick;
}

// Radius and position are read at construction. The ticks keep the scope as a local so that it
// spans the whole step.
PeopleFrame::QueryScope::QueryScope(NavigatorController& controller, const GameObjectPtr& object)
    : m_Bounds(controller.GetInfluenceRadius(object), controller.GetPosition(object))
{
}

// Ages the object by one interval; the result is true only in the call that destroys it.
bool PeopleFrame::StepDecay(const GameObjectPtr& object, int32 interval)
{
    if (!object)
        return false;
    float* decay = FindVariable<float>(*object, DECAY);
    if (!decay)
        return false;
    const float* maximum = FindVariable<float>(*object, MAXDECAY);
    const float limit = maximum ? *maximum : 1.0f;
    // Stops an object already at its limit from being destroyed a second time, and also ends the
    // step if either value is NaN.
    if (!(limit > *decay))
        return false;
    // In floating point: an interval shorter than a day would be no step at all in integers.
    const int64 ticksPerDay = CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0;
    if (ticksPerDay <= 0)
        return false;
    const float* speed = FindVariable<float>(*object, DECAYSPEED);
    // With 1000 ticks a day, an interval of 250 and a speed of 0.4, the step is 0.25 * 0.4 = 0.1.
    // A missing speed gives a step of 0.
    const double step = double(interval) / double(ticksPerDay) * (speed ? *speed : 0.0);
    // An infinite or NaN step would spoil the stored decay, so it is dropped.
    if (!std::isfinite(step))
        return false;
    // Compared as stored: a sum just short of the limit that rounds onto it must end the
    // object, or it would stay at the limit for good.
    const float grown = static_cast<float>(*decay + step);
    if (grown < limit)
    {
        *decay = grown;
        return false;
    }
    *decay = limit;
    // decay points to a variable of the object, so the final value is written before the object is
    // destroyed.
    AppGameObject::DestroyObject(object->GetId(), false, 0);
    return true;
}

// Checks whether the person can perform the animation where it is. If not, it is made to stand,
// animation is replaced and the result is true, so the caller must go on with the new value.
bool PeopleFrame::StandIfUnable(const GameObjectPtr& person, const GameObjectPtr& interactor, AnimCode& animation)
{
    const cPosition here = FindValueOr<cPosition>(*person, POSITION, cPosition(0, 0, -1));
    if (ActorController::CanStandAt(person, here, ActorController::GetHeading(person), interactor, animation, true))
        return false;
    ActorController::StartAnimation(person, ActorController::kAnimStand);
    // Indoors nobody counts as swimming. StartAnimation is given the plain standing animation,
    // while a swimmer's caller gets the water form of it.
    const bool swimming =
        !FrameFlag(person, INDOOR) && CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->IsSwimming(person);
    animation = swimming ? AnimCodes::ToWaterAnimation(ActorController::kAnimStand) : ActorController::kAnimStand;
    return true;
}

int32 PeopleFrame::IndoorsOrOutdoors(const GameObjectPtr& person)
{
    return FrameFlag(person, INDOOR) ? kStateIndoors : kStateOutdoors;
}

void PeopleFrame::TickUnderWay(ActorController& controller, const GameObjectPtr& person)
{
    // The shared way out when the walk cannot go on: the person stops, and kStateOutdoors can
    // choose something new.
    const auto giveUp = [&]
    {
        ActorController::Stop(person);
        controller.OnPathStart(person, false);
        ActorController::SetAIStateTarget(person, kStateOutdoors);
    };
    if (!ActorController::IsInteractorInPlace(person))
    {
        giveUp();
        return;
    }
    if (ActorController::NeedsPath(person))
    {
        // A new path takes up this tick; arrival is tested on a later one.
        if (!ActorController::RepathToTarget(person))
            giveUp();
        return;
    }
    if (ActorController::HasArrived(person))
    {
        controller.OnPathStart(person, false);
        ActorController::SetAIStateTarget(person, IndoorsOrOutdoors(person));
        return;
    }
    // From here on the target may change, so a person without gravity mode or a busy one is left
    // alone.
    if (!ActorController::GetGravityMode(person) || VisitorAIController::IsVisitorBusy(person))
        return;
    if (const GameObjectPtr interactor = ActorController::GetInteractor(person))
    {
        // A taken place does not end the visit: a new walk to the same interactor is tried for the
        // same animation, and only if that fails does the person give up.
        if (FrameTargetTaken(person) &&
            !ActorController::GoToInteractor(person, interactor, ActorController::GetTargetAnimation(person), false))
            giveUp();
        return;
    }
    // Reached only by a person walking without an interactor, so a walk to an object is not broken
    // off for a need.
    int32 need = 0;
    if (controller.ChooseNeedTarget(person, need, false))
    {
        ActorController::SetWayMode(person, false);
        controller.OnPathStart(person, false);
    }
}

void PeopleFrame::EnterBuilding(ActorController& controller, const GameObjectPtr& person,
                                const GameObjectPtr& building)
{
    // Straight to the building, without curves.
    ActorController::SetSmoothMode(person, 0);
    if (ActorController::GoToInteractor(person, building, ActorController::kAnimGoIndoor, false))
    {
        controller.OnPathStart(person, false);
        ActorController::SetWayMode(person, false);
        ActorController::SetAIStateTarget(person, kStateUnderWay);
    }
    // Restored whether or not a walk was started, so that mode 0 applies to this path only.
    ActorController::SetSmoothMode(person, 2);
}

void PeopleFrame::TickPassage(ActorController& controller, const GameObjectPtr& person, int32 state,
                              int32 difference)
{
    // Leaving a passage works on no surroundings; the other steps find places and paths.
    std::optional<QueryScope> bounds;
    // The optional lets the scope open on a condition and still last to the end of the function.
    if (state != kStatePassageExit)
        bounds.emplace(controller, person);
    if (!ActorController::IsInteractorInPlace(person))
    {
        ActorController::Stop(person);
        ActorController::SetAIStateTarget(person, kStateOutdoors);
        return;
    }
    // Only the crossing itself renews a lost path; if none is found, the person stops and goes on
    // in kStateIndoors.
    if (state == kStatePassing && ActorController::NeedsPath(person))
    {
        if (!ActorController::RepathToTarget(person))
        {
            ActorController::Stop(person);
            ActorController::SetAIStateTarget(person, kStateIndoors);
        }
        return;
    }
    if (!ActorController::HasArrived(person))
        return;
    // Handled before the passage is looked up, as this step does not use it.
    if (state == kStatePassageExit)
    {
        ActorController::SetAIStateTarget(person, kStateIndoors);
        return;
    }
    const GameObjectPtr passage = ActorController::GetInteractor(person);
    if (!passage)
        return;
    if (state == kStatePassageCheck)
    {
        // EnterPassage is asked only for a bridge. Another kind of passage, or a refusal, sends
        // the person to wait.
        ActorController::SetAIStateTarget(person, FrameFlag(passage, BRIDGE) &&
                                                          VisitorAIController::EnterPassage(person, passage)
                                                      ? kStatePassageEntry
                                                      : kStateWaiting);
        return;
    }
    if (state == kStatePassageEntry)
    {
        cPosition place;
        float heading = -1.0f;
        // The search fills in place and heading for GoTo. If either call fails, the state stays
        // kStatePassageEntry and a later tick tries again.
        if (ActorController::FindPlaceAlongActorFacing(person, place, passage, heading) &&
            ActorController::GoTo(person, place, heading, ActorController::kAnimStand, passage, difference, true))
            ActorController::SetAIStateTarget(person, kStatePassing);
        return;
    }
    bool more = false;
    // As long as CrossPassage returns false, the person stays in kStatePassing and a later tick
    // asks again.
    if (!StaffAIController::CrossPassage(person, passage, more))
        return;
    // Another stretch goes back to kStatePassageEntry whatever the kind of passage. Only after the
    // last one does the kind decide: a bridge ends in waiting, a tunnel or catwalk indoors.
    if (more)
        ActorController::SetAIStateTarget(person, kStatePassageEntry);
    else if (FrameFlag(passage, BRIDGE))
        ActorController::SetAIStateTarget(person, kStateWaiting);
    else if (FrameFlag(passage, TUNNEL) || FrameFlag(passage, CATWALK))
        ActorController::SetAIStateTarget(person, kStateIndoors);
}
