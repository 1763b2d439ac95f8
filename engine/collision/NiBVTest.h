#pragma once
// Overlap tests between moving volumes, placed in the pair table by kind. The routines of
// the other kinds join as they are written.
#include "engine/main/NiPoint3.h"

class NiBoundSphere;
class NiBoundingVolume;
class NiOrientedBox;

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

    // The fifteen axes of two boxes in order (ids 1 to 3 the first box's faces, 4 to 6 the
    // second's, 7 to 15 their cross products, formed from axis dot products): the second
    // centre's offset from the first projected at the start and at the end, and the sum of
    // the two radii, go to the visitor. A false from it ends the walk with false.
    using BoxAxisVisitor = bool (*)(int id, float start, float end, float radius, void* context);
    static bool VisitBoxAxes(const NiOrientedBox& box0, const NiOrientedBox& box1, const NiPoint3& start,
                             const NiPoint3& end, BoxAxisVisitor visitor, void* context);

    // Two moving spheres as both sphere routines see them: the centre offset d, the
    // relative velocity w, w.w, d.w, d.d, the radius sum and its square.
    struct SpherePair
    {
        const NiBoundSphere& first;
        const NiBoundSphere& second;
        NiPoint3 d;
        NiPoint3 w;
        float aa;
        float bb;
        float dd;
        float sum;
        float r2;
    };
    static SpherePair MakeSpherePair(const NiBoundingVolume& a, const NiPoint3& velocityA,
                                     const NiBoundingVolume& b, const NiPoint3& velocityB);
};
