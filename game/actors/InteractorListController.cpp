#include "game/actors/InteractorListController.h"

#include "base/gameobject/GameObject.h"
#include "game/objects/FindVariable.h"

void InteractorListController::ResetListCursor(GameObjectPtr actor, HashKey listKey, HashKey cursorKey)
{
    if (!actor)
        return;
    uint32* cursor = FindVariable<uint32>(*actor, cursorKey);
    if (!cursor)
        return;
    const STDvector<uint32>* list = FindVariable<STDvector<uint32>>(*actor, listKey);
    if (*cursor >= (list ? list->size() : 0u))
        *cursor = 0;
}
