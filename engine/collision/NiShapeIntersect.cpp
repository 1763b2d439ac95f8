/*
 * Solves the ray and triangle equations with every unknown still multiplied by the determinant,
 * and tests a ray against a sphere by signs and squares. Neither test needs a unit direction or a
 * square root, and the triangle test divides once, after the hit is certain. No state is kept, and
 * the triangle's out-parameters are written on a hit only.
 */
#include "engine/collision/NiShapeIntersect.h"

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiPoint3.h"

namespace
{
// Below this the ray counts as lying in the triangle's plane (absolute).
constexpr float kInPlane = 1e-5f;
} // namespace

bool NiShapeIntersect::RayTriangle(const NiPoint3& origin, const NiPoint3& direction, const NiPoint3& v0,
                                   const NiPoint3& v1, const NiPoint3& v2, bool frontFacesOnly,
                                   NiPoint3& hitPoint, float& t, float& u, float& v)
{
    const NiPoint3 edge1 = v1 - v0;
    const NiPoint3 edge2 = v2 - v0;
    const NiPoint3 p = direction.Cross(edge2);
    const float det = edge1.Dot(p);
    const NiPoint3 toOrigin = origin - v0;
    const NiPoint3 q = toOrigin.Cross(edge1);
    // The tests are written so that a non-finite value fails them.
    float scaledU, scaledV, scaledT;
    // det equals -direction . (edge1 x edge2), so it is positive when the ray meets the front.
    if (det >= kInPlane)
    {
        scaledU = toOrigin.Dot(p);
        if (!(scaledU >= 0.0f && scaledU <= det))
            return false;
        scaledV = direction.Dot(q);
        if (!(scaledV >= 0.0f && scaledU + scaledV <= det))
            return false;
        scaledT = edge2.Dot(q);
        if (!(scaledT >= 0.0f))
            return false;
    }
    else if (det <= -kInPlane)
    {
        // Seen from behind, the scaled values carry det's negative sign, so the comparisons turn
        // round: det -2 with scaledU -1 still gives u = 0.5.
        if (frontFacesOnly)
            return false;
        scaledU = toOrigin.Dot(p);
        if (!(scaledU <= 0.0f && scaledU >= det))
            return false;
        scaledV = direction.Dot(q);
        if (!(scaledV <= 0.0f && scaledU + scaledV >= det))
            return false;
        scaledT = edge2.Dot(q);
        if (!(scaledT <= 0.0f))
            return false;
    }
    else
    {
        return false;
    }
    const float inverse = 1.0f / det;
    u = scaledU * inverse;
    v = scaledV * inverse;
    t = scaledT * inverse;
    hitPoint = origin + direction * t;
    return true;
}

bool NiShapeIntersect::RayHitsSphere(const NiBoundSphere& sphere, const NiPoint3& origin,
                                     const NiPoint3& direction)
{
    const NiPoint3 k = origin - sphere.m_kCenter;
    const float outside = k.Dot(k) - sphere.m_fRadius * sphere.m_fRadius;
    if (outside <= 0.0f)
        return true;
    const float b = k.Dot(direction);
    // From outside, a ray that does not approach the centre can't reach the sphere.
    if (b >= 0.0f)
        return false;
    // The quadratic has a real root when this holds. Centre 0, radius 1, origin (-3,0,0),
    // direction (2,0,0): outside is 8, b is -6, and 32 <= 36 is a hit.
    return direction.Dot(direction) * outside <= b * b;
}
