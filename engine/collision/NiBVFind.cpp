#include "engine/collision/NiBVFind.h"

#include "engine/collision/NiBVTriangleArgs.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiPoint3.h"

namespace
{
struct Outputs
{
    float* time;
    NiPoint3* point;
    bool wantNormals;
    NiPoint3* normalA;
    NiPoint3* normalB;
};

struct PairArgs
{
    float dt;
    const NiPoint3& velocityA;
    const NiPoint3& velocityB;
    Outputs out;
};

struct TriangleArgs
{
    NiBVTriangleArgs in;
    Outputs out;
};

bool FindPairs(const NiBoundingVolume& u, const NiBoundingVolume& b, bool nested, PairArgs& args)
{
    return static_cast<const NiUnionBV&>(u).VisitPairs(
        b, nested,
        [](const NiBoundingVolume& child, const NiBoundingVolume& other, void* context)
        {
            const auto& a = *static_cast<PairArgs*>(context);
            return NiBoundingVolume::Find(a.dt, child, a.velocityA, other, a.velocityB, a.out.time, a.out.point,
                                          a.out.wantNormals, a.out.normalA, a.out.normalB);
        },
        &args);
}
} // namespace

bool NiBVFind::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                        const NiPoint3& velocityB, float* time, NiPoint3* point, bool wantNormals,
                        NiPoint3* normalU, NiPoint3* normalB)
{
    PairArgs args{dt, velocityU, velocityB, {time, point, wantNormals, normalU, normalB}};
    return FindPairs(u, b, false, args);
}

bool NiBVFind::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& w,
                          const NiPoint3& velocityW, float* time, NiPoint3* point, bool wantNormals,
                          NiPoint3* normalU, NiPoint3* normalW)
{
    PairArgs args{dt, velocityU, velocityW, {time, point, wantNormals, normalU, normalW}};
    return FindPairs(u, w, true, args);
}

bool NiBVFind::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                             const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity, float* time,
                             NiPoint3* point, bool wantNormals, NiPoint3* normalU, NiPoint3* normalTriangle)
{
    TriangleArgs args{{dt, velocity, v0, v1, v2, triangleVelocity}, {time, point, wantNormals, normalU, normalTriangle}};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<TriangleArgs*>(context);
            const NiBVTriangleArgs& in = a.in;
            return NiBoundingVolume::FindTriangle(in.dt, child, in.velocity, in.v0, in.v1, in.v2, in.triangleVelocity,
                                                  a.out.time, a.out.point, a.out.wantNormals, a.out.normalA,
                                                  a.out.normalB);
        },
        &args);
}
