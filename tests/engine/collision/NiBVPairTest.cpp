/*
 * Checks the moving collision queries between bounding volumes, and between volumes and moving
 * triangles, in two ways. Hand-worked tables give the exact outcome for chosen set-ups and go
 * through shared runners that call the yes/no test, the find with normals and the find without.
 * Random cases then compare the same queries with static separation measures taken along the
 * motion. Further tests cover degenerate input, near misses, box feature normals and the dispatch
 * table. The queries depend on the library registration done during static initialisation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PairTestSupport.h"
#include "engine/collision/NiBVFunctionTable.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"

namespace nibvpairtest
{
using pairtest::Contact;
using pairtest::Triangle;

namespace
{
// The comma expression runs the registration for its effect and yields true, so it happens during
// static initialisation, ahead of the test bodies. The tests use the queries without registering
// anything themselves.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);

constexpr float kNear = 1e-5f;
const NiPoint3 kX = NiPoint3::UNIT_X;
const NiPoint3 kY = NiPoint3::UNIT_Y;
const NiPoint3 kZ = NiPoint3::UNIT_Z;
const NiPoint3 kO = NiPoint3::ZERO;

using Volume = std::shared_ptr<NiBoundingVolume>;

Volume Sphere(float radius, const NiPoint3& center)
{
    return std::make_shared<NiSphereBV>(radius, center);
}
// The extent is half the whole length, round caps included, so the inner segment reaches extent -
// radius each way. Radius 0.5 and extent 2 give segment ends at 1.5 and tips at 2 from the centre.
// With extent equal to radius the segment shrinks to a point and the capsule is a sphere.
Volume Capsule(float radius, float extent, const NiPoint3& center, const NiPoint3& axis)
{
    return std::make_shared<NiCapsuleBV>(radius, extent, center, axis);
}
// The solid side is the one the normal points into: with normal +y the points above the plane are
// inside. The outward contact normal of such a half-space is therefore -y, as the tables expect.
Volume HalfSpace(const NiPoint3& point, const NiPoint3& normal)
{
    return std::make_shared<NiHalfSpaceBV>(point, normal);
}
// Extents are half sizes along the box's own axes. The angle turns the first two axes about z, so
// a quarter of pi makes them (0.707, 0.707, 0) and (-0.707, 0.707, 0), and the third stays on z.
Volume Box(const NiPoint3& extents, const NiPoint3& center, float angleZ = 0.0f)
{
    const float c = std::cos(angleZ);
    const float s = std::sin(angleZ);
    return std::make_shared<NiBoxBV>(extents, center, NiPoint3(c, s, 0.0f), NiPoint3(-s, c, 0.0f), kZ);
}

void ExpectNear(const NiPoint3& expected, const NiPoint3& actual, float tolerance, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
}

// One find with its expected outcome; also run without normals, which must not change
// time or point.
struct Expected
{
    // Kept apart from hit because the two queries may disagree: a sphere creeping towards a box is
    // expected to pass the test and yet give no find.
    bool test = false;
    bool hit = false;
    float time = 0.0f;
    NiPoint3 point = NiPoint3::ZERO;
    NiPoint3 normalA = NiPoint3::ZERO;
    NiPoint3 normalB = NiPoint3::ZERO;
};

// For a miss the remaining fields are not compared. The point may be off by four times the time
// tolerance because the bodies in the cases with a widened tolerance move at speed 4: a time off
// by 0.04 shifts the point by up to 0.16. A failed ASSERT leaves only this function, so the
// runners still go on to their second find.
void CheckFound(const Contact& found, const Expected& e, float timeTolerance = kNear)
{
    ASSERT_EQ(e.hit, found.hit);
    if (!e.hit)
        return;
    EXPECT_NEAR(e.time, found.time, timeTolerance);
    ExpectNear(e.point, found.point, std::max(1e-4f, 4 * timeTolerance), "point");
    ExpectNear(e.normalA, found.normalA, 1e-4f, "normal A");
    ExpectNear(e.normalB, found.normalB, 1e-4f, "normal B");
}

struct PairCase
{
    const char* name;
    Volume a;
    NiPoint3 velocityA;
    Volume b;
    NiPoint3 velocityB;
    float dt;
    Expected expected;
};

struct TriangleCase
{
    const char* name;
    Volume volume;
    NiPoint3 velocity;
    Triangle triangle;
    float dt;
    Expected expected;
    // The root search settles within a fraction of dt.
    float timeTolerance = kNear;
};

void RunPair(const PairCase& c)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected.test, NiBoundingVolume::Test(c.dt, *c.a, c.velocityA, *c.b, c.velocityB));
    const Contact found = pairtest::Find(c.dt, *c.a, c.velocityA, *c.b, c.velocityB);
    CheckFound(found, c.expected);
    float time = -1.0f;
    NiPoint3 point;
    // With the normals flag false, null is passed for both normals. Time and point are compared
    // exactly, not within a tolerance, because leaving out the normals must not alter the
    // calculation.
    EXPECT_EQ(found.hit, NiBoundingVolume::Find(c.dt, *c.a, c.velocityA, *c.b, c.velocityB, &time, &point,
                                                false, nullptr, nullptr));
    if (found.hit)
    {
        EXPECT_EQ(found.time, time);
        EXPECT_EQ(found.point, point);
    }
}

// Same sequence as RunPair, with the triangle's own velocity passed along and the case's time
// tolerance applied. The find without normals must still match the first one exactly, even where
// the expected time is loose.
void RunTriangle(const TriangleCase& c)
{
    SCOPED_TRACE(c.name);
    const Triangle& t = c.triangle;
    EXPECT_EQ(c.expected.test,
              NiBoundingVolume::TestTriangle(c.dt, *c.volume, c.velocity, t.v0, t.v1, t.v2, t.velocity));
    const Contact found = pairtest::FindTriangle(c.dt, *c.volume, c.velocity, t);
    CheckFound(found, c.expected, c.timeTolerance);
    float time = -1.0f;
    NiPoint3 point;
    EXPECT_EQ(found.hit, NiBoundingVolume::FindTriangle(c.dt, *c.volume, c.velocity, t.v0, t.v1, t.v2,
                                                        t.velocity, &time, &point, false, nullptr, nullptr));
    if (found.hit)
    {
        EXPECT_EQ(found.time, time);
        EXPECT_EQ(found.point, point);
    }
}

// The triangle y = 0 around the origin, its normal (0, -1, 0).
Triangle Floor(const NiPoint3& velocity = NiPoint3::ZERO)
{
    return {NiPoint3(-2.0f, 0.0f, -2.0f), NiPoint3(2.0f, 0.0f, -2.0f), NiPoint3(-2.0f, 0.0f, 2.0f), velocity};
}
} // namespace

TEST(NiBVPairTest, SpheresAndCapsulesMeetWhereExpected)
{
    const float diagonal = std::sqrt(0.5f);
    // Times follow from gap over closing speed: spheres 3 apart with radii 1 leave a gap of 1,
    // closed at speed 3 in 1/3. In the earlier end case the capsule's segment ends at x = 1.5 and
    // the radii add up to 1. At height 0.8 the sphere touches when its centre is 0.6 beyond that
    // end, at x = 2.1, so the time is (3 - 2.1) / 6 = 0.15.
    const PairCase cases[] = {
        {"approaching spheres still 7 apart at dt",
         Sphere(1, kO),
         kO,
         Sphere(1, kX * 10),
         kX * -3,
         1,
         {false, false}},
        {"approaching spheres",
         Sphere(1, kO),
         kO,
         Sphere(1, kX * 3),
         kX * -3,
         1,
         {true, true, 1.0f / 3.0f, kX, kX, -kX}},
        // The faster sphere's direction picks the contact side.
        {"overlapping spheres moving apart",
         Sphere(1, kO),
         -kX,
         Sphere(1, kX * 1.5f),
         kO,
         1,
         {true, true, 0, kX * 2.5f, -kX, kX}},
        // No direction to go by: the normals stay zero.
        {"coincident spheres at rest", Sphere(1, kO), kO, Sphere(1, kO), kO, 1, {true, true, 0, kO, kO, kO}},
        {"crossing capsules at rest",
         Capsule(0.5f, 2, kO, kX),
         kO,
         Capsule(0.5f, 2, kZ * 0.6f, kY),
         kO,
         1,
         {true, true, 0, kZ * 0.3f, kZ, -kZ}},
        // Both ends touch; the near end does first.
        {"capsule's earlier end",
         Capsule(0.5f, 2, kO, kX),
         kO,
         Sphere(0.5f, NiPoint3(3, 0.8f, 0)),
         kX * -6,
         1,
         {true, true, 0.15f, NiPoint3(1.8f, 0.4f, 0), NiPoint3(0.6f, 0.8f, 0), NiPoint3(-0.6f, -0.8f, 0)}},
        {"sphere passing a capsule",
         Capsule(0.5f, 2, kO, kX),
         kO,
         Sphere(0.5f, NiPoint3(0, 3, 1.2f)),
         kY * -6,
         1,
         {false, false}},
        {"capsules meeting head on",
         Capsule(0.5f, 1, kO, kX),
         kO,
         Capsule(0.5f, 1, kX * 4, kX),
         kX * -4,
         1,
         {true, true, 0.5f, kX, kX, -kX}},
        {"diagonal sphere onto a capsule end",
         Capsule(0.5f, 1, kO, kX),
         kO,
         Sphere(0.5f, NiPoint3(0.5f + 2 * diagonal, 2 * diagonal, 0)),
         NiPoint3(-1, -1, 0),
         1,
         {true, true, diagonal, NiPoint3(0.5f + 0.5f * diagonal, 0.5f * diagonal, 0),
          NiPoint3(diagonal, diagonal, 0), NiPoint3(-diagonal, -diagonal, 0)}},
    };
    for (const PairCase& c : cases)
        RunPair(c);
}

TEST(NiBVPairTest, SpheresAndCapsulesMeetTriangles)
{
    // Normal B is the triangle's own (0, -1, 0) whichever side the volume is on, and normal A is
    // its opposite. The slanted edge of the floor lies on x + z = 0. A centre at (0.5, 0.5, 0)
    // overshoots it by 0.5, shared equally by x and z, which puts the nearest point at (0.25, 0,
    // -0.25).
    const TriangleCase cases[] = {
        {"sphere resting in front", Sphere(1, kY * -0.5f), kO, Floor(), 1, {true, true, 0, kO, kY, -kY}},
        {"sphere resting behind", Sphere(1, kY * 0.5f), kO, Floor(), 1, {true, true, 0, kO, kY, -kY}},
        {"sphere beyond the nearest edge",
         Sphere(1, NiPoint3(0.5f, 0.5f, 0)),
         kO,
         Floor(),
         1,
         {true, true, 0, NiPoint3(0.25f, 0, -0.25f), kY, -kY}},
        {"sphere falling onto the triangle",
         Sphere(1, NiPoint3(-0.5f, 3, -0.5f)),
         kY * -4,
         Floor(),
         0.75f,
         {true, true, 0.5f, NiPoint3(-0.5f, 0, -0.5f), kY, -kY},
         0.04f},
        {"triangle rising to a sphere",
         Sphere(1, NiPoint3(-0.5f, 3, -0.5f)),
         kO,
         Floor(kY * 4),
         0.75f,
         {true, true, 0.5f, NiPoint3(-0.5f, 2, -0.5f), kY, -kY},
         0.04f},
        {"sphere rising away", Sphere(1, NiPoint3(0.5f, 3, 0)), kY * 4, Floor(), 1, {false, false}},
        {"sphere passing beside", Sphere(1, NiPoint3(5, 3, 0)), kY * -6, Floor(), 1, {false, false}},
        {"capsule lying on the triangle",
         Capsule(0.5f, 2, kY * 0.25f, kX),
         kO,
         Floor(),
         1,
         {true, true, 0, kO, kY, -kY}},
        {"standing capsule falling",
         Capsule(0.5f, 2, NiPoint3(-1, 4, -1), kY),
         kY * -4,
         Floor(),
         0.75f,
         {true, true, 0.5f, NiPoint3(-1, 0, -1), kY, -kY},
         0.04f},
        {"capsule short of the triangle",
         Capsule(0.5f, 2, NiPoint3(-1, 4, -1), kY),
         kY * -1,
         Floor(),
         1,
         {false, false}},
    };
    for (const TriangleCase& c : cases)
        RunTriangle(c);
}

TEST(NiBVPairTest, HalfSpacesMeetWhereExpected)
{
    const float s = std::sqrt(0.5f);
    // The leading feature sets the time. The box turned by 45 degrees reaches 2 * s, about 1.414,
    // above its centre, so from -3 at speed 4 it arrives at about 0.396. The slanted capsule's
    // upper tip is 1.5 * s + 0.5 above its centre, which gives about 0.610 from -4. Where a whole
    // face or side arrives flat, the point is its middle and not a corner.
    const PairCase cases[] = {
        {"sphere rising into the plane",
         HalfSpace(kO, kY),
         kO,
         Sphere(1, kY * -3),
         kY * 4,
         1,
         {true, true, 0.5f, kO, -kY, kY}},
        {"sphere falling away", HalfSpace(kO, kY), kO, Sphere(1, kY * -3), kY * -4, 1, {false, false}},
        {"plane falling onto a sphere",
         HalfSpace(kO, kY),
         kY * -4,
         Sphere(1, kY * -3),
         kO,
         1,
         {true, true, 0.5f, kY * -2, -kY, kY}},
        {"sphere inside",
         HalfSpace(kO, kY),
         kO,
         Sphere(1, NiPoint3(1, 0.5f, 0)),
         kO,
         1,
         {true, true, 0, kX, -kY, kY}},
        {"box face parallel to the plane",
         HalfSpace(kO, kY),
         kO,
         Box(NiPoint3(1, 1, 1), NiPoint3(2, -3, 0)),
         kY * 4,
         1,
         {true, true, 0.5f, NiPoint3(2, 0, 0), -kY, kY}},
        // An edge leads; its box normal is made unit.
        {"tilted box edge first",
         HalfSpace(kO, kY),
         kO,
         Box(NiPoint3(1, 1, 1), kY * -3, 0.25f * 3.14159265f),
         kY * 4,
         1,
         {true, true, (3.0f - 2 * s) / 4.0f, kO, -kY, kY}},
        {"box short of the plane",
         HalfSpace(kO, kY),
         kO,
         Box(NiPoint3(1, 1, 1), kY * -3),
         kY,
         1,
         {false, false}},
        {"capsule across the plane",
         HalfSpace(kO, kY),
         kO,
         Capsule(0.5f, 2, NiPoint3(1, 0.5f, 0), kY),
         kO,
         1,
         {true, true, 0, kX, -kY, kY}},
        {"capsule far end leading",
         HalfSpace(kO, kY),
         kO,
         Capsule(0.5f, 2, NiPoint3(0, -4, 0), NiPoint3(s, s, 0)),
         kY * 4,
         1,
         {true, true, (4 - 1.5f * s - 0.5f) / 4, NiPoint3(1.5f * s, 0, 0), -kY, kY}},
        {"capsule parallel to the plane",
         HalfSpace(kO, kY),
         kO,
         Capsule(0.5f, 2, kY * -2.5f, kX),
         kY * 4,
         1,
         {true, true, 0.5f, kO, -kY, kY}},
        {"crossing half-spaces",
         HalfSpace(kO, kY),
         kO,
         HalfSpace(kX * 5, kX),
         kO,
         1,
         {true, true, 0, kX * 5, -kY, -kX}},
        {"half-spaces facing the same way",
         HalfSpace(kO, kY),
         kO,
         HalfSpace(kY * 2, kY),
         kO,
         1,
         {true, true, 0, kY * 2, -kY, -kY}},
        {"opposite half-spaces overlapping",
         HalfSpace(kO, kY),
         kO,
         HalfSpace(kY * 3, -kY),
         kO,
         1,
         {true, true, 0, kY * 3, -kY, kY}},
        {"opposite half-spaces closing",
         HalfSpace(kO, kY),
         kO,
         HalfSpace(kY * -3, -kY),
         kY * 6,
         1,
         {true, true, 0.5f, kO, -kY, kY}},
        {"opposite half-spaces parting",
         HalfSpace(kO, kY),
         kO,
         HalfSpace(kY * -3, -kY),
         kY * -6,
         1,
         {false, false}},
    };
    for (const PairCase& c : cases)
        RunPair(c);

    // When vertices are inside at the start, the first one in vertex order gives the point, not
    // the deepest: (1, 1, 0) is chosen although (2, 2, 0) lies further in. When none is inside,
    // the vertex that arrives first counts, here y = -1 at speed 4 after 0.25.
    const TriangleCase triangles[] = {
        {"first vertex inside",
         HalfSpace(kO, kY),
         kO,
         {NiPoint3(0, -1, 0), NiPoint3(1, 1, 0), NiPoint3(2, 2, 0), kO},
         1,
         {true, true, 0, kX + kY, -kY, kY}},
        {"leading vertex arrives",
         HalfSpace(kO, kY),
         kO,
         {NiPoint3(0, -3, 0), NiPoint3(1, -1, 0), NiPoint3(2, -2, 0), kY * 4},
         1,
         {true, true, 0.25f, kX, -kY, kY}},
        {"triangle short of the plane",
         HalfSpace(kO, kY),
         kO,
         {NiPoint3(0, -3, 0), NiPoint3(1, -2, 0), NiPoint3(2, -2, 0), kY},
         1,
         {false, false}},
    };
    for (const TriangleCase& c : triangles)
        RunTriangle(c);
}

// Most results are discarded, since the calls mainly have to return at all. A pair find that
// reports a hit must also give a time that is not outside the interval.
TEST(NiBVPairTest, DegenerateInputGivesAnAnswer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three vertices on one line, then three in one place. Neither triangle has an area, so their
    // edge cross product is zero and gives no normal to work with.
    const Triangle flat{kO, kX, kX * 2, kY};
    const Triangle point{kO, kO, kO, kO};
    // Zero radii, a zero axis, zero normals, zero extents and NaN coordinates come first. The last
    // two entries are ordinary volumes, so that each degenerate one also meets a well-formed
    // partner. Both loops run over the whole list, which puts every pair through in both orders.
    const Volume volumes[] = {
        Sphere(0, kO),
        Sphere(1, NiPoint3(nan, 0, 0)),
        Capsule(0, 0, kO, kO),
        Capsule(1, 1, kO, kO),
        HalfSpace(kO, kO),
        HalfSpace(kO, NiPoint3(nan, 1, 0)),
        Box(NiPoint3(0, 0, 0), kO),
        Sphere(1, kO),
        Capsule(0.5f, 2, kY, kX),
    };
    const NiPoint3 velocities[] = {kO, kX, NiPoint3(nan, 0, 0)};
    for (const Volume& a : volumes)
    {
        for (const Volume& b : volumes)
        {
            for (const NiPoint3& v : velocities)
            {
                // A zero interval leaves no motion to divide by, so it is tried along with a full
                // one.
                for (const float dt : {0.0f, 1.0f})
                {
                    NiBoundingVolume::Test(dt, *a, v, *b, kO);
                    float time = 0;
                    NiPoint3 p;
                    if (NiBoundingVolume::Find(dt, *a, v, *b, kO, &time, &p, false, nullptr, nullptr))
                    {
                        // Written as a negated range check, which a NaN time also passes because
                        // both comparisons are then false. Separate lower and upper bound checks
                        // would reject it.
                        EXPECT_FALSE(time < 0 || time > dt) << time;
                    }
                    for (const Triangle& t : {flat, point})
                    {
                        NiBoundingVolume::TestTriangle(dt, *a, v, t.v0, t.v1, t.v2, t.velocity);
                        NiBoundingVolume::FindTriangle(dt, *a, v, t.v0, t.v1, t.v2, t.velocity, &time, &p,
                                                       false, nullptr, nullptr);
                    }
                }
            }
        }
    }
    // Coincident centres closing in take (1, 0, 0).
    const Contact c = pairtest::Find(1, *Capsule(1, 1, kO, kX), kO, *Sphere(1, kO), kY);
    ASSERT_TRUE(c.hit);
    EXPECT_EQ(kX, c.normalA);
    EXPECT_EQ(-kX, c.normalB);
}

TEST(NiBVPairTest, CapsuleAndSphereMissWhenNoCandidateTouches)
{
    // Paths that get past the capsule-sphere sweep filter while none of the spheres
    // standing in for the capsule touches: a pass 1.5e-7 outside the sum of the radii at
    // mid-step, which the filter rounds to a touch, and a damaged velocity.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Volume capsule = Capsule(0.5f, 2, kO, kX);
    // At mid-step the centre is near (1.39, 0.36, 0.93), beside the segment that ends at x = 1.5
    // and almost exactly 1 from its axis, which is the sum of the radii. The digits fix particular
    // float values. Rounding them could move the pass to the other side of the limit and lose the
    // case.
    const NiPoint3 grazingStart(1.50260377f, 0.919432402f, 0.715100706f);
    const NiPoint3 grazingVelocity(-0.220199585f, -1.11310494f, 0.433470726f);
    const struct
    {
        const char* name;
        NiPoint3 start;
        NiPoint3 velocity;
    } misses[] = {
        {"grazing pass", grazingStart, grazingVelocity},
        {"damaged velocity", NiPoint3(0, 3, 0), NiPoint3(nan, 0, 0)},
    };
    for (const auto& m : misses)
    {
        SCOPED_TRACE(m.name);
        const Volume sphere = Sphere(0.5f, m.start);
        // Asked in both orders, as the miss must not depend on which volume is named first.
        EXPECT_FALSE(pairtest::Find(1, *capsule, kO, *sphere, m.velocity).hit);
        EXPECT_FALSE(pairtest::Find(1, *sphere, m.velocity, *capsule, kO).hit);
    }
    // The same pass a thousandth nearer the axis touches within the step.
    const auto nearer = [](const NiPoint3& p) { return NiPoint3(p.x, p.y * 0.999f, p.z * 0.999f); };
    const Contact hit =
        pairtest::Find(1, *capsule, kO, *Sphere(0.5f, nearer(grazingStart)), nearer(grazingVelocity));
    ASSERT_TRUE(hit.hit);
    // Strictly inside the step: the contact has to come from the sweep and not from an overlap at
    // the start.
    EXPECT_GT(hit.time, 0.0f);
    EXPECT_LT(hit.time, 1.0f);
}

namespace
{
// What the random comparison may demand of one pair of kinds. Narrow bounds of 1e-4 either way
// mean that the bodies must just touch at the reported time. A lowest of -1e9 accepts any depth of
// overlap, so a late time passes, and a highest of 1e9 accepts any gap, so an early one passes.
struct Family
{
    const char* name;
    int kindA;
    // A kind, or -1 for a moving triangle.
    int kindB;
    // Bounds on the separation at a reported time above 0.
    float lowest;
    float highest;
    // A test that is itself a root search may miss a brief overlap.
    bool exactTest = true;
    // A find without exit times may report a pass that never meets.
    bool findWithinTest = true;
};

// Zero has to be exact. A normal that is merely short fails, even for the box pairs that are
// allowed a zero one.
bool IsUnitOrZero(const NiPoint3& n, bool zeroAllowed)
{
    const float length = n.Length();
    return std::fabs(length - 1.0f) < 1e-3f || (zeroAllowed && length == 0.0f);
}
} // namespace

// For each family, random bodies are tested and searched, and the answers are held against
// separations measured on the bodies placed along their paths. A miss must show no overlap at the
// samples, and a hit must have a time within the interval, a separation within the family's bounds
// and usable normals. The find is then repeated without normals and, for mixed kinds, with the
// bodies exchanged.
TEST(NiBVPairTest, MovingPairsAgreeWithStaticMeasures)
{
    constexpr int S = NiBoundingVolume::SPHERE_BV;
    constexpr int B = NiBoundingVolume::BOX_BV;
    constexpr int K = NiBoundingVolume::CAPSULE_BV;
    constexpr int H = NiBoundingVolume::HALFSPACE_BV;
    constexpr float kExact = 1e-4f;
    // An error e in a squared distance shifts the distance d itself by about e / (2 * d). With
    // 0.001 at the smallest radius of 0.1 that is 0.001 / 0.2 = 0.005.
    constexpr float kSearch = 0.005f; // 0.001 on squared distances at radii from 0.1
    const Family families[] = {
        {"sphere-sphere", S, S, -kExact, kExact},
        {"capsule-sphere", K, S, -1e9f, kExact},
        {"capsule-capsule", K, K, -1e9f, kExact},
        {"sphere-triangle", S, -1, -kSearch, 1e9f},
        {"capsule-triangle", K, -1, -kSearch, 1e9f},
        {"half-space-sphere", H, S, -kExact, kExact},
        {"half-space-box", H, B, -kExact, kExact},
        {"half-space-capsule", H, K, -kExact, kExact},
        {"half-space-half-space", H, H, -kExact, kExact},
        {"half-space-triangle", H, -1, -kExact, kExact},
        {"box-sphere", B, S, -kSearch, 1e9f},
        {"box-capsule", B, K, -kSearch, 1e9f, false},
        {"box-box", B, B, -kExact, kExact, true, false},
        {"box-triangle", B, -1, -kExact, kExact, true, false},
    };
    // One generator serves all families in turn. Adding, removing or moving a family, or drawing
    // one more number in the loop, changes the cases of everything that follows.
    pairtest::Random random(29);
    for (const Family& f : families)
    {
        SCOPED_TRACE(f.name);
        int overlaps = 0;
        for (int i = 0; i < pairtest::kCases; ++i)
        {
            const std::unique_ptr<NiBoundingVolume> a = random.Volume(f.kindA);
            const NiPoint3 velocityA = random.Point(4.0f);
            // Cases 0, 64, 128 and so on have no interval. The bounds checked further down then
            // force the reported time of a hit to be exactly 0.
            const float dt = i % 64 == 0 ? 0.0f : random.Uniform(0.0f, 1.0f);
            std::unique_ptr<NiBoundingVolume> b;
            NiPoint3 velocityB;
            Triangle triangle;
            bool test;
            Contact found;
            // Sampled only for misses, which must not overlap.
            float least = 0.0f;
            if (f.kindB < 0)
            {
                triangle = random.MovingTriangle();
                test = NiBoundingVolume::TestTriangle(dt, *a, velocityA, triangle.v0, triangle.v1,
                                                      triangle.v2, triangle.velocity);
                found = pairtest::FindTriangle(dt, *a, velocityA, triangle);
                if (!test)
                    least = pairtest::LeastSeparation(dt, *a, velocityA, triangle);
            }
            else
            {
                b = random.Volume(f.kindB);
                // Only opposite half-spaces can miss.
                if (f.kindA == H && f.kindB == H && i % 2 == 0)
                {
                    // Every second case replaces b with a half-space facing exactly against a. Two
                    // independent random normals would practically never be opposite, and without
                    // this the family would have no misses to count.
                    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(*a).GetPlane();
                    b = std::make_unique<NiHalfSpaceBV>(random.Point(3.0f), -plane.m_kNormal);
                }
                velocityB = random.Point(4.0f);
                test = NiBoundingVolume::Test(dt, *a, velocityA, *b, velocityB);
                found = pairtest::Find(dt, *a, velocityA, *b, velocityB);
                if (!test)
                    least = pairtest::LeastSeparation(dt, *a, velocityA, *b, velocityB);
            }
            SCOPED_TRACE(i);
            if (!test && f.exactTest)
            {
                // The separation is negative where bodies overlap. Up to 0.001 of overlap is put
                // down to rounding in a routine that said no.
                ASSERT_GT(least, -1e-3f) << "a miss overlaps at a sample";
            }
            overlaps += test ? 1 : 0;
            if (!found.hit)
                continue;
            ASSERT_GE(found.time, 0.0f);
            ASSERT_LE(found.time, dt);
            // Box against box and box against triangle may report a pass that the test rightly
            // rejects. Nothing more is asked of such a hit, not even sound normals.
            if (!test && !f.findWithinTest)
                continue;
            if (!test)
            {
                // Here the test said no and the find said yes. The two may only differ about a
                // near touch, so the smallest sampled gap has to stay below 0.01.
                ASSERT_LT(least, 0.01f) << "a find the test rejects is more than grazing";
            }
            // Without exit times the entry is the first contact only for pairs that do meet.
            bool meets = true;
            if (!f.findWithinTest)
            {
                least = f.kindB < 0 ? pairtest::LeastSeparation(dt, *a, velocityA, triangle)
                                    : pairtest::LeastSeparation(dt, *a, velocityA, *b, velocityB);
                // These pairs need an overlap deeper than 0.001 at some sample before the
                // separation at the reported time is judged.
                meets = least < -1e-3f;
            }
            // At time 0 the bodies may already overlap to any depth, so the family's bounds apply
            // to later contacts alone.
            if (found.time > 0.0f && meets)
            {
                // Both bodies are carried to the reported time and measured at rest, independently
                // of the sweep that produced that time.
                const float separation =
                    f.kindB < 0 ? pairtest::Separation(*pairtest::Moved(*a, velocityA * found.time),
                                                       triangle.v0 + triangle.velocity * found.time,
                                                       triangle.v1 + triangle.velocity * found.time,
                                                       triangle.v2 + triangle.velocity * found.time)
                                : pairtest::Separation(*pairtest::Moved(*a, velocityA * found.time),
                                                       *pairtest::Moved(*b, velocityB * found.time));
                ASSERT_GE(separation, f.lowest);
                ASSERT_LE(separation, f.highest);
            }
            // Box normals may be zero: a feature square to the approach, a centre on the point.
            const bool zeroAllowed = f.kindA == B || f.kindB == B;
            ASSERT_TRUE(IsUnitOrZero(found.normalA, zeroAllowed)) << found.normalA.Length();
            ASSERT_TRUE(IsUnitOrZero(found.normalB, zeroAllowed)) << found.normalB.Length();

            float time = -1.0f;
            NiPoint3 point;
            const bool again = f.kindB < 0 ? NiBoundingVolume::FindTriangle(
                                                 dt, *a, velocityA, triangle.v0, triangle.v1, triangle.v2,
                                                 triangle.velocity, &time, &point, false, nullptr, nullptr)
                                           : NiBoundingVolume::Find(dt, *a, velocityA, *b, velocityB, &time,
                                                                    &point, false, nullptr, nullptr);
            ASSERT_TRUE(again);
            ASSERT_EQ(found.time, time);
            ASSERT_EQ(found.point, point);

            // Exchanging the bodies must give the same time and point bit for bit, with the two
            // normals swapped. Pairs of one kind are left out. The sphere table shows how motion
            // can pick the side of the contact there.
            if (f.kindB >= 0 && f.kindA != f.kindB)
            {
                const Contact mirrored = pairtest::Find(dt, *b, velocityB, *a, velocityA);
                ASSERT_TRUE(mirrored.hit);
                ASSERT_EQ(found.time, mirrored.time);
                ASSERT_EQ(found.point, mirrored.point);
                ASSERT_EQ(found.normalA, mirrored.normalB);
                ASSERT_EQ(found.normalB, mirrored.normalA);
            }
        }
        // Hits and misses both occur.
        EXPECT_GT(overlaps, pairtest::kCases / 20);
        EXPECT_LT(overlaps, pairtest::kCases);
    }
}

// A capsule whose extent equals its radius has no segment left, so it should answer like a sphere
// of that radius. Both get the same centre, velocity, interval and partner in each case.
TEST(NiBVPairTest, DefaultCapsuleAnswersAsItsSphere)
{
    pairtest::Random random(17);
    const int partners[] = {NiBoundingVolume::SPHERE_BV, NiBoundingVolume::CAPSULE_BV,
                            NiBoundingVolume::HALFSPACE_BV, -1};
    for (const int partner : partners)
    {
        for (int i = 0; i < pairtest::kCases; ++i)
        {
            const float radius = random.Uniform(0.1f, 1.0f);
            const NiPoint3 center = random.Point(3.0f);
            // With no length to orient, the random axis must make no difference to the result.
            const NiCapsuleBV capsule(radius, radius, center, random.Unit());
            const NiSphereBV sphere(radius, center);
            const NiPoint3 velocity = random.Point(4.0f);
            const float dt = random.Uniform(0.0f, 1.0f);
            Contact asCapsule;
            Contact asSphere;
            if (partner < 0)
            {
                const Triangle t = random.MovingTriangle();
                asCapsule = pairtest::FindTriangle(dt, capsule, velocity, t);
                asSphere = pairtest::FindTriangle(dt, sphere, velocity, t);
            }
            else
            {
                const std::unique_ptr<NiBoundingVolume> other = random.Volume(partner);
                const NiPoint3 otherVelocity = random.Point(4.0f);
                asCapsule = pairtest::Find(dt, capsule, velocity, *other, otherVelocity);
                asSphere = pairtest::Find(dt, sphere, velocity, *other, otherVelocity);
            }
            SCOPED_TRACE(::testing::Message() << "partner " << partner << " case " << i);
            ASSERT_EQ(asSphere.hit, asCapsule.hit);
            if (asSphere.hit)
            {
                // Compared within a tolerance, because the two shapes may be handled by different
                // routines that round differently. Point and normals are not compared.
                ASSERT_NEAR(asSphere.time, asCapsule.time, 1e-4f);
            }
        }
    }
}

TEST(NiBVPairTest, BoxesMeetWhereExpected)
{
    const Volume cube = Box(NiPoint3(1, 1, 1), kO);
    struct TestCase
    {
        const char* name;
        Volume b;
        NiPoint3 velocityB;
        bool expected;
    };
    // The diagonal pair needs both centre offsets below 2 at the same moment. At velocity (2, -5)
    // x comes to -2 at 0.75, when y is already -2.25, a miss. At (3, -4) it gets there at 0.5 with
    // y at -0.5, a hit. The slow capsule has a gap of 0.001 and covers 0.003, so it would arrive
    // after a third of the interval.
    const TestCase tests[] = {
        {"cubes 3 apart at rest", Box(NiPoint3(1, 1, 1), kX * 3), kO, false},
        {"cube closing at 2", Box(NiPoint3(1, 1, 1), kX * 3), kX * -2, true},
        // No face axis separates at both ends; the motion's cross axes do.
        {"diagonal pass", Box(NiPoint3(1, 1, 1), NiPoint3(-3.5f, 1.5f, 0)), NiPoint3(2, -5, 0), false},
        {"diagonal hit", Box(NiPoint3(1, 1, 1), NiPoint3(-3.5f, 1.5f, 0)), NiPoint3(3, -4, 0), true},
        {"sphere centre inside, no radius", Sphere(0, NiPoint3(0.5f, 0.5f, 0.5f)), kX * 9, true},
        {"sphere apart at rest", Sphere(0.5f, kX * 1.6f), kO, false},
        {"sphere touching at rest", Sphere(0.5f, kX * 1.4f), kO, true},
        {"sphere sweeping past a face", Sphere(0.5f, NiPoint3(1.3f, 3, 0)), kY * -6, true},
        {"sphere sweeping wide of the box", Sphere(0.5f, NiPoint3(1.6f, 3, 0)), kY * -6, false},
        {"capsule reaching the box", Capsule(0.5f, 1, kX * 3, kY), kX * -2, true},
        // Too slow to search, though it would arrive within the interval.
        {"slow capsule", Capsule(0.5f, 1, kX * 1.501f, kY), kX * -0.003f, false},
    };
    for (const TestCase& t : tests)
    {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.expected, NiBoundingVolume::Test(1, *cube, kO, *t.b, t.velocityB));
        EXPECT_EQ(t.expected, NiBoundingVolume::Test(1, *t.b, t.velocityB, *cube, kO));
    }

    // Four units from the cube's face at x = 1. Speed 1 falls short within the interval and speed
    // 10 does not, whether the triangle or the cube does the moving.
    const Triangle far{NiPoint3(5, -1, -1), NiPoint3(5, 1, -1), NiPoint3(5, 0, 1), kX * -1};
    EXPECT_FALSE(NiBoundingVolume::TestTriangle(1, *cube, kO, far.v0, far.v1, far.v2, far.velocity));
    EXPECT_TRUE(NiBoundingVolume::TestTriangle(1, *cube, kO, far.v0, far.v1, far.v2, kX * -10));
    EXPECT_TRUE(NiBoundingVolume::TestTriangle(1, *cube, kX * 10, far.v0, far.v1, far.v2, kO));

    const float s = std::sqrt(0.5f);
    // For an overlap at the start, the point depends on which body is faster. The unit sphere at
    // 1.5 reaches down to x = 0.5 and the cube up to 1. At rest the middle, 0.75, is taken. A
    // faster sphere puts the point on the cube at x = 1, and a faster cube puts it on the sphere,
    // at (1.5 - 0.6, -0.8, 0).
    const PairCase finds[] = {
        {"capsule touching",
         cube,
         kO,
         Capsule(0.5f, 1.5f, kX * 2.25f, kX),
         kO,
         1,
         {true, true, 0, kX, kX, -kX}},
        // Moving along y, the x face takes no part in the normal.
        {"capsule touching an edge",
         cube,
         kO,
         Capsule(0.5f, 1.5f, NiPoint3(2.25f, 1.25f, 0), kX),
         -kY,
         1,
         {true, true, 0, NiPoint3(1, 1, 0), kY, -kY}},
        {"capsule touching an edge at rest",
         cube,
         kO,
         Capsule(0.5f, 1.5f, NiPoint3(2.25f, 1.25f, 0), kX),
         kO,
         1,
         {true, true, 0, NiPoint3(1, 1, 0), NiPoint3(s, s, 0), NiPoint3(-s, -s, 0)}},
        {"spheres at rest touching",
         cube,
         kO,
         Sphere(1, kX * 1.5f),
         kO,
         1,
         {true, true, 0, kX * 0.75f, kX, -kX}},
        {"faster sphere touching", cube, kO, Sphere(1, kX * 1.5f), kX, 1, {true, true, 0, kX, kX, -kX}},
        {"faster box touching",
         cube,
         kY,
         Sphere(1, kX * 1.5f),
         kO,
         1,
         {true, true, 0, NiPoint3(0.9f, -0.8f, 0), NiPoint3(0.6f, 0.8f, 0), NiPoint3(-0.6f, -0.8f, 0)}},
        {"sphere too slow to search", cube, kO, Sphere(0.5f, kX * 1.501f), kX * -0.003f, 1, {true, false}},
        {"sphere moving away", cube, kO, Sphere(0.5f, kX * 3), kX, 1, {false, false}},
    };
    for (const PairCase& c : finds)
        RunPair(c);

    // Face-on arrival: the root search's time, the point on the face.
    const Contact faceOn = pairtest::Find(1, *cube, kO, *Sphere(0.5f, kX * 3), kX * -4);
    ASSERT_TRUE(faceOn.hit);
    // The gap is 3 - 1 - 0.5 = 1.5, closed at speed 4 in 0.375. The wide tolerance belongs to the
    // root search, while point and normal are still expected to be exact. These finds are checked
    // here because PairCase has no time tolerance of its own.
    EXPECT_NEAR(0.375f, faceOn.time, 0.07f);
    EXPECT_EQ(kX, faceOn.point);
    EXPECT_EQ(kX, faceOn.normalA);
    const Contact capsuleOn = pairtest::Find(1, *cube, kO, *Capsule(0.5f, 1.5f, kX * 3, kX), kX * -4);
    ASSERT_TRUE(capsuleOn.hit);
    // The capsule's tip starts at 3 - 1.5 = 1.5, half a unit from the face, which gives 0.5 / 4 =
    // 0.125.
    EXPECT_NEAR(0.125f, capsuleOn.time, 0.07f);
    EXPECT_EQ(kX, capsuleOn.point);
    EXPECT_EQ(kX, capsuleOn.normalA);
}

// The three signs name a feature of the box: one nonzero sign is a face, two an edge, three a
// corner. The normal is the unit sum of the signed axes. A nonzero direction drops the axes that
// are square to it.
TEST(NiBVPairTest, FeatureNormalsFollowTheSignsAndTheApproach)
{
    const Volume volume = Box(NiPoint3(1, 2, 3), kO, 0.5f);
    const auto& box = static_cast<const NiBoxBV&>(*volume);
    const NiPoint3 a0 = box.GetAxis(0);
    const NiPoint3 a1 = box.GetAxis(1);
    const NiPoint3 a2 = box.GetAxis(2);
    NiPoint3 sum = a0 + a1;
    sum.Normalize();
    NiPoint3 corner = a1 - a0 - a2;
    corner.Normalize();
    // Direction a1 strips a0 from the edge (1, 1, 0), leaving a1, and strips both axes from (1, 0,
    // 1), leaving zero. In the last case the direction has only 1e-9 along a1, which counts as
    // square, so a0 alone remains.
    const struct
    {
        int s0, s1, s2;
        NiPoint3 direction;
        NiPoint3 expected;
    } cases[] = {
        {1, 0, 0, kO, a0}, {-1, 0, 0, kO, -a0}, {1, 1, 0, kO, sum}, {-1, 1, -1, kO, corner},
        {0, 0, 0, kO, kO}, {1, 1, 0, a1, a1},   {1, 0, 1, a1, kO},  {1, 1, 0, a0 + a1 * 1e-9f, a0},
    };
    for (const auto& c : cases)
    {
        // Filled with a value that no case expects, so a call that leaves it untouched fails, also
        // where zero is the right answer. The return value has to be this same object, which is
        // why addresses are compared.
        NiPoint3 normal(7, 7, 7);
        EXPECT_EQ(&normal, &box.GetFeatureNormal(normal, c.s0, c.s1, c.s2, c.direction));
        ExpectNear(c.expected, normal, 1e-6f, "normal");
    }
}

TEST(NiBVPairTest, MovingBoxesMeetOnTheirLeadingFeatures)
{
    const Volume cube = Box(NiPoint3(1, 1, 1), kO);
    // Half the diagonal of the cube's square cross-section, which is how far an edge stands from
    // the centre once the cube is turned by 45 degrees.
    const float r2 = std::sqrt(2.0f);
    // Rotated a quarter turn about x: its lowest edge runs along x.
    const Volume edgeDown = std::make_shared<NiBoxBV>(NiPoint3(1, 1, 1), kY * 4, kX,
                                                      NiPoint3(0, std::sqrt(0.5f), std::sqrt(0.5f)),
                                                      NiPoint3(0, -std::sqrt(0.5f), std::sqrt(0.5f)));
    // Boxes that overlap at the start get time 0 and the middle of their common region. Offsets of
    // 1 in y and z share 0 to 1 on both axes, hence (0, 0.5, 0.5), and the normal follows the line
    // between the centres. Coincident centres give no such line, and x is expected. Otherwise
    // faces 2 apart closing at speed 4 meet at 0.5.
    const PairCase cases[] = {
        {"overlapping",
         cube,
         kX,
         Box(NiPoint3(1, 1, 1), NiPoint3(0, 1, 1)),
         kO,
         1,
         {true, true, 0, NiPoint3(0, 0.5f, 0.5f), NiPoint3(0, std::sqrt(0.5f), std::sqrt(0.5f)),
          NiPoint3(0, -std::sqrt(0.5f), -std::sqrt(0.5f))}},
        {"coincident", cube, kO, Box(NiPoint3(2, 1, 1), kO), kO, 1, {true, true, 0, kO, kX, -kX}},
        {"face to face",
         cube,
         kO,
         Box(NiPoint3(1, 1, 1), kX * 4),
         kX * -4,
         1,
         {true, true, 0.5f, kX, kX, -kX}},
        {"face to face from below",
         cube,
         kO,
         Box(NiPoint3(1, 1, 1), kX * -4),
         kX * 4,
         1,
         {true, true, 0.5f, -kX, -kX, kX}},
        // The face centre of the smaller box lies off the cube: pulled onto its edge.
        {"face centre off the cube",
         cube,
         kO,
         Box(NiPoint3(1, 0.5f, 0.5f), NiPoint3(4, 1.2f, 0)),
         kX * -4,
         1,
         {true, true, 0.5f, NiPoint3(1, 1, 0), kX, -kX}},
        {"moving apart", cube, kO, Box(NiPoint3(1, 1, 1), kX * 4), kX * 4, 1, {false, false}},
        {"still apart at the end", cube, kO, Box(NiPoint3(1, 1, 1), kX * 4), kX * -1, 1, {false, false}},
        {"no interval, apart", cube, kO, Box(NiPoint3(1, 1, 1), kX * 4), kX * -4, 0, {false, false}},
        {"no interval, overlapping",
         cube,
         kO,
         Box(NiPoint3(1, 1, 1), kX),
         kX * -4,
         0,
         {true, true, 0, kX * 0.5f, kX, -kX}},
    };
    for (const PairCase& c : cases)
        RunPair(c);

    // Two edges crossing square: the cross axis decides, its normal made unit.
    const Volume turned = Box(NiPoint3(1, 1, 1), kO, 0.25f * 3.14159265f);
    // The lower cube has an edge along z at height r2 and the upper one an edge along x at 4 - r2.
    // The gap of 4 - 2 * r2, about 1.172, closes at speed 4 in about 0.293. The two edge
    // directions cross to y, the expected normal.
    const Contact edges = pairtest::Find(1, *turned, kO, *edgeDown, kY * -4);
    ASSERT_TRUE(edges.hit);
    EXPECT_NEAR((4 - 2 * r2) / 4, edges.time, 1e-5f);
    ExpectNear(kY * r2, edges.point, 1e-4f, "point");
    ExpectNear(kY, edges.normalA, 1e-5f, "normal");
    EXPECT_EQ(-edges.normalA, edges.normalB);
}

TEST(NiBVPairTest, MovingBoxesMeetTrianglesOnTheirLeadingFeatures)
{
    const Volume cube = Box(NiPoint3(1, 1, 1), kO);
    // Cuts through the cube in the plane z = 0.3. The expected point is halfway between the cube's
    // centre and the triangle's centroid: the centroid is (0, 0.5 / 3, 0.3), and half of that is
    // (0, 0.25 / 3, 0.15).
    const Triangle crossing{NiPoint3(-2, -1, 0.3f), NiPoint3(2, -1, 0.3f), NiPoint3(0, 2.5f, 0.3f),
                            NiPoint3(5, 5, 5)};
    // In the plane x = 3, facing +x.
    const Triangle faceOn{NiPoint3(3, -0.5f, -0.5f), NiPoint3(3, 0.5f, -0.5f), NiPoint3(3, 0, 0.5f), kX * -4};
    const Triangle tilted{NiPoint3(3, -0.5f, -0.5f), NiPoint3(3.5f, 0.5f, -0.5f), NiPoint3(3.25f, 0, 0.5f),
                          kX * -4};
    // Normal B is expected to be the triangle's own, following its vertex order, even when it
    // faces away from the cube. It is worked out here from the same two edges.
    NiPoint3 tiltedNormal = (tilted.v1 - tilted.v0).Cross(tilted.v2 - tilted.v0);
    tiltedNormal.Normalize();
    // The nearest vertex starts at x = 3 and the cube's face is at 1, so speed 4 gives contact at
    // 0.5. An interval of exactly 0.5 still counts as a hit and 0.25 does not. When the cube moves
    // instead, the time is the same but the point lies at x = 3, where the triangle waits.
    const TriangleCase cases[] = {
        // Velocities play no part in an overlap at the start.
        {"crossing", cube, kX, crossing, 1, {true, true, 0, NiPoint3(0, 0.25f / 3, 0.15f), -kZ, kZ}},
        // The plane's axis and the face's axis enter together; the plane's, tested first, stays.
        {"face on", cube, kO, faceOn, 1, {true, true, 0.5f, kX, -kX, kX}},
        {"face on, the box moving",
         cube,
         kX * 4,
         {faceOn.v0, faceOn.v1, faceOn.v2, kO},
         1,
         {true, true, 0.5f, kX * 3, -kX, kX}},
        {"tilted",
         cube,
         kO,
         tilted,
         1,
         {true, true, 0.5f, NiPoint3(1, -0.5f, -0.5f), -tiltedNormal, tiltedNormal}},
        {"arriving at the end", cube, kO, faceOn, 0.5f, {true, true, 0.5f, kX, -kX, kX}},
        {"still beyond at the end", cube, kO, faceOn, 0.25f, {false, false}},
        {"moving away", cube, kO, {faceOn.v0, faceOn.v1, faceOn.v2, kX}, 1, {false, false}},
        {"no interval, apart", cube, kO, faceOn, 0, {false, false}},
        {"no interval, crossing",
         cube,
         kO,
         crossing,
         0,
         {true, true, 0, NiPoint3(0, 0.25f / 3, 0.15f), -kZ, kZ}},
    };
    for (const TriangleCase& c : cases)
        RunTriangle(c);

    // A miss leaves the point alone; a clear flag leaves the normals alone.
    float time = 0;
    // Marker values that differ from one another and from the expected results, so that an
    // unwanted write can be seen.
    NiPoint3 point(7, 7, 7);
    NiPoint3 normals[2] = {NiPoint3(8, 8, 8), NiPoint3(9, 9, 9)};
    // The normals flag is set here, so the later check that they still hold 8 and 9 also covers a
    // miss with normals asked for.
    EXPECT_FALSE(NiBoundingVolume::FindTriangle(0.25f, *cube, kO, faceOn.v0, faceOn.v1, faceOn.v2,
                                                faceOn.velocity, &time, &point, true, &normals[0],
                                                &normals[1]));
    EXPECT_EQ(NiPoint3(7, 7, 7), point);
    EXPECT_TRUE(NiBoundingVolume::FindTriangle(1, *cube, kO, faceOn.v0, faceOn.v1, faceOn.v2, faceOn.velocity,
                                               &time, &point, false, &normals[0], &normals[1]));
    EXPECT_EQ(NiPoint3(8, 8, 8), normals[0]);
    EXPECT_EQ(NiPoint3(9, 9, 9), normals[1]);
}

// Looks at the dispatch table itself, since a pair without an entry would not show up in the
// tables of cases above. It is also the one place in these tests that includes the union kind.
TEST(NiBVPairTest, EveryPairOfKindsReachesARoutine)
{
    const NiBVFunctionTable& table = NiBVFunctionTable::ms_kTable;
    // The entries are read through this pointer below, so a null one has to end the test here.
    ASSERT_NE(nullptr, table.m_pfnTest);
    const int kinds[] = {NiBoundingVolume::SPHERE_BV, NiBoundingVolume::BOX_BV, NiBoundingVolume::CAPSULE_BV,
                         NiBoundingVolume::UNION_BV, NiBoundingVolume::HALFSPACE_BV};
    for (const int a : kinds)
    {
        for (const int b : kinds)
        {
            SCOPED_TRACE(::testing::Message() << a << " against " << b);
            // The table is flat with six entries to a row: kind a against kind b sits at a * 6 +
            // b, so 1 against 3 is entry 9 and 3 against 1 is entry 19. One filled order is enough
            // for a pair, but the test and the find each need their own entry.
            EXPECT_TRUE(table.m_pfnTest[a * 6 + b] || table.m_pfnTest[b * 6 + a]);
            EXPECT_TRUE(table.m_pfnFind[a * 6 + b] || table.m_pfnFind[b * 6 + a]);
        }
        // Triangles are not a volume kind, so these routines are indexed by the volume's kind
        // alone and have no second order to fall back on.
        EXPECT_NE(nullptr, table.m_pfnTestTriangle[a]) << a;
        EXPECT_NE(nullptr, table.m_pfnFindTriangle[a]) << a;
    }
}
} // namespace nibvpairtest
