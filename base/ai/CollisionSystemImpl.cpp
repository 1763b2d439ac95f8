/*
 * Finds the mesh position at an angle and distance from another and tells whether a position is
 * valid, with or without a mesh.
 */
#include "base/ai/CollisionSystemImpl.h"

#include <cmath>

#include "platform/pathengine/iMesh.h"

CollisionSystemImpl* COLLISIONSYSTEM()
{
    return CollisionSystemImpl::Instance();
}

bool CollisionSystemImpl::FindPointAtDistance(const cPosition& from, float angle, float distance, cPosition& out)
{
    const int32 x = static_cast<int32>(std::lround(from.x + distance * std::cos(angle)));
    const int32 y = static_cast<int32>(std::lround(from.y + distance * std::sin(angle)));
    // Without a mesh the start's cell is carried over, so a start of cell -1 still fails.
    out = m_pMesh ? m_pMesh->positionFor3DPoint(x, y, 0) : cPosition(x, y, from.cell);
    return IsValidPosition(out);
}

bool CollisionSystemImpl::IsValidPosition(const cPosition& position) const
{
    if (position.cell == -1)
        return false;
    return !m_pMesh || m_pMesh->positionIsValid(position);
}
