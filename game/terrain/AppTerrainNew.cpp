#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/terrain/TerrainImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"

void AppTerrain::ClearObjects(bool keep)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    manager->RemoveAllObjects(!keep);
    STDvector<GameObjectPtr> remaining;
    for (const auto& entry : manager->m_Objects)
        remaining.push_back(entry.second);
    for (const GameObjectPtr& object : remaining)
        if (AppGameObject::IsActive(object))
            AppGameObject::Deactivate(object, false);
}

void AppTerrain::SetWaterLevel(float level, bool /*send*/)
{
    TERRAINIMPL()->m_fWaterLevel = level;
}
