#include "game/actors/CellListController.h"

#include "base/gameobject/GameObject.h"
#include "game/objects/FindVariable.h"

void CellListController::RestartCursor(GameObjectPtr object, HashKey listKey, HashKey cursorKey)
{
    if (!object)
        return;
    uint32* cursor = FindVariable<uint32>(*object, cursorKey);
    if (!cursor)
        return;
    const STDvector<int32>* cells = FindVariable<STDvector<int32>>(*object, listKey);
    if (*cursor >= (cells ? cells->size() : 0u))
        *cursor = 0;
}
