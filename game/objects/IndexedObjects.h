#pragma once
// The objects the object manager's index holds under a key, in a fixed order for the
// callers whose results must not depend on the index's hashing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

// Lowest id first; none for a key that is not indexed.
STDvector<GameObjectPtr> GetIndexedObjects(HashKey key);
