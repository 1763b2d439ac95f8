#pragma once
// Rays against triangles and spheres. A ray is origin + t direction for t >= 0; the
// direction need not be of unit length.
class NiBoundSphere;
class NiPoint3;

class NiShapeIntersect
{
public:
    // True when the ray meets the triangle (v0, v1, v2): the hit point, its ray parameter
    // t and the weights u of v1 and v (of v2). A triangle is seen from the front when the
    // ray runs against (v1 - v0) x (v2 - v0); with frontFacesOnly a back face misses. A ray
    // in the triangle's plane misses.
    static bool RayTriangle(const NiPoint3& origin, const NiPoint3& direction, const NiPoint3& v0,
                            const NiPoint3& v1, const NiPoint3& v2, bool frontFacesOnly, NiPoint3& hitPoint,
                            float& t, float& u, float& v);
    // True when the ray meets the sphere (always from an origin inside it).
    static bool RayHitsSphere(const NiBoundSphere& sphere, const NiPoint3& origin, const NiPoint3& direction);
};
