#pragma once
// The candidate lists of ground cells an animal, visitor or passenger may use (rock and
// water sides, water, mud, lawn, way sides): each list of cell indices with a value per cell
// and a cursor that walks the list once per rating pass. So far the controller offers the one
// step the actor controllers take themselves, starting a new pass; filing, refreshing and
// rating the cells are still to come.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"

class CellListController : public AIController
{
public:
    // The cursor goes back to 0 when it stands at or past the end of the list (a missing list
    // counts as empty); nothing without a cursor.
    static void RestartCursor(GameObjectPtr object, HashKey listKey, HashKey cursorKey);
};
