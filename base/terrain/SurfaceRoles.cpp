/*
 * Keeps one unowned pointer to the surface roles, null until set.
 */
#include "base/terrain/SurfaceRoles.h"

namespace
{
ISurfaceRoles* s_pSurfaceRoles = nullptr;
} // namespace

void SetSurfaceRoles(ISurfaceRoles* roles)
{
    s_pSurfaceRoles = roles;
}

ISurfaceRoles* GetSurfaceRoles()
{
    return s_pSurfaceRoles;
}
