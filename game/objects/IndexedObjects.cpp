/*
 * Copies one key's bucket of the object manager's index into a vector of handles sorted by id,
 * leaving the index untouched.
 */
#include "game/objects/IndexedObjects.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"

STDvector<GameObjectPtr> GetIndexedObjects(HashKey key)
{
    STDvector<GameObjectPtr> objects;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto found = manager->m_HashKeyIndex.find(key);
    if (found == manager->m_HashKeyIndex.end())
        return objects;
    // Empty handles must be dropped here, since the sort reads every entry's id.
    for (const auto& [id, object] : found->second)
        if (object)
            objects.push_back(object);
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    return objects;
}
