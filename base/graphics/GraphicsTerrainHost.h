#pragma once
// The terrain's host as the graphics library answers it: the ground surface manager's roles
// once its settings are read. The application and the tools that paint ground install it.
#include "base/terrain/TerrainHost.h"

class GraphicsTerrainHost final : public TerrainHost
{
public:
    const ISurfaceRoles* GetSurfaceRoles() const override;
};
