#pragma once
// Helpers the user manager's files share.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

// The objects whose bool of key is true, by ascending id: the manager's index of key when
// the game declared it, else every object.
STDvector<GameObjectPtr> ObjectsFlagged(HashKey key);
GameObjectPtr FindUserObject(uint32 id);
// False, with a console record the first time for each entry, for an object whose data has
// no entry: the loads of profiles and locations drop such an object, so a save that held it
// would lose it, and every id of it a list holds, on the next load.
bool LoadKeepsObject(const GameObjectPtr& object);
