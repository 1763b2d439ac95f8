/*
 * Deletes the object whose count has run out.
 */
#include "base/gameobject/GameObjectPtr.h"

#include "base/gameobject/GameObject.h"

void GameObjectPtr::Destroy(GameObject* object)
{
    // Needs GameObject's full definition to run its destructor.
    delete object;
}
