/*
 * Runs rays against one triangle and one sphere and compares the answers with tables of expected
 * results. Each loop feeds a row to the routine and prints the row's name on a mismatch. The
 * triangle rows also check the outputs of a hit, while the sphere rows check only hit or miss.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/collision/NiShapeIntersect.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiPoint3.h"

namespace
{
// Comparisons with NaN are false, so a check that only rejects out-of-range values would let it
// pass; the rows that use it expect a miss.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(NiShapeIntersectTest, RayTriangleCases)
{
    // Seen from +z it is the front face: (v1 - v0) x (v2 - v0) = +z.
    const NiPoint3 v0(0.0f, 0.0f, 0.0f), v1(1.0f, 0.0f, 0.0f), v2(0.0f, 1.0f, 0.0f);
    struct Case
    {
        const char* name;
        NiPoint3 origin, direction;
        bool frontFacesOnly;
        bool hit;
        // t counts lengths of direction, not units of distance: from z = 2 a direction of length 4
        // hits at t = 0.5. u and v weigh v1 and v2, so the point (0.25, 0.5, 0) has u = 0.25 and v
        // = 0.5. Rows that miss hold 0 here, unread.
        float t, u, v;
    };
    const Case cases[] = {
        {"front", {0.25f, 0.5f, 2.0f}, {0, 0, -1.0f}, true, true, 2.0f, 0.25f, 0.5f},
        {"front, long direction", {0.25f, 0.5f, 2.0f}, {0, 0, -4.0f}, true, true, 0.5f, 0.25f, 0.5f},
        {"back, both faces", {0.25f, 0.5f, -2.0f}, {0, 0, 1.0f}, false, true, 2.0f, 0.25f, 0.5f},
        {"back, front faces only", {0.25f, 0.5f, -2.0f}, {0, 0, 1.0f}, true, false, 0, 0, 0},
        {"on an edge", {0.5f, 0.0f, 1.0f}, {0, 0, -1.0f}, true, true, 1.0f, 0.5f, 0.0f},
        {"on a corner", {0.0f, 1.0f, 1.0f}, {0, 0, -1.0f}, true, true, 1.0f, 0.0f, 1.0f},
        {"beside", {0.75f, 0.75f, 1.0f}, {0, 0, -1.0f}, false, false, 0, 0, 0},
        {"edge-on, in the plane", {-1.0f, 0.25f, 0.0f}, {1.0f, 0, 0}, false, false, 0, 0, 0},
        {"behind the origin (t < 0)", {0.25f, 0.25f, 1.0f}, {0, 0, 1.0f}, false, false, 0, 0, 0},
        {"origin on the triangle (t = 0)",
         {0.25f, 0.25f, 0.0f},
         {0, 0, -1.0f},
         true,
         true,
         0.0f,
         0.25f,
         0.25f},
        {"origin on the triangle, from behind",
         {0.25f, 0.25f, 0.0f},
         {0, 0, 1.0f},
         false,
         true,
         0.0f,
         0.25f,
         0.25f},
        {"zero direction", {0.25f, 0.25f, 1.0f}, {0, 0, 0}, false, false, 0, 0, 0},
        {"non-finite origin", {kNaN, 0.25f, 1.0f}, {0, 0, -1.0f}, false, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // No row expects -9, so an output that a hit leaves unwritten shows up.
        NiPoint3 hit(-9.0f, -9.0f, -9.0f);
        float t = -9.0f, u = -9.0f, v = -9.0f;
        ASSERT_EQ(c.hit, NiShapeIntersect::RayTriangle(c.origin, c.direction, v0, v1, v2, c.frontFacesOnly,
                                                       hit, t, u, v))
            << c.name;
        if (!c.hit)
            continue;
        EXPECT_FLOAT_EQ(c.t, t) << c.name;
        EXPECT_FLOAT_EQ(c.u, u) << c.name;
        EXPECT_FLOAT_EQ(c.v, v) << c.name;
        // Built from the returned t, so the point and t must agree with each other.
        EXPECT_EQ(c.origin + c.direction * t, hit) << c.name;
        EXPECT_NEAR(0.0f, hit.z, 1e-6f) << c.name;
    }
}

TEST(NiShapeIntersectTest, RayHitsSphereCases)
{
    // The sphere spans 0 to 2 on each axis, so (2, 1, 1) lies on its surface and the grazing ray
    // at y = 2 only touches it. That row's discriminant is 12 * 12 - 9 * 16 = 0, which must count
    // as a hit.
    const NiBoundSphere sphere(NiPoint3(1.0f, 1.0f, 1.0f), 1.0f);
    struct Case
    {
        const char* name;
        NiPoint3 origin, direction;
        bool hit;
    };
    const Case cases[] = {
        {"origin inside, pointing away", {1.5f, 1.0f, 1.0f}, {1.0f, 0, 0}, true},
        {"origin inside, zero direction", {1.0f, 1.0f, 1.0f}, {0, 0, 0}, true},
        {"origin on the surface", {2.0f, 1.0f, 1.0f}, {1.0f, 0, 0}, true},
        {"towards the centre", {5.0f, 1.0f, 1.0f}, {-1.0f, 0, 0}, true},
        {"pointing away", {5.0f, 1.0f, 1.0f}, {1.0f, 0, 0}, false},
        {"passing by", {5.0f, 3.0f, 1.0f}, {-1.0f, 0, 0}, false},
        {"grazing", {5.0f, 2.0f, 1.0f}, {-3.0f, 0, 0}, true},
        {"zero direction outside", {5.0f, 1.0f, 1.0f}, {0, 0, 0}, false},
        {"non-finite direction", {5.0f, 1.0f, 1.0f}, {kNaN, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, NiShapeIntersect::RayHitsSphere(sphere, c.origin, c.direction)) << c.name;
}
