#pragma once
// The candidate lists of objects an actor meets (eat, play, doors, ...): each list of ids
// with a value per id and a cursor that walks the list once per rating pass. So far the
// controller offers the one step the actor controllers take themselves, starting a new pass;
// the filling, pruning and rating of the lists are still to come.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"

class InteractorListController : public AIController
{
public:
    // The cursor goes back to 0 when it stands at or past the end of the list (a missing list
    // counts as empty); nothing without a cursor.
    static void ResetListCursor(GameObjectPtr actor, HashKey listKey, HashKey cursorKey);
};
