/*
 * Checks exact comparison of segments and capsules, and the edges and unit normal that a triangle
 * derives from its corners.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/collision/NiCapsuleShape.h"
#include "engine/collision/NiSegmentShape.h"
#include "engine/collision/NiTriangleShape.h"
#include "engine/main/NiPoint3.h"

TEST(NiShapeValuesTest, SegmentsAndCapsulesCompareExactly)
{
    // The second point is the whole way to the far end, not the end itself: 3 + 0.5 * 4 = 5 in z.
    const NiSegmentShape segment(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 5.0f), segment.PointAt(0.5f));

    NiSegmentShape other = segment;
    EXPECT_EQ(segment, other);
    // About two float steps above 4, so a comparison with a tolerance of 1e-5 would fail here.
    other.m_kDirection.z = 4.0f + 1e-6f;
    EXPECT_NE(segment, other);
    other = segment;
    other.m_kOrigin.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(other, other);

    const NiCapsuleShape capsule(segment, 0.5f);
    EXPECT_EQ(capsule, NiCapsuleShape(segment, 0.5f));
    EXPECT_NE(capsule, NiCapsuleShape(segment, 0.25f));
    EXPECT_NE(capsule, NiCapsuleShape(NiSegmentShape(segment.m_kOrigin, NiPoint3(0.0f, 4.0f, 0.0f)), 0.5f));
}

TEST(NiShapeValuesTest, TriangleNormalFollowsItsEdgesAndIsZeroWithoutArea)
{
    const NiTriangleShape triangle = NiTriangleShape::FromCorners(
        NiPoint3(1.0f, 1.0f, 1.0f), NiPoint3(3.0f, 1.0f, 1.0f), NiPoint3(1.0f, 1.0f, 4.0f));
    EXPECT_EQ(NiPoint3(2.0f, 0.0f, 0.0f), triangle.m_kEdge0);
    EXPECT_EQ(NiPoint3(0.0f, 0.0f, 3.0f), triangle.m_kEdge1);
    // (2, 0, 0) x (0, 0, 3) = (0, -6, 0), scaled to length 1.
    EXPECT_EQ(NiPoint3(0.0f, -1.0f, 0.0f), triangle.GetUnitNormal());

    // Built from edges, not corners. They are parallel, so their cross product is zero and has no
    // direction to scale.
    const NiTriangleShape flat(NiPoint3(), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(NiPoint3(0.0f, 0.0f, 0.0f), flat.GetUnitNormal());
}
