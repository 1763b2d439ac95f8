#include "base/terrain/WaterDepth.h"

#include "base/terrain/TerrainImpl.h"

float GetWaterDepthAt(const TerrainImpl* terrain, float x, float y, bool flag)
{
    if (!terrain || !terrain->m_bHasWater)
        return 0.0f;
    const float side = terrain->GetWorldSize();
    // Written so that NaN counts as outside. A terrain not sized yet has no inside, though
    // its world size already has a value.
    if (terrain->GetSize() < 2 || !(x >= 0.0f && x <= side && y >= 0.0f && y <= side))
        return 0.0f;
    float ground = 0.0f;
    if (!terrain->GetHeight(x, y, flag, ground, nullptr))
        return 0.0f;
    const float depth = terrain->m_fWaterLevel - ground;
    return depth >= 0.0f ? depth : 0.0f;
}

float GetWaterDepthAt(float x, float y)
{
    return GetWaterDepthAt(TerrainImpl::Exists() ? TERRAINIMPL() : nullptr, x, y, false);
}
