/*
 * Gives access to the undo singleton; recording and clearing keep nothing yet.
 */
#include "game/build/UndoSystem.h"

#include "base/gameobject/GameObject.h"

UndoSystem* UNDOSYSTEM()
{
    return UndoSystem::Instance();
}

void UndoSystem::Clear() {}

void UndoSystem::RecordDestroyedObject(GameObjectPtr /*object*/, bool /*tracked*/) {}
