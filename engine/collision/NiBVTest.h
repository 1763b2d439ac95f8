#pragma once
// Overlap tests between moving volumes, placed in the pair table by kind. The routines of
// the other kinds join as they are written.
class NiBoundingVolume;
class NiPoint3;

class NiBVTest
{
public:
    // The union's children in order; the first that overlaps becomes its hit child.
    static bool UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                         const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                           const NiBoundingVolume& w, const NiPoint3& velocityW);
    static bool UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity,
                              const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                              const NiPoint3& triangleVelocity);

    // Spheres and capsules; a capsule stands in by spheres on its segment.
    static bool SphereSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool CapsuleSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                              const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool CapsuleCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                               const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool SphereTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                               const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                               const NiPoint3& triangleVelocity);
    static bool CapsuleTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                const NiPoint3& triangleVelocity);

    // The half-space first: its solid side is normal . x >= constant.
    static bool HalfSpaceSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool HalfSpaceBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool HalfSpaceCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                 const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool HalfSpaceHalfSpace(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                   const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool HalfSpaceTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                  const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                  const NiPoint3& triangleVelocity);

    // Whether a shape bounded by the sphere (centre, radius), moving by velocity over dt
    // relative to the triangle's plane, can reach that plane; false only when it stays
    // clearly on one side. A degenerate triangle never rules anything out.
    static bool CanReachTrianglePlane(float dt, const NiPoint3& center, float radius,
                                      const NiPoint3& velocity, const NiPoint3& v0, const NiPoint3& edge0,
                                      const NiPoint3& edge1);

    // Boxes: separating axes over the interval, or distances to the box in corner form.
    static bool BoxBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                       const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool BoxSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                          const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool BoxCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                           const NiBoundingVolume& b, const NiPoint3& velocityB);
    static bool BoxTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                            const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                            const NiPoint3& triangleVelocity);
};
