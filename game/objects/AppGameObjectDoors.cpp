#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"
#include "game/objects/AppGameObject.h"

void AppGameObject::CreateDoors(GameObjectPtr building)
{
    if (building)
        CallRecord::Add("AppGameObject::CreateDoors", building->GetId());
}

void AppGameObject::DestroyDoors(GameObjectPtr building)
{
    if (building)
        CallRecord::Add("AppGameObject::DestroyDoors", building->GetId());
}
