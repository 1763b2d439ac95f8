#pragma once
// Lookups the airline's files share: an object by its id, and the ids of an object's direct
// children (its limbs, node children and texture layers) in ascending order.
#include <set>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/Types.h"

// Empty for id 0, an unknown id or without an object manager.
inline GameObjectPtr AirlineObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

inline std::set<uint32> DirectChildIds(const GameObjectPtr& object)
{
    std::set<uint32> ids;
    ObjectSubordinator::GetInstance()->GetChildIds(object, ids);
    return ids;
}
