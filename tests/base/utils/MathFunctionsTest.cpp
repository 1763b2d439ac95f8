/*
 * Checks the angle, distance, line-plane and quaternion helpers and the rectangles TAARct and
 * TORctMat, mostly with tables of inputs and expected results. A heading a stands for the
 * direction (cos a, -sin a), so +y is minus a quarter turn, or three quarters once wrapped; the
 * expected signs follow from this. HeadingOfVector gives the signed form and HeadingBetweenPoints
 * the one from 0 up to TWO_PI.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/utils/MathFunctions.h"
#include "base/utils/TAARct.h"
#include "base/utils/TORctMat.h"
#include "engine/main/NiPlaneEq.h"

namespace mathfunctionstest
{
namespace
{
// Each coordinate is compared by itself. The tolerance is needed because float sines and cosines
// are inexact: the cosine of HALF_PI does not come out as exactly 0.
void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST(MathFunctionsTest, AngleConstantsAreFloatRoundings)
{
    // PI must be the float nearest to the double value. Doubling and halving a float lose nothing,
    // so the next two checks are exact as well, while the degree factors are rounded and get a
    // tolerance.
    EXPECT_EQ(static_cast<float>(4.0 * std::atan(1.0)), PI);
    EXPECT_EQ(PI * 2.0f, TWO_PI);
    EXPECT_EQ(PI * 0.5f, HALF_PI);
    EXPECT_FLOAT_EQ(PI, 180.0f * DEG_TO_RAD);
    EXPECT_FLOAT_EQ(180.0f, PI * RAD_TO_DEG);
    EXPECT_EQ(static_cast<float>(std::atan2(1.0, -1.0)), Atan2(1.0f, -1.0f));
}

TEST(MathFunctionsTest, WrapAngleBringsAnglesIntoOneTurn)
{
    struct Case
    {
        float in, out;
    };
    // A full turn gives 0, so the range includes 0 but not TWO_PI. Several turns come off in one
    // call: three turns plus 1 gives 1.
    const Case cases[] = {
        {-0.5f, TWO_PI - 0.5f}, {TWO_PI, 0.0f},  {0.0f, 0.0f},
        {1.0f, 1.0f},           {-TWO_PI, 0.0f}, {3.0f * TWO_PI + 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        float angle = c.in;
        WrapAngle(angle);
        EXPECT_NEAR(c.out, angle, 1e-5f) << c.in;
    }
}

TEST(MathFunctionsTest, WrapAngleEndsOnHugeAndInfiniteAngles)
{
    // Near 1e30 neighbouring floats lie far more than a turn apart, so subtracting TWO_PI step by
    // step would never change the angle or end. No exact result is expected here, only one within
    // range.
    for (float in : {1e30f, -3e12f, std::numeric_limits<float>::infinity()})
    {
        float angle = in;
        WrapAngle(angle);
        EXPECT_GE(angle, 0.0f) << in;
        EXPECT_LT(angle, TWO_PI) << in;
    }
}

TEST(MathFunctionsTest, HeadingOfVector)
{
    struct Case
    {
        float x, y, heading;
    };
    // An x of 5e-5 is treated as zero and gives exactly a quarter turn, and the zero vector gives
    // 0. Straight along -x the result is -PI, not PI. For (2, 1) the true arc tangent would be
    // about 0.4636 instead of 0.3927.
    const Case cases[] = {
        {0.0f, 1.0f, -HALF_PI},
        {0.0f, 0.0f, 0.0f},
        {1.0f, 0.0f, 0.0f},
        {0.0f, -1.0f, HALF_PI},
        {5e-5f, 1.0f, -HALF_PI},
        {-5e-5f, -2.0f, HALF_PI},
        {-1.0f, 0.0f, -PI},
        {1.0f, 1.0f, -PI / 4.0f},
        // The fast arc tangent is linear within an octant: (2, 1) gives half of pi/4.
        {2.0f, 1.0f, -PI / 8.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.heading, HeadingOfVector(c.x, c.y)) << c.x << "," << c.y;
}

TEST(MathFunctionsTest, HeadingBetweenPoints)
{
    const NiPoint3 b(3.0f, -2.0f, 7.0f);
    struct Case
    {
        NiPoint3 offset;
        float heading;
    };
    // The heading runs from the second point to the first, so an offset of +x gives 0. Points that
    // coincide, differ only in z or lie 5e-7 apart have no usable direction and get three quarter
    // turns, the same as +y.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 3.0f * HALF_PI},  {{0.0f, 0.0f, 5.0f}, 3.0f * HALF_PI},
        {{5e-7f, 0.0f, 0.0f}, 3.0f * HALF_PI}, {{10.0f, 0.0f, 0.0f}, 0.0f},
        {{0.0f, 4.0f, 0.0f}, 3.0f * HALF_PI},  {{-2.0f, 0.0f, 0.0f}, PI},
        {{0.0f, -3.0f, -1.0f}, HALF_PI},
    };
    for (const Case& c : cases)
    {
        const float heading = HeadingBetweenPoints(b + c.offset, b);
        EXPECT_NEAR(c.heading, heading, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_GE(heading, 0.0f);
        EXPECT_LT(heading, TWO_PI);
    }
}

TEST(MathFunctionsTest, MeanAngleTakesTheShortWayRound)
{
    EXPECT_FLOAT_EQ(1.5f, MeanAngle(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(HALF_PI, MeanAngle(0.0f, PI));
    for (auto [a, b] : {std::pair{0.1f, 6.2f}, std::pair{6.2f, 0.1f}})
    {
        // 6.2 lies 0.0832 short of a full turn, so the middle of the short way is (0.1 - 0.0832) /
        // 2 = 0.0084. A plain average would give 3.15, on the opposite side.
        const float mean = MeanAngle(a, b);
        EXPECT_GT(mean, 0.0f);
        EXPECT_NEAR(0.0084f, mean, 1e-4f);
    }
}

// Exact at the opposite ends of the coordinates, where signed 64-bit squares overflow.
TEST(MathFunctionsTest, SquaredDifferenceIsExactOverTheWholeRange)
{
    constexpr int32 kMin = std::numeric_limits<int32>::min();
    constexpr int32 kMax = std::numeric_limits<int32>::max();
    struct Case
    {
        int32 a;
        int32 b;
        uint64 square;
    };
    // The widest difference is 4294967295, whose square still fits in a uint64 but not in an
    // int64. 46341 is the first number whose square is beyond an int32.
    const Case cases[] = {{0, 0, 0u},
                          {3, -4, 49u},
                          {-46341, 0, 2147488281u},
                          {kMin, kMax, 18446744065119617025u},
                          {kMax, kMin, 18446744065119617025u},
                          {kMin, 0, 4611686018427387904u}};
    for (const Case& c : cases)
        EXPECT_EQ(c.square, SquaredDifference(c.a, c.b)) << c.a << " " << c.b;
}

TEST(MathFunctionsTest, AddRotatedOffsetTurnsAboutTheVertical)
{
    // A quarter turn takes the offset (1, 0) to (0, -1), so (1, 2) becomes (1, 1). The height is
    // simply added: 3 + 5 = 8.
    ExpectPoint({1.0f, 1.0f, 8.0f}, AddRotatedOffset({1.0f, 2.0f, 3.0f}, HALF_PI, {1.0f, 0.0f, 5.0f}));
    ExpectPoint({4.0f, 2.0f, 3.0f}, AddRotatedOffset({1.0f, 2.0f, 3.0f}, 0.0f, {3.0f, 0.0f, 0.0f}));
}

TEST(MathFunctionsTest, TiltAfterRoll)
{
    // About a horizontal axis the tilt falls from a quarter turn as the roll grows.
    for (float roll : {0.0f, 0.3f, HALF_PI, 2.5f})
        EXPECT_NEAR(HALF_PI - roll, TiltAfterRoll({1.0f, 0.0f, 0.0f}, roll), 1e-4f) << roll;
    // A vertical axis leaves nothing to roll.
    const float vertical = TiltAfterRoll({0.0f, 0.0f, 1.0f}, 1.0f);
    EXPECT_FALSE(std::isnan(vertical));
    EXPECT_NEAR(0.0f, vertical, 1e-6f);
}

TEST(MathFunctionsTest, IntersectLinePlane)
{
    // This is the plane z = 2: a point lies on it when its dot product with the normal equals
    // m_fConstant.
    NiPlaneEq plane;
    plane.m_kNormal = NiPoint3(0.0f, 0.0f, 1.0f);
    plane.m_fConstant = 2.0f;
    const NiPoint3 origin(1.0f, 1.0f, 0.0f);

    NiPoint3 hit;
    EXPECT_TRUE(IntersectLinePlane({0.0f, 0.0f, 1.0f}, plane, hit, origin));
    ExpectPoint({1.0f, 1.0f, 2.0f}, hit);

    // Behind the origin is reported too.
    hit = NiPoint3();
    // The line meets the plane at -1 times the direction: (1, 1, 0) - (0, 1, -2) = (1, 0, 2).
    EXPECT_TRUE(IntersectLinePlane({0.0f, 1.0f, -2.0f}, plane, hit, origin));
    ExpectPoint({1.0f, 0.0f, 2.0f}, hit);

    // A line parallel to the plane must leave hit as it was, which the marker value makes visible.
    const NiPoint3 untouched(9.0f, 9.0f, 9.0f);
    hit = untouched;
    EXPECT_FALSE(IntersectLinePlane({1.0f, 3.0f, 0.0f}, plane, hit, origin));
    EXPECT_EQ(untouched, hit);
}

TEST(MathFunctionsTest, QuaternionToMatrix)
{
    EXPECT_EQ(NiRotMatrix::IDENTITY, QuaternionToMatrix(NiRotQuat(1.0f, 0.0f, 0.0f, 0.0f)));

    // A quarter turn about z maps +x onto +y; it is the transpose of SetRotationZ.
    const float h = std::sqrt(0.5f);
    // The real part comes first, and a quaternion holds half the angle: h is both the cosine and
    // the sine of 45 degrees, which makes a turn of 90.
    const NiRotMatrix m = QuaternionToMatrix(NiRotQuat(h, 0.0f, 0.0f, h));
    ExpectPoint({0.0f, 1.0f, 0.0f}, m * NiPoint3(1.0f, 0.0f, 0.0f));
    NiRotMatrix z;
    z.SetRotationZ(HALF_PI);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(z.GetEntry(c, r), m.GetEntry(r, c), 1e-6f);

    // A turn about x keeps x and moves y onto z.
    const NiRotMatrix mx = QuaternionToMatrix(NiRotQuat(h, h, 0.0f, 0.0f));
    ExpectPoint({0.0f, 0.0f, 1.0f}, mx * NiPoint3(0.0f, 1.0f, 0.0f));
}

TEST(RectangleTest, AxisAlignedEdgesAreInside)
{
    // The arguments are the centre and half the size of each side, so this covers x from 8 to 12
    // and y from 17 to 23, borders included. Contains ignores the height.
    const TAARct rect(10.0f, 20.0f, 2.0f, 3.0f);
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {10.0f, 20.0f, true},   {12.0f, 23.0f, true},   {8.0f, 17.0f, true},   {12.0f, 20.0f, true},
        {12.01f, 20.0f, false}, {10.0f, 16.99f, false}, {7.99f, 23.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.inside, rect.IsInside(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.inside, rect.Contains(NiPoint3(c.x, c.y, 100.0f))) << c.x << "," << c.y;
    }
}

TEST(RectangleTest, RotatedRectangleKeepsTheAxisAlignedSlot)
{
    // Long along x before the quarter turn, long along y after it.
    const TORctMat rect(5.0f, 5.0f, 4.0f, 1.0f, HALF_PI);
    const TAARct& base = rect;

    // IsInside still answers for the unturned rectangle, x 1 to 9 and y 4 to 6. Contains, called
    // through the same base reference, answers for the turned one, x 4 to 6 and y 1 to 9.
    EXPECT_TRUE(base.IsInside(8.0f, 5.0f));
    EXPECT_FALSE(base.IsInside(5.0f, 8.0f));

    EXPECT_FALSE(base.Contains(NiPoint3(8.0f, 5.0f, 0.0f)));
    EXPECT_TRUE(base.Contains(NiPoint3(5.0f, 8.0f, 0.0f)));
    // This point lies exactly on the short border, 4 from the centre, and must not drop out
    // through rounding in the turn.
    EXPECT_TRUE(rect.Contains(NiPoint3(5.0f, 1.0f, 0.0f)));

    // The matrix passed in is used instead of the rectangle's own angle, so the identity brings
    // back the unturned answer.
    EXPECT_TRUE(rect.ContainsRotated(8.0f, 5.0f, NiRotMatrix::IDENTITY));
    EXPECT_FALSE(rect.ContainsRotated(5.0f, 8.0f, NiRotMatrix::IDENTITY));
}

// The long side lies along the heading's direction (cos a, -sin a), which a quarter turn
// cannot tell from its opposite; borders stay inside when turned.
TEST(RectangleTest, TheTurnedLongSideFollowsTheHeading)
{
    const float eighth = 0.25f * HALF_PI * 2.0f;
    struct Case
    {
        float angle;
        float x, y;
        bool inside;
    };
    // At an eighth of a turn (7, -7) lies 9.9 along the long side, within 10, while (7, 7) lies
    // 9.9 across it, far beyond 1. At three eighths the side runs towards (-0.71, -0.71), and (7,
    // 7) is inside at its other end.
    const Case cases[] = {
        {eighth, 7.0f, -7.0f, true},     {eighth, 7.0f, 7.0f, false},   {eighth, -7.0f, 7.0f, true},
        {3.0f * eighth, 7.0f, 7.0f, true}, {3.0f * eighth, 7.0f, -7.0f, false},
        {0.0f, 10.0f, 1.0f, true},       {0.0f, 10.0f, 1.01f, false},
    };
    for (const Case& c : cases)
    {
        const TORctMat rect(0.0f, 0.0f, 10.0f, 1.0f, c.angle);
        EXPECT_EQ(c.inside, rect.Contains(NiPoint3(c.x, c.y, 0.0f))) << c.angle << " " << c.x << "," << c.y;
    }
}
} // namespace mathfunctionstest
