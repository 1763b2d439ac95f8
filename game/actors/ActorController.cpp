#include "game/actors/ActorController.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"
#include "platform/pathengine/PathEnginePath.h"

bool ActorController::HasPath(const GameObjectPtr& actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    return path && path->size() > 1;
}

void ActorController::Interact(const GameObjectPtr& actor, const GameObjectPtr& interactor, int32 animation)
{
    if (!actor)
        return;
    const uint32 interactorId = interactor ? interactor->GetId() : 0;
    if (actor->HasVariable<uint32>(INTERACTORID))
        actor->GetVariable<uint32>(INTERACTORID) = interactorId;
    CallRecord::Add("ActorController::Interact " + std::to_string(animation), actor->GetId());
}
