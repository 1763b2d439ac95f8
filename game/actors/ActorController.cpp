#include "game/actors/ActorController.h"

#include "base/gameobject/GameObject.h"
#include "platform/pathengine/PathEnginePath.h"

bool ActorController::HasPath(const GameObjectPtr& actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    return path && path->size() > 1;
}
