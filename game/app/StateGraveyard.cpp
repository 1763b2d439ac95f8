/*
 * Decides selection by two object flags, either of which suffices; a null object is refused.
 */
#include "game/app/StateGraveyard.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

bool StateGraveyard::IsObjectSelectable(const GameObjectPtr& object)
{
    return object && (object->GetBoolVariable(AIRPLANE) || object->GetBoolVariable(QUESTHOLDER));
}
