#include "game/build/UndoSystem.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"

UndoSystem* UNDOSYSTEM()
{
    return UndoSystem::Instance();
}

void UndoSystem::Clear()
{
    CallRecord::Add("UndoSystem::Clear");
}

void UndoSystem::RecordDestroyedObject(GameObjectPtr object, bool tracked)
{
    if (object && tracked)
        CallRecord::Add("UndoSystem::RecordDestroyedObject", object->GetId());
}
