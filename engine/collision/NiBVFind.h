#pragma once
// First-contact searches between moving volumes, placed in the pair table by kind. The
// first child (pair) of a union in child order that touches answers, even when a later
// one would touch earlier.
#include "engine/collision/NiBoxShape.h"
#include "engine/collision/NiSegmentShape.h"

class NiBoundingVolume;

class NiBVFind
{
public:
    static bool UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                         const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                         bool wantNormals, NiPoint3* normalU, NiPoint3* normalB);
    static bool UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                           const NiBoundingVolume& w, const NiPoint3& velocityW, float* time, NiPoint3* point,
                           bool wantNormals, NiPoint3* normalU, NiPoint3* normalW);
    static bool UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity,
                              const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                              const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                              bool wantNormals, NiPoint3* normalU, NiPoint3* normalTriangle);

    // Spheres and capsules; a capsule stands in by spheres on its segment.
    static bool SphereSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                             NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool CapsuleSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                              const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                              NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool CapsuleCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                               const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                               NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool SphereTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                               const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                               const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                               bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle);
    static bool CapsuleTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                                bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle);

    // The half-space first: its solid side is normal . x >= constant.
    static bool HalfSpaceSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool HalfSpaceBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                             NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool HalfSpaceCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                 const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                 NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool HalfSpaceHalfSpace(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                   const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                   NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool HalfSpaceTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                  const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                  const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                                  bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle);

    // Root-search gaps: squared distance at time t minus the squared contact radius. The
    // record is a triangle gap record of this class; it keeps the triangle parameters of
    // the latest evaluation.
    static float SphereTriangleGap(float t, void* record);
    static float CapsuleTriangleGap(float t, void* record);

    // Boxes: root searches on the distance to the box in corner form.
    static bool BoxSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                          const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                          bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    static bool BoxCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                           const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                           bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);

    // The shape moving against a box held still: its place at time 0 (a sphere centre is
    // a segment of no length), its velocity relative to the box, the box, the squared
    // radius, and the box parameters of the latest evaluation.
    struct BoxGapRecord
    {
        NiSegmentShape shape;
        NiPoint3 velocity;
        NiBoxShape box;
        float radius2 = 0.0f;
        float s = 0.0f;
        float t = 0.0f;
        float u = 0.0f;
    };
    // The record is a BoxGapRecord.
    static float BoxSphereGap(float t, void* record);
    static float BoxCapsuleGap(float t, void* record);

    // Separating axes with entry times; the point lies on the features that meet.
    static bool BoxBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                       const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                       bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    // Pulls the point onto each box it lies clearly off (a box that never comes within 0.01
    // of it over the interval); a coordinate within 99 percent of the extent stays. Returns
    // whether it moved the point.
    static bool RefineBoxContact(float dt, const NiBoundingVolume& first, const NiPoint3& firstVelocity,
                                 const NiBoundingVolume& second, const NiPoint3& secondVelocity,
                                 const float* time, NiPoint3* point);
    // Separating axes with entry times; the normals are the triangle's face normal.
    static bool BoxTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                            const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                            const NiPoint3& triangleVelocity, float* time, NiPoint3* point, bool wantNormals,
                            NiPoint3* normalVolume, NiPoint3* normalTriangle);
};
