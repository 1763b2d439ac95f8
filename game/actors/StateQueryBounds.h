#pragma once
// While a state's tick works, the collision queries stay round the actor: the query centre
// and radius are set on construction and the radius is 0 again on destruction. The actor
// base's states and the avatars' share it.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "platform/pathengine/cPosition.h"

class StateQueryBounds
{
public:
    StateQueryBounds(float radius, const cPosition& centre)
        : m_pWorld(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr)
    {
        if (!m_pWorld)
            return;
        // Truncated; a radius that is no number or beyond the integers bounds nothing.
        const bool whole = std::isfinite(radius) && std::fabs(radius) < 2.0e9f;
        m_pWorld->BoundQueries(whole ? static_cast<int32>(radius) : 0, centre);
    }
    ~StateQueryBounds()
    {
        if (m_pWorld)
            m_pWorld->UnboundQueries();
    }
    StateQueryBounds(const StateQueryBounds&) = delete;
    StateQueryBounds& operator=(const StateQueryBounds&) = delete;

private:
    CollisionSystemImpl* m_pWorld;
};
