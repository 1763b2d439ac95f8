#include "base/terrain/WaterDepth.h"

#include "base/terrain/TerrainImpl.h"

float GetWaterDepthAt(float x, float y)
{
    if (!TerrainImpl::Exists())
        return 0.0f;
    const TerrainImpl& terrain = *TERRAINIMPL();
    const float size = terrain.GetWorldSize();
    // Written so that NaN counts as outside. A terrain not sized yet has no inside, though
    // its world size already has a value.
    if (!terrain.m_bHasWater || terrain.GetSize() < 2 || !(x >= 0.0f && x < size && y >= 0.0f && y < size))
        return 0.0f;
    // The smooth ground, the one the weather's ground emission stands on.
    float ground = 0.0f;
    if (!terrain.GetHeight(x, y, false, ground, nullptr))
        return 0.0f;
    const float depth = terrain.m_fWaterLevel - ground;
    return depth >= 0.0f ? depth : 0.0f;
}
