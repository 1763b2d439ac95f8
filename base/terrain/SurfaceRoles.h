#pragma once
// What the ground grid and the terrain brush ask of the ground surfaces. The surface
// manager (base/graphics) answers it; the terrain layer reaches it through TerrainHost.
#include <string>

#include "base/utils/Types.h"

class ISurfaceRoles
{
public:
    virtual ~ISurfaceRoles() = default;
    // Surface index of a role: 0-3 the four rock directions, 4 snow, 5 the default surface.
    virtual int32 GetRoleIndex(int32 role) const = 0;
    // One rock surface stands for all four directions.
    virtual bool IsSingleRock() const = 0;
    // The surface that stands for all rock while IsSingleRock holds.
    virtual int32 GetSingleRockIndex() const = 0;
    virtual int32 GetSurfaceCount() const = 0;
    // 0 when no surface has the name.
    virtual int32 GetSurfaceIndex(const std::string& name) const = 0;
};
