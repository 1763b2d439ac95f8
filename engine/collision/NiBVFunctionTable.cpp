/*
 * Fills and empties the process-wide table that routes work on bounding volumes to a routine
 * chosen by kind. Fill builds four heap blocks, test and find for pairs of volumes and the same
 * two for a volume against a triangle, and stores them beside the stream creators and the
 * conversions. Clear frees the blocks and returns the table to nulls, so Fill must run before the
 * entries are used.
 */
#include "engine/collision/NiBVFunctionTable.h"

#include <initializer_list>

#include "engine/collision/NiBVFind.h"
#include "engine/collision/NiBVTest.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"

NiBVFunctionTable NiBVFunctionTable::ms_kTable;

namespace
{
// Row by first kind, column by second: Slot(1, 2) is 1 * 6 + 2 = 8 while Slot(2, 1) is 13, so the
// two orders of a pair are different slots.
constexpr int Slot(int first, int second)
{
    return first * NiBVFunctionTable::kKinds + second;
}

NiSphereBV& StaticSphere()
{
    // Built on the first call and kept until the program ends; Clear does not touch it.
    static NiSphereBV sphere(1.0f, NiPoint3::ZERO);
    return sphere;
}

// Overwrites the one shared sphere and hands out its address: the result holds until the next
// call, and the caller must not delete it.
NiBoundingVolume* BoundToStaticSphere(float radius, const NiPoint3& center)
{
    NiSphereBV& sphere = StaticSphere();
    sphere.SetSphere(NiBoundSphere(center, radius));
    return &sphere;
}

NiBoundingVolume* BoundToSphere(float radius, const NiPoint3& center)
{
    return new NiSphereBV(radius, center);
}

NiBoundingVolume* PointsToBox(std::uint16_t count, const NiPoint3* points)
{
    // No points means no box; the null return comes before anything is allocated.
    if (count == 0 || !points)
        return nullptr;
    NiOrientedBox box;
    box.FitPoints(count, points);
    auto* volume = new NiBoxBV;
    volume->SetBox(box);
    return volume;
}
} // namespace

