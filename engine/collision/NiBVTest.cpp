#include "engine/collision/NiBVTest.h"

#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiPoint3.h"

namespace
{
struct PairArgs
{
    float dt;
    const NiPoint3& velocityA;
    const NiBoundingVolume& b;
    const NiPoint3& velocityB;
};

struct TriangleArgs
{
    float dt;
    const NiPoint3& velocity;
    const NiPoint3& v0;
    const NiPoint3& v1;
    const NiPoint3& v2;
    const NiPoint3& triangleVelocity;
};
} // namespace

bool NiBVTest::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                        const NiPoint3& velocityB)
{
    PairArgs args{dt, velocityU, b, velocityB};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<PairArgs*>(context);
            return NiBoundingVolume::Test(a.dt, child, a.velocityA, a.b, a.velocityB);
        },
        &args);
}

bool NiBVTest::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& w,
                          const NiPoint3& velocityW)
{
    PairArgs args{dt, velocityU, w, velocityW};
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
                        return NiBoundingVolume::Test(in.a.dt, in.childU, in.a.velocityA, childW, in.a.velocityB);
                    },
                    &inner);
        },
        &args);
}

bool NiBVTest::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                             const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity)
{
    TriangleArgs args{dt, velocity, v0, v1, v2, triangleVelocity};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<TriangleArgs*>(context);
            return NiBoundingVolume::TestTriangle(a.dt, child, a.velocity, a.v0, a.v1, a.v2, a.triangleVelocity);
        },
        &args);
}
