/*
 * Asks the terrain host anew on each call, caching nothing.
 */
#include "base/terrain/TerrainHost.h"

const ISurfaceRoles* GetSurfaceRoles()
{
    return TerrainHost::Get()->GetSurfaceRoles();
}
