#include "game/terrain/AppTerrain.h"

#include "base/terrain/TerrainImpl.h"

AppTerrain* TERRAIN()
{
    return AppTerrain::Instance();
}

AppTerrain::AppTerrain() = default;

AppTerrain::~AppTerrain() = default;

bool AppTerrain::Initialize(bool /*resetWetness*/)
{
    Clear();
    const std::size_t n = TerrainImpl::Exists() ? static_cast<std::size_t>(TERRAINIMPL()->GetSize()) : 0;
    m_CellObjects.assign(n * n, GameObjectPtr());
    m_bInitialized = true;
    return true;
}

void AppTerrain::Clear()
{
    m_uTraversalPosition = 0;
    m_uSliceSize = 0;
    m_TraversalOrder.clear();
    m_SurfaceTable.clear();
    m_bInitialized = false;
}
