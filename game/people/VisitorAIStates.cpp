// The visitor's state machine: in each state on each tick, whether the walk or action goes
// on, what the visitor does next and which state follows. The choices themselves are in
// VisitorAIChoices.cpp, the uses of seats, shops and passages in VisitorAIPurchases.cpp.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/MessageController.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/VisitorAIController.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr AnimCode kAnimHang = AnimCode(161);
constexpr AnimCode kStatesAnimTurnLeft = AnimCode(111);
constexpr AnimCode kStatesAnimTurnRight = AnimCode(112);

bool StateFlag(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

int32 IndoorsOrOutdoors(const GameObjectPtr& visitor)
{
    return StateFlag(*visitor, INDOOR) ? PeopleFrame::kStateIndoors : PeopleFrame::kStateOutdoors;
}
} // namespace

bool VisitorAIController::IsVisitorBusy(const GameObjectPtr& visitor)
{
    return visitor && (IsAnimationRunning(visitor) || IsInTransition(visitor) || IsBlending(visitor) ||
                       IsAttachedAnimation(visitor) || StateFlag(*visitor, INDOOR));
}

bool VisitorAIController::HandleState(GameObjectPtr visitor, int32 event, ActorMessage* message, int32 state)
{
    if (!visitor || PeopleFrame::IsBehaviourOff())
        return false;
    if (state == PeopleFrame::kStateAny)
    {
        if (event == PeopleFrame::kEventMessage)
            return message && message->kind == PeopleFrame::kMessageAccepted;
        if (event != PeopleFrame::kEventTick)
            return false;
        // A state handler of this tick may have ended the visitor.
        if (StillExists(visitor))
        {
            PeopleFrame::QueryScope bounds(*this, visitor);
            UpdateCondition(visitor, 0);
            CheckUrges(visitor);
        }
        return true;
    }
    if (event != PeopleFrame::kEventTick)
        return false;
    switch (state)
    {
    case PeopleFrame::kStateStart:
        if (GetTargetAnimation(visitor) != kAnimHang)
            SetAIStateTarget(visitor, IndoorsOrOutdoors(visitor));
        return true;
    case PeopleFrame::kStateOutdoors:
        TickOutdoors(visitor);
        return true;
    case PeopleFrame::kStateIndoors:
    {
        PeopleFrame::QueryScope bounds(*this, visitor);
        TickIndoors(visitor);
        return true;
    }
    case PeopleFrame::kStateWaiting:
    {
        PeopleFrame::QueryScope bounds(*this, visitor);
        // Waits on the bridge until its walk there has ended.
        const GameObjectPtr passage = GetInteractor(visitor);
        if (passage && !HasPath(visitor) && PassengerAIController::ClimbPassageStairs(visitor, passage))
            SetAIStateTarget(visitor, PeopleFrame::kStatePassageExit);
        return true;
    }
    case PeopleFrame::kStateUnderWay:
    {
        PeopleFrame::QueryScope bounds(*this, visitor);
        PeopleFrame::TickUnderWay(*this, visitor);
        return true;
    }
    case PeopleFrame::kStatePausing:
        SetAIStateTarget(visitor, PeopleFrame::kStateOutdoors);
        return true;
    case PeopleFrame::kStatePassageCheck:
    case PeopleFrame::kStatePassageExit:
    case PeopleFrame::kStatePassageEntry:
    case PeopleFrame::kStatePassing:
        PeopleFrame::TickPassage(*this, visitor, state, 0);
        return true;
    case PeopleFrame::kStateAnimating:
    {
        PeopleFrame::QueryScope bounds(*this, visitor);
        OnInteractionTick(visitor, GetInteractor(visitor), FindValueOr<AnimCode>(*visitor, ANIMATION, AnimCode(0)));
        return true;
    }
    case PeopleFrame::kStateDecaying:
        PeopleFrame::StepDecay(visitor, m_iInterval);
        return true;
    case PeopleFrame::kStateParked:
        return true;
    default:
        return false;
    }
}

void VisitorAIController::TickOutdoors(const GameObjectPtr& visitor)
{
    if (!GetGravityMode(visitor))
        return;
    if (FindValueOr<String>(*visitor, APPSTATE, String()).empty() &&
        FindValueOr<WString>(*visitor, APPLOCATION, WString()).empty())
    {
        // It belongs to no state or location any more: nothing can show or reach it.
        AppGameObject::DestroyObject(visitor->GetId(), false, 0);
        return;
    }
    // The outdoors bounds have no mesh origin.
    const cPosition here = FindValueOr<cPosition>(*visitor, POSITION, cPosition());
    const StateQueryBounds bounds(FindValueOr<float>(*visitor, INFLUENCERADIUS, 0.0f), cPosition(here.x, here.y, -1));
    if (IsAttachedAnimation(visitor))
    {
        const GameObjectPtr seat = GetInteractor(visitor);
        if (ChooseMountedAction(visitor, seat))
            SetAIStateTarget(visitor, PeopleFrame::kStateAnimating);
        else
            StartAnimation(visitor, kAnimStand, seat);
        return;
    }
    const AnimCode target = GetTargetAnimation(visitor);
    if (target != kAnimStand && target != kAnimWaterStand && !IsIdleAnimation(visitor, target) &&
        target != kAnimWalk && target != kStatesAnimTurnLeft && target != kStatesAnimTurnRight)
    {
        StartAnimation(visitor, kAnimStand);
        return;
    }
    ChooseOutdoors(visitor);
}

void VisitorAIController::TickIndoors(const GameObjectPtr& visitor)
{
    const GameObjectPtr interactor = GetInteractor(visitor);
    if (!interactor)
    {
        SetAIStateTarget(visitor, PeopleFrame::kStateOutdoors);
        return;
    }
    if (IsAttachedAnimation(visitor))
    {
        if (PassengerAIController::BoardRideVehicle(visitor, interactor))
            SetAIStateTarget(visitor, PeopleFrame::kStateOutdoors);
        else if (ChooseMountedActionIndoors(visitor, interactor))
            SetAIStateTarget(visitor, PeopleFrame::kStateAnimating);
        return;
    }
    if (UseInteractor(visitor, interactor))
    {
        SetAIStateTarget(visitor, PeopleFrame::kStateUnderWay);
        return;
    }
    if (StateFlag(*interactor, BUILDING))
        PeopleFrame::EnterBuilding(*this, visitor, interactor);
}
