#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/GraphicSettings.h"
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

bool AppTerrain::NewTerrain(int32 tiles, int32 tileVertices, float cellSize)
{
    ClearObjects(false);
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->Init(tiles, tileVertices, cellSize, GetGraphicSettings().terrainResolution);
    terrain->m_kGroundGrid.UpdateHeightRange();
    terrain->m_kGroundGrid.ComputeNormals();
    m_HighlightedCells.clear();
    m_HeatedCells.clear();
    m_CooledCells.clear();
    CELLPARTITIONSYSTEM()->Rebuild();
    Initialize(true);
    COLLISIONSYSTEM()->LoadPathEngine(tiles, tileVertices, static_cast<int32>(cellSize));
    terrain->MarkBorder();
    UpdateAllCells(1);
    UpdateAllCells(4);
    UpdateAllCells(0);
    return true;
}
