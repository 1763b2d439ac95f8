#include "base/graphics/GroundSurfaceManager.h"

GroundSurfaceManager* GROUNDSURFACEMANAGER()
{
    return GroundSurfaceManager::Instance();
}
