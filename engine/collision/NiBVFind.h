#pragma once
// First-contact searches between moving volumes, placed in the pair table by kind. The
// first child (pair) of a union in child order that touches answers, even when a later
// one would touch earlier.
class NiBoundingVolume;
class NiPoint3;

class NiBVFind
{
public:
    static bool UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                         const NiPoint3& velocityB, float* time, NiPoint3* point, bool wantNormals,
                         NiPoint3* normalU, NiPoint3* normalB);
    static bool UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                           const NiBoundingVolume& w, const NiPoint3& velocityW, float* time, NiPoint3* point,
                           bool wantNormals, NiPoint3* normalU, NiPoint3* normalW);
    static bool UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                              const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity,
                              float* time, NiPoint3* point, bool wantNormals, NiPoint3* normalU,
                              NiPoint3* normalTriangle);
};
