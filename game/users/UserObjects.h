#pragma once
// Helpers the user manager's files share.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

// The objects whose bool of key is true, by ascending id: the manager's index of key when
// the game declared it, else every object.
STDvector<GameObjectPtr> ObjectsFlagged(HashKey key);
GameObjectPtr FindUserObject(uint32 id);
