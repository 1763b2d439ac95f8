#pragma once
// Overlap tests between moving volumes, placed in the pair table by kind. The routines of
// the other kinds join as they are written.
class NiBoundingVolume;
class NiPoint3;

class NiBVTest
{
public:
    // The union's children in order; the first that overlaps becomes its hit child.
    static bool UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                         const NiPoint3& velocityB);
    static bool UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                           const NiBoundingVolume& w, const NiPoint3& velocityW);
    static bool UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                              const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity);
};