void NiBVFunctionTable::Fill()
{
    NiBVFunctionTable& t = ms_kTable;
    t.m_apfnCreate[NiBoundingVolume::SPHERE_BV] = &NiSphereBV::CreateFromStream;
    t.m_apfnCreate[NiBoundingVolume::BOX_BV] = &NiBoxBV::CreateFromStream;
    t.m_apfnCreate[NiBoundingVolume::CAPSULE_BV] = &NiCapsuleBV::CreateFromStream;
    t.m_apfnCreate[NiBoundingVolume::LEGACY_BV] = &NiBoundingVolume::CreateFromLegacyStream;
    t.m_apfnCreate[NiBoundingVolume::UNION_BV] = &NiUnionBV::CreateFromStream;
    t.m_apfnCreate[NiBoundingVolume::HALFSPACE_BV] = &NiHalfSpaceBV::CreateFromStream;

    // A pair has its routine in one orientation; the dispatch mirrors the other. The union
    // routines reach their children through the dispatch.
    auto* test = new TestFunction[kKinds * kKinds]();
    // The trailing () zeroes the block, which is what leaves unassigned pairs null.
    auto* find = new FindFunction[kKinds * kKinds]();
    constexpr int kSphere = NiBoundingVolume::SPHERE_BV;
    constexpr int kBox = NiBoundingVolume::BOX_BV;
    constexpr int kCapsule = NiBoundingVolume::CAPSULE_BV;
    constexpr int kHalfSpace = NiBoundingVolume::HALFSPACE_BV;
    // The kinds in a row must match the parameter order of its routines: NiBVTest::BoxCapsule, for
    // one, casts its first volume to a box and its second to a capsule without a check.
    const struct
    {
        int first;
        int second;
        TestFunction test;
        FindFunction find;
    } pairs[] = {
        {kSphere, kSphere, &NiBVTest::SphereSphere, &NiBVFind::SphereSphere},
        {kBox, kSphere, &NiBVTest::BoxSphere, &NiBVFind::BoxSphere},
        {kBox, kCapsule, &NiBVTest::BoxCapsule, &NiBVFind::BoxCapsule},
        {kCapsule, kSphere, &NiBVTest::CapsuleSphere, &NiBVFind::CapsuleSphere},
        {kCapsule, kCapsule, &NiBVTest::CapsuleCapsule, &NiBVFind::CapsuleCapsule},
        {kHalfSpace, kSphere, &NiBVTest::HalfSpaceSphere, &NiBVFind::HalfSpaceSphere},
        {kHalfSpace, kBox, &NiBVTest::HalfSpaceBox, &NiBVFind::HalfSpaceBox},
        {kHalfSpace, kCapsule, &NiBVTest::HalfSpaceCapsule, &NiBVFind::HalfSpaceCapsule},
        {kHalfSpace, kHalfSpace, &NiBVTest::HalfSpaceHalfSpace, &NiBVFind::HalfSpaceHalfSpace},
    };
    for (const auto& pair : pairs)
    {
        test[Slot(pair.first, pair.second)] = pair.test;
        find[Slot(pair.first, pair.second)] = pair.find;
    }
    test[Slot(kBox, kBox)] = &NiBVTest::BoxBox;
    find[Slot(kBox, kBox)] = &NiBVFind::BoxBox;
    constexpr int kUnion = NiBoundingVolume::UNION_BV;
    // The union goes first because NiBVTest::UnionAny casts its first volume to a union.
    for (const int other : {0, 1, 2, 5})
    {
        test[Slot(kUnion, other)] = &NiBVTest::UnionAny;
        find[Slot(kUnion, other)] = &NiBVFind::UnionAny;
    }
    find[Slot(kUnion, NiBoundingVolume::LEGACY_BV)] = &NiBVFind::UnionAny;
    test[Slot(kUnion, kUnion)] = &NiBVTest::UnionUnion;
    find[Slot(kUnion, kUnion)] = &NiBVFind::UnionUnion;

    auto* testTriangle = new TestTriangleFunction[kKinds]();
    auto* findTriangle = new FindTriangleFunction[kKinds]();
    testTriangle[kSphere] = &NiBVTest::SphereTriangle;
    findTriangle[kSphere] = &NiBVFind::SphereTriangle;
    testTriangle[kBox] = &NiBVTest::BoxTriangle;
    findTriangle[kBox] = &NiBVFind::BoxTriangle;
    testTriangle[kCapsule] = &NiBVTest::CapsuleTriangle;
    findTriangle[kCapsule] = &NiBVFind::CapsuleTriangle;
    testTriangle[kHalfSpace] = &NiBVTest::HalfSpaceTriangle;
    findTriangle[kHalfSpace] = &NiBVFind::HalfSpaceTriangle;
    testTriangle[kUnion] = &NiBVTest::UnionTriangle;
    findTriangle[kUnion] = &NiBVFind::UnionTriangle;

    // Earlier blocks are not freed here, so a second Fill has to follow a Clear.
    t.m_pfnTest = test;
    t.m_pfnFind = find;
    t.m_pfnTestTriangle = testTriangle;
    t.m_pfnFindTriangle = findTriangle;
    t.m_pfnBoundToStaticSphere = &BoundToStaticSphere;
    t.m_pfnBoundToSphere = &BoundToSphere;
    t.m_pfnPointsToBox = &PointsToBox;
}

void NiBVFunctionTable::Clear()
{
    NiBVFunctionTable& t = ms_kTable;
    // delete[] accepts null, so this also works on a table that was never filled.
    delete[] t.m_pfnTest;
    delete[] t.m_pfnFind;
    delete[] t.m_pfnTestTriangle;
    delete[] t.m_pfnFindTriangle;
    // Without this reset the freed pointers would stay in the table and a second Clear would free
    // them again.
    t = NiBVFunctionTable();
}
