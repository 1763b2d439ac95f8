/*
 * Tests triangles and bounding spheres against a rectangle in x and y, ignoring height; the
 * borders count as inside.
 */
#include "base/graphics/LayerRegion.h"

#include <cmath>
#include <initializer_list>

LayerRegion::LayerRegion(const NiPoint3& centre, float halfX, float halfY)
    : m_kCentre(centre), m_fHalfX(halfX), m_fHalfY(halfY)
{
}

LayerRegion::~LayerRegion() = default;

bool LayerRegion::TouchesTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) const
{
    for (const NiPoint3* p : {&a, &b, &c})
        if (std::fabs(p->x - m_kCentre.x) <= m_fHalfX && std::fabs(p->y - m_kCentre.y) <= m_fHalfY)
            return true;
    return false;
}

bool LayerRegion::TouchesBound(const NiPoint3& centre, float radius) const
{
    // A coarse test: with half sizes of 10, a radius of 5 centred 15 away on both axes passes,
    // though that circle misses the corner.
    return std::fabs(m_kCentre.x - centre.x) <= radius + m_fHalfX &&
           std::fabs(m_kCentre.y - centre.y) <= radius + m_fHalfY;
}
