#include "game/actors/ActorController.h"

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

// --- the controller's operations ------------------------------------------------------------

bool ActorController::Initialize()
{
    OnInitialize();
    return true;
}

void ActorController::Shutdown()
{
    OnShutdown();
}

bool ActorController::OnAddObject(GameObjectPtr object)
{
    if (!object)
        return true;
    object->m_sControllerName = GetName();
    UpdateNeedIndication(object);
    // The radius is only ever lowered to the maximum, never raised.
    if (object->HasVariable<float>(MAXINFLUENCERADIUS) && object->HasVariable<float>(INFLUENCERADIUS) &&
        object->GetVariable<float>(MAXINFLUENCERADIUS) < object->GetVariable<float>(INFLUENCERADIUS))
        object->GetVariable<float>(INFLUENCERADIUS) = object->GetVariable<float>(MAXINFLUENCERADIUS);
    HandleMessage(object, 3, nullptr);
    return true;
}

bool ActorController::OnRemoveObject(GameObjectPtr object)
{
    if (object)
        object->m_sControllerName.clear();
    return true;
}

void ActorController::OnUpdate(GameObjectPtr object)
{
    UpdateNeedIndication(object);
}

bool ActorController::HandleMessage(GameObjectPtr object, int32 event, ActorMessage* message)
{
    if (!object)
        return false;
    const int32 state = object->HasVariable<int32>(AISTATE) ? object->GetVariable<int32>(AISTATE) : 0;
    if (message && message->targetState > 0 && message->targetState != state)
        return false;
    if (!HandleState(object, event, message, state))
        HandleState(object, event, message, 0);
    return true;
}

void ActorController::OnMoveBlocked(GameObjectPtr actor, GameObjectPtr blocker, float /*heading*/, AnimCode& next)
{
    if (!blocker)
        return;
    next = kAnimStop;
    const NiPoint3 zero(0.0f, 0.0f, 0.0f);
    StartTargetMove(actor, zero, zero, kAnimStand);
}

bool ActorController::WalkToPoint(GameObjectPtr, const NiPoint3&, AnimCode, float)
{
    return false;
}

void ActorController::OnStartAction(GameObjectPtr, GameObjectPtr, AnimCode&) {}

bool ActorController::OnInteractionTick(GameObjectPtr, GameObjectPtr, AnimCode)
{
    return false;
}

void ActorController::OnAnimationChanged(GameObjectPtr, AnimCode, AnimCode) {}

void ActorController::ChooseNextAnimation(GameObjectPtr actor, AnimCode& next)
{
    if (!actor)
        return;
    AnimCode code = kAnimStand;
    if (AnimCodes::IsAttachedAnimation(GetTargetAnimation(actor)))
    {
        const GameObjectPtr interactor = GetInteractor(actor);
        code = interactor && interactor->HasVariable<uint32>(ANIMMOUNTED)
                   ? AnimCode(interactor->GetVariable<uint32>(ANIMMOUNTED))
                   : kAnimStandMounted;
    }
    WriteTargetAnimation(actor, code);
    next = code;
}

void ActorController::OnNeedSatisfied(GameObjectPtr, int32) {}

void ActorController::OnSatisfactionIncreased(GameObjectPtr, int32, float) {}

void ActorController::OnSatisfactionDecreased(GameObjectPtr, int32, float) {}

AnimCode ActorController::GetActionForObject(GameObjectPtr, GameObjectPtr, float&)
{
    return AnimCode(0);
}

AnimCode ActorController::EvaluateNeedObject(GameObjectPtr, GameObjectPtr, int32, float&)
{
    return AnimCode(0);
}

AnimCode ActorController::EvaluatePosition(GameObjectPtr, const cPosition&, float, float&)
{
    return AnimCode(0);
}

AnimCode ActorController::EvaluateNeedPosition(GameObjectPtr, const cPosition&, float, int32, float&)
{
    return AnimCode(0);
}

bool ActorController::AcceptsObject(GameObjectPtr, GameObjectPtr, int32, bool& accepted)
{
    accepted = false;
    return false;
}

bool ActorController::GoToObject(GameObjectPtr, GameObjectPtr, AnimCode)
{
    return false;
}

bool ActorController::ChooseNeedTarget(GameObjectPtr, int32&, bool)
{
    return false;
}

bool ActorController::ChooseWalkTarget(GameObjectPtr)
{
    return false;
}

bool ActorController::FollowLeader(GameObjectPtr, AnimCode)
{
    return false;
}

bool ActorController::WalkToIndoorSpot(GameObjectPtr, GameObjectPtr)
{
    return false;
}

bool ActorController::PlayIdleAnimation(GameObjectPtr)
{
    return false;
}

void ActorController::OnPathStart(GameObjectPtr, bool) {}

void ActorController::UpdateCondition(GameObjectPtr, int32) {}

GameObjectPtr ActorController::FindTargetObject(GameObjectPtr, int32)
{
    return GameObjectPtr();
}

bool ActorController::IsThreatenedBy(GameObjectPtr, GameObjectPtr)
{
    return false;
}

void ActorController::OnWaypointAction(GameObjectPtr, GameObjectPtr, AnimCode&) {}

void ActorController::UpdateNeedIndication(GameObjectPtr) {}

// --- queries and the state target -------------------------------------------------------------

bool ActorController::HasPath(GameObjectPtr actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    return path && path->size() > 1;
}

void ActorController::SetAIStateTarget(GameObjectPtr actor, int32 state)
{
    if (!actor)
        return;
    if (actor->HasVariable<int32>(AISTATETARGET) && actor->GetVariable<int32>(AISTATETARGET) != state)
    {
        actor->GetVariable<int32>(AISTATETARGET) = state;
        if (actor->HasVariable<bool>(AISTATECHANGE))
            actor->GetVariable<bool>(AISTATECHANGE) = true;
    }
}

int32 ActorController::GetAIStateTarget(GameObjectPtr actor)
{
    return actor && actor->HasVariable<int32>(AISTATETARGET) ? actor->GetVariable<int32>(AISTATETARGET) : 0;
}
