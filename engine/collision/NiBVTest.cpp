#include "engine/collision/NiBVTest.h"

#include "engine/collision/NiBVTriangleArgs.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiPoint3.h"

namespace
{
struct PairArgs
{
    float dt;
    const NiPoint3& velocityA;
    const NiPoint3& velocityB;
};


bool TestPairs(const NiBoundingVolume& u, const NiBoundingVolume& b, bool nested, PairArgs& args)
{
    return static_cast<const NiUnionBV&>(u).VisitPairs(
        b, nested,
        [](const NiBoundingVolume& child, const NiBoundingVolume& other, void* context)
        {
            const auto& a = *static_cast<PairArgs*>(context);
            return NiBoundingVolume::Test(a.dt, child, a.velocityA, other, a.velocityB);
        },
        &args);
}
} // namespace

bool NiBVTest::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& b,
                        const NiPoint3& velocityB)
{
    PairArgs args{dt, velocityU, velocityB};
    return TestPairs(u, b, false, args);
}

bool NiBVTest::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU, const NiBoundingVolume& w,
                          const NiPoint3& velocityW)
{
    PairArgs args{dt, velocityU, velocityW};
    return TestPairs(u, w, true, args);
}

bool NiBVTest::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity, const NiPoint3& v0,
                             const NiPoint3& v1, const NiPoint3& v2, const NiPoint3& triangleVelocity)
{
    NiBVTriangleArgs args{dt, velocity, v0, v1, v2, triangleVelocity};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<NiBVTriangleArgs*>(context);
            return NiBoundingVolume::TestTriangle(a.dt, child, a.velocity, a.v0, a.v1, a.v2, a.triangleVelocity);
        },
        &args);
}
