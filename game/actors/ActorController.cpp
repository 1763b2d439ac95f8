#include "game/actors/ActorController.h"

#include <cmath>
#include <numbers>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/GameObjectManager.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

bool ActorController::HasPath(const GameObjectPtr& actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    return path && path->size() > 1;
}

void ActorController::Interact(const GameObjectPtr& actor, const GameObjectPtr& interactor, int32 /*animation*/)
{
    if (!actor)
        return;
    const uint32 interactorId = interactor ? interactor->GetId() : 0;
    if (actor->HasVariable<uint32>(INTERACTORID))
        actor->GetVariable<uint32>(INTERACTORID) = interactorId;
}

GameObjectPtr ActorController::GetInteractor(const GameObjectPtr& actor)
{
    GameObjectPtr interactor;
    if (actor && actor->HasVariable<uint32>(INTERACTORID) && actor->GetVariable<uint32>(INTERACTORID) != 0)
        GameObjectManager::GetInstance()->GetObject(actor->GetVariable<uint32>(INTERACTORID), &interactor);
    return interactor;
}

void ActorController::SetTranslation(const GameObjectPtr& actor, const NiPoint3& position)
{
    if (!actor)
        return;
    if (actor->HasVariable<NiPoint3>(TRANSLATION))
        actor->GetVariable<NiPoint3>(TRANSLATION) = position;
}

void ActorController::SetRotation(const GameObjectPtr& actor, float angle)
{
    if (!actor)
        return;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    float wrapped = std::fmod(angle, kTwoPi);
    if (wrapped < 0.0f)
        wrapped += kTwoPi;
    if (!(wrapped < kTwoPi)) // a tiny negative angle rounds up to a full turn
        wrapped = 0.0f;
    if (actor->HasVariable<NiPoint3>(ROTATION))
        actor->GetVariable<NiPoint3>(ROTATION).z = wrapped;
}

void ActorController::SetAIStateTarget(const GameObjectPtr& actor, int32 state)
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
