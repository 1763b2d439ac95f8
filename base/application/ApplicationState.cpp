/*
 * Answers whether an object takes clicks from boolean variables on the object itself.
 */
#include "base/application/ApplicationState.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

bool ApplicationState::ReactsToClick(const GameObjectPtr& object)
{
    // NOPICK wins: a portal that carries it gives false, as does a null object.
    if (!object || object->GetBoolVariable(NOPICK))
        return false;
    return object->GetBoolVariable(PORTAL) || object->GetBoolVariable(QUESTHOLDER) ||
           object->GetBoolVariable(AIRPLANE) || object->GetBoolVariable(PASSENGER);
}
