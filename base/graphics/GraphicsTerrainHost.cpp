/*
 * Offers the ground surface manager as the terrain's role source, or null until its settings are
 * read.
 */
#include "base/graphics/GraphicsTerrainHost.h"

#include "base/graphics/GroundSurfaceManager.h"

const ISurfaceRoles* GraphicsTerrainHost::GetSurfaceRoles() const
{
    if (!GroundSurfaceManager::Exists() || !GROUNDSURFACEMANAGER()->HasReadSettings())
        return nullptr;
    return GROUNDSURFACEMANAGER();
}
