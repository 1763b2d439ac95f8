#pragma once
// What the terrain layer needs of the rooms above it: the ground surfaces' roles, which the
// graphics library keeps. The application installs its host at start-up; tools and tests
// install their own. Without one there are no roles and every caller falls back to
// surface 0.
#include "base/utils/HostDoor.h"

class ISurfaceRoles;

class TerrainHost : public HostDoor<TerrainHost>
{
public:
    virtual ~TerrainHost() = default;

    // Null while no surfaces are set up.
    virtual const ISurfaceRoles* GetSurfaceRoles() const { return nullptr; }
};

// The installed host's roles.
const ISurfaceRoles* GetSurfaceRoles();
