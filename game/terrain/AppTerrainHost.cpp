/*
 * Answers from three flags of an object whether its influence area is shown; a null object has
 * none.
 */
#include "game/terrain/AppTerrainHost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

bool AppTerrainHost::HasInfluenceArea(GameObjectPtr object)
{
    return object && (object->GetBoolVariable(STAFF) || object->GetBoolVariable(HEATRADIATOR) ||
                      object->GetBoolVariable(COOLINGUNIT));
}
