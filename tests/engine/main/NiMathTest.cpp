#include <gtest/gtest.h>

#include <cmath>

#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"

namespace
{
void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-6f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST(NiPoint3Test, NormalizeDropsVectorsOfAMillionthOrShorter)
{
    struct Case
    {
        NiPoint3 in;
        float length;
        NiPoint3 out;
    };
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, 5.0f, {0.6f, 0.8f, 0.0f}},  {{1e-7f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{1e-6f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}}, {{0.0f, 2e-6f, 0.0f}, 2e-6f, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        NiPoint3 p = c.in;
        EXPECT_FLOAT_EQ(c.length, p.Normalize()) << c.in.x << "," << c.in.y;
        ExpectPoint(c.out, p);
    }
}

TEST(NiPoint3Test, CrossFollowsTheRightHandRule)
{
    ExpectPoint({0.0f, 0.0f, 1.0f}, NiPoint3(1.0f, 0.0f, 0.0f).Cross(NiPoint3(0.0f, 1.0f, 0.0f)));
    ExpectPoint({0.0f, 0.0f, 0.0f}, NiPoint3(1e-4f, 0.0f, 0.0f).UnitCross(NiPoint3(0.0f, 1e-4f, 0.0f)));
}

TEST(NiRotMatrixTest, ElementaryRotationsShareOneConvention)
{
    NiRotMatrix z;
    z.SetRotationZ(0.3f);
    // Rows (c, s, 0), (-s, c, 0), (0, 0, 1): +x turns towards -y.
    ExpectPoint({std::cos(0.3f), -std::sin(0.3f), 0.0f}, z * NiPoint3(1.0f, 0.0f, 0.0f));

    NiRotMatrix axis;
    axis.SetAxisAngle(0.3f, 0.0f, 0.0f, 1.0f);
    NiRotMatrix x;
    x.SetRotationX(-0.7f);
    NiRotMatrix axisX;
    axisX.SetAxisAngle(-0.7f, 1.0f, 0.0f, 0.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(z.GetEntry(r, c), axis.GetEntry(r, c), 1e-6f);
            EXPECT_NEAR(x.GetEntry(r, c), axisX.GetEntry(r, c), 1e-6f);
        }
}

TEST(NiRotMatrixTest, AnglesZYXRoundTrip)
{
    NiRotMatrix m;
    m.FromAnglesZYX(0.5f, -0.4f, 0.3f);
    EXPECT_NEAR(std::sin(-0.4f), m.GetEntry(2, 0), 1e-6f);

    float z = 0.0f, y = 0.0f, x = 0.0f;
    EXPECT_TRUE(m.ToAnglesZYX(z, y, x));
    EXPECT_NEAR(0.5f, z, 1e-4f);
    EXPECT_NEAR(-0.4f, y, 1e-4f);
    EXPECT_NEAR(0.3f, x, 1e-4f);

    // The product order matters: a matrix built the other way reads back differently.
    NiRotMatrix rz, ry, rx;
    rz.SetRotationZ(0.5f);
    ry.SetRotationY(-0.4f);
    rx.SetRotationX(0.3f);
    NiRotMatrix reversed = rx * (ry * rz);
    reversed.ToAnglesZYX(z, y, x);
    EXPECT_GT(std::fabs(z - 0.5f), 1e-2f);
}

TEST(NiRotMatrixTest, AnglesZYXAtThePolesAnswerFalse)
{
    for (float pole : {1.0f, -1.0f})
    {
        NiRotMatrix m(0.0f, 0.0f, -pole, 0.0f, 1.0f, 0.0f, pole, 0.0f, 0.0f);
        float z = 9.0f, y = 9.0f, x = 9.0f;
        EXPECT_FALSE(m.ToAnglesZYX(z, y, x));
        EXPECT_FLOAT_EQ(pole * kNiHalfPi, y);
        EXPECT_EQ(0.0f, x);
    }
}

TEST(NiMathTest, QuickAtan2IsPiecewiseLinearInEighths)
{
    struct Case
    {
        float y, x, eighths;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 0.5f},   {-0.5f, 1.0f, -0.5f}, {-1.0f, 0.5f, 6.5f}, {1.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, 2.0f},   {0.0f, -1.0f, 4.0f},  {-1.0f, 0.0f, 6.0f}, {1.0f, -0.5f, 2.5f},
        {-0.5f, -1.0f, 4.5f}, {0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.eighths * (kNiPi / 4.0f), NiQuickAtan2(c.y, c.x)) << c.y << "," << c.x;
}

TEST(NiMathTest, FastAtan2FollowsTheLibraryInEveryQuadrant)
{
    EXPECT_FLOAT_EQ(kNiPi, NiFastAtan2(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(kNiHalfPi, NiFastAtan2(1.0f, 0.0f));
    EXPECT_EQ(0.0f, NiFastAtan2(0.0f, 0.0f));
    for (float y : {-3.0f, -0.4f, 0.7f, 2.0f})
        for (float x : {-2.5f, -0.3f, 0.6f, 4.0f})
            EXPECT_NEAR(std::atan2(y, x), NiFastAtan2(y, x), 2e-5f) << y << "," << x;
}
