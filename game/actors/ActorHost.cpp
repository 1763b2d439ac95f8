#include "game/actors/ActorHost.h"

#include "base/terrain/WaterDepth.h"

float ActorHost::GetWaterDepthAt(TerrainImpl* /*terrain*/, float x, float y, bool /*flag*/)
{
    return ::GetWaterDepthAt(x, y);
}
