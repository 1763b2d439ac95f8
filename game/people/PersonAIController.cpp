/*
 * Runs a person's state machine: one call handles one tick, chosen by the state number.
 * PeopleFrame::IsStateTick filters the call first, then the matching case does its step and may
 * name the next state through SetAIStateTarget. Steps that differ between kinds of person go to
 * the virtual hooks, whose true or false answer picks the next state. The interactor carries the
 * context between ticks: the same slot is read as seat, building or passage, depending on the
 * state and the pose.
 */
#include "game/people/PersonAIController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/MessageController.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"

namespace
{
constexpr AnimCode kPersonAnimHang = AnimCode(161);
constexpr AnimCode kPersonAnimTurnLeft = AnimCode(111);
constexpr AnimCode kPersonAnimTurnRight = AnimCode(112);
} // namespace

bool PersonAIController::HandleState(GameObjectPtr person, int32 event, ActorMessage* message, int32 state)
{
    bool handled = false;
    // On false the tick ends here, and handled already holds the answer for the caller.
    if (!PeopleFrame::IsStateTick(person, event, message, state, handled))
        return handled;
    switch (state)
    {
    case PeopleFrame::kStateAny:
        // A state handler of this tick may have ended the person.
        if (StillExists(person))
        {
            const PeopleFrame::QueryScope bounds(*this, person);
            TickCatchAll(person);
        }
        return true;
    case PeopleFrame::kStateStart:
        // A hanging person stays in the start state and is tested again on each later tick, until
        // its target animation is no longer 161.
        if (GetTargetAnimation(person) != kPersonAnimHang)
        {
            PrepareStart(person);
            SetAIStateTarget(person, PeopleFrame::IndoorsOrOutdoors(person));
        }
        return true;
    // No QueryScope here, unlike the neighbouring cases: TickOutdoors sets its own bounds.
    case PeopleFrame::kStateOutdoors:
        TickOutdoors(person);
        return true;
    case PeopleFrame::kStateIndoors:
    {
        const PeopleFrame::QueryScope bounds(*this, person);
        TickIndoors(person);
        return true;
    }
    case PeopleFrame::kStateWaiting:
    {
        const PeopleFrame::QueryScope bounds(*this, person);
        const GameObjectPtr passage = GetInteractor(person);
        // The order matters, because the climb is itself the action. With waitsForWalkEnd set and
        // a path left, it is not tried; without the rule it is tried even during the walk. Until
        // it succeeds the person stays in this state.
        if (passage && !(m_Rules.waitsForWalkEnd && HasPath(person)) &&
            PassengerAIController::ClimbPassageStairs(person, passage))
            SetAIStateTarget(person, PeopleFrame::kStatePassageExit);
        return true;
    }
    case PeopleFrame::kStateUnderWay:
    {
        const PeopleFrame::QueryScope bounds(*this, person);
        PeopleFrame::TickUnderWay(*this, person);
        return true;
    }
    case PeopleFrame::kStatePausing:
        SetAIStateTarget(person, PeopleFrame::kStateOutdoors);
        return true;
    case PeopleFrame::kStatePassageCheck:
    case PeopleFrame::kStatePassageExit:
    case PeopleFrame::kStatePassageEntry:
    case PeopleFrame::kStatePassing:
        PeopleFrame::TickPassage(*this, person, state, m_Rules.pieceDifference);
        return true;
    case PeopleFrame::kStateAnimating:
    {
        const PeopleFrame::QueryScope bounds(*this, person);
        OnInteractionTick(person, GetInteractor(person), FindValueOr<AnimCode>(*person, ANIMATION, AnimCode(0)));
        return true;
    }
    case PeopleFrame::kStateDecaying:
        PeopleFrame::StepDecay(person, m_iInterval);
        return true;
    case PeopleFrame::kStateParked:
        return true;
    default:
        return false;
    }
}

void PersonAIController::ActOutdoors(const GameObjectPtr& person)
{
    if (IsAttachedAnimation(person))
    {
        const GameObjectPtr seat = GetInteractor(person);
        if (ChooseSeatedActivity(person, seat))
            SetAIStateTarget(person, PeopleFrame::kStateAnimating);
        else
            StartAnimation(person, kAnimStand, seat);
        return;
    }
    // A target of 111 (a turn) goes on to ChooseOutdoors at once. A pose outside the list only
    // gets the stand on this tick, and the choice waits for a later one.
    const AnimCode target = GetTargetAnimation(person);
    if (target != kAnimStand && target != kAnimWaterStand && !IsIdleAnimation(person, target) &&
        target != kAnimWalk && target != kPersonAnimTurnLeft && target != kPersonAnimTurnRight)
    {
        StartAnimation(person, kAnimStand);
        return;
    }
    ChooseOutdoors(person);
}

void PersonAIController::TickIndoors(const GameObjectPtr& person)
{
    const GameObjectPtr interactor = GetInteractor(person);
    if (!interactor)
    {
        SetAIStateTarget(person, PeopleFrame::kStateOutdoors);
        return;
    }
    if (IsAttachedAnimation(person))
    {
        // Boarding comes first, so a seated activity is chosen only when no ride was boarded. If
        // both answer false, the state stays and both are asked again next tick.
        if (PassengerAIController::BoardRideVehicle(person, interactor))
            SetAIStateTarget(person, PeopleFrame::kStateOutdoors);
        else if (ChooseSeatedActivityIndoors(person, interactor))
            SetAIStateTarget(person, PeopleFrame::kStateAnimating);
        return;
    }
    if (UseBuilding(person, interactor))
        SetAIStateTarget(person, PeopleFrame::kStateUnderWay);
    else if (FindValueOr<bool>(*interactor, BUILDING, false))
        PeopleFrame::EnterBuilding(*this, person, interactor);
}
