#include "engine/collision/NiBVFind.h"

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
    const NiBoundingVolume& b;
    const NiPoint3& velocityB;
    Outputs out;
};

struct TriangleArgs
{
    float dt;
    const NiPoint3& velocity;
    const NiPoint3& v0;
    const NiPoint3& v1;
    const NiPoint3& v2;
    const NiPoint3& triangleVelocity;
    Outputs out;
};
} // namespace

bool NiBVFind::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                        const NiPoint3& velocityB, float* time, NiPoint3* point, bool wantNormals,
                        NiPoint3* normalU, NiPoint3* normalB)
{
    PairArgs args{dt, velocityU, b, velocityB, {time, point, wantNormals, normalU, normalB}};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<PairArgs*>(context);
            return NiBoundingVolume::Find(a.dt, child, a.velocityA, a.b, a.velocityB, a.out.time, a.out.point,
                                          a.out.wantNormals, a.out.normalA, a.out.normalB);
        },
        &args);
}

bool NiBVFind::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& w,
                          const NiPoint3& velocityW, float* time, NiPoint3* point, bool wantNormals,
                          NiPoint3* normalU, NiPoint3* normalW)
{
    PairArgs args{dt, velocityU, w, velocityW, {time, point, wantNormals, normalU, normalW}};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& childU, void* context)
        {
            struct Inner
            {
                const PairArgs& a;
                const NiBoundingVolume& childU;
            } inner{*static_cast<PairArgs*>(context), childU};
            return static_cast<const NiUnionBV&>(inner.a.b)
                .VisitChildren(
                    [](const NiBoundingVolume& childW, void* innerContext)
                    {
                        const auto& in = *static_cast<Inner*>(innerContext);
                        const Outputs& o = in.a.out;
                        return NiBoundingVolume::Find(in.a.dt, in.childU, in.a.velocityA, childW, in.a.velocityB,
                                                      o.time, o.point, o.wantNormals, o.normalA, o.normalB);
                    },
                    &inner);
        },
        &args);
}

bool NiBVFind::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                             const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity, float* time,
                             NiPoint3* point, bool wantNormals, NiPoint3* normalU, NiPoint3* normalTriangle)
{
    TriangleArgs args{dt, velocity, v0, v1, v2, triangleVelocity, {time, point, wantNormals, normalU, normalTriangle}};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<TriangleArgs*>(context);
            return NiBoundingVolume::FindTriangle(a.dt, child, a.velocity, a.v0, a.v1, a.v2, a.triangleVelocity,
                                                  a.out.time, a.out.point, a.out.wantNormals, a.out.normalA,
                                                  a.out.normalB);
        },
        &args);
}
