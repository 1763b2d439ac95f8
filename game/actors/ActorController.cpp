/*
 * Supplies the plain base behaviour of the controller's hooks, which derived controllers replace
 * one by one. A blocked actor is brought to a stand and a finished animation gets its successor,
 * both handed back to the caller through the next parameter. The remaining decision hooks do
 * nothing or give a negative answer, so they have no effect until overridden.
 */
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

void ActorController::OnMoveBlocked(GameObjectPtr actor, GameObjectPtr blocker, float /*heading*/, AnimCode& next)
{
    if (!blocker)
        return;
    // The two codes differ on purpose: 109 is played next, while the order below sets 110 as the
    // target to settle in.
    next = kAnimStop;
    const NiPoint3 zero(0.0f, 0.0f, 0.0f);
    StartTargetMove(actor, zero, zero, kAnimStand);
}

void ActorController::ChooseNextAnimation(GameObjectPtr actor, AnimCode& next)
{
    if (!actor)
        return;
    AnimCode code = kAnimStand;
    if (AnimCodes::IsAttachedAnimation(GetTargetAnimation(actor)))
    {
        const GameObjectPtr interactor = GetInteractor(actor);
        // An interactor that lacks ANIMMOUNTED is treated like a missing one, so the attached
        // actor gets 349 in both cases.
        code = interactor && interactor->HasVariable<uint32>(ANIMMOUNTED)
                   ? AnimCode(interactor->GetVariable<uint32>(ANIMMOUNTED))
                   : kAnimStandMounted;
    }
    WriteTargetAnimation(actor, code);
    next = code;
}

void ActorController::OnSatisfactionDecreased(GameObjectPtr, int32, float) {}

bool ActorController::AcceptsObject(GameObjectPtr, GameObjectPtr, int32, bool& accepted)
{
    accepted = false;
    return false;
}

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

// --- queries ----------------------------------------------------------------------------------

bool ActorController::HasPath(GameObjectPtr actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    // A single point leaves nowhere to go, so it does not count as a path.
    return path && path->size() > 1;
}
