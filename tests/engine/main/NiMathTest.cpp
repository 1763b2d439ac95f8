/*
 * Checks the engine's math types and scalar approximations against closed-form values, the
 * standard library or hand-worked results, and checks the text they format for a viewer. Several
 * tests walk a local table of cases; where a loop streams its inputs into the assertion, the
 * failing row can be told from the message. Tolerances carry meaning: exact comparison is used
 * where results must agree to the bit, and wide bounds where an approximation is allowed. Each
 * test builds its own values, so the tests need no particular order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiUnitizeFast.h"

namespace
{
// The tolerance is absolute and applies to each component, not to the distance between the points.
// The checks are non-fatal, so one failure still reports the other components.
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
    // The 1e-6 row sits on the threshold and must be dropped, while 2e-6 must give a full unit
    // vector. A dropped vector reports length 0, not its true length, so callers can test the
    // result for zero.
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, 5.0f, {0.6f, 0.8f, 0.0f}},  {{1e-7f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{1e-6f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}}, {{0.0f, 2e-6f, 0.0f}, 2e-6f, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        NiPoint3 p = c.in;
        // Normalize works in place and returns the length from before the change, so p is
        // inspected only after this call.
        EXPECT_FLOAT_EQ(c.length, p.Normalize()) << c.in.x << "," << c.in.y;
        ExpectPoint(c.out, p);
    }
}

// The table root is truncated to seven bits of input: a unit vector may come out up to
// 1/256 long, never short; directions follow the exact normalise within that.
TEST(NiPoint3Test, TheFastUnitizeFollowsTheExactNormaliseWithinTheTable)
{
    // Squared in single precision, 1e-30 underflows to zero and 1e30 overflows, so those rows fail
    // if the raw components are simply squared as floats. 3e-44 and 4e-44 are subnormal. The last
    // two rows have squared lengths of about 2.01566 and 0.99997, right beside the seven-bit steps
    // at 2.015625 and 1.
    const NiPoint3 cases[] = {{3.0f, 4.0f, 0.0f},     {0.0f, 0.0f, -7.5f},       {1.0f, 1.0f, 1.0f},
                              {-1e5f, 2e5f, 3.0f},    {1e-3f, -2e-3f, 5e-4f},    {123.4f, -0.01f, 98.7f},
                              {1e-30f, 2e-30f, 0.0f}, {3e-44f, 0.0f, 4e-44f},    {1e30f, -1e30f, 1e29f},
                              {1.0f, 1.0078f, 0.0f},  {0.7071f, 0.0f, 0.70709f}};
    for (const NiPoint3& in : cases)
    {
        // The reference is computed in double through hypot, so the extreme rows neither overflow
        // nor vanish before the division.
        NiPoint3 exact(static_cast<float>(in.x / std::hypot(double{in.x}, double{in.y}, double{in.z})),
                       static_cast<float>(in.y / std::hypot(double{in.x}, double{in.y}, double{in.z})),
                       static_cast<float>(in.z / std::hypot(double{in.x}, double{in.y}, double{in.z})));
        NiPoint3 fast = in;
        NiUnitizeFast(fast);
        const float length = std::sqrt(fast.SqrLength());
        // Truncation can only make the root too small, and dividing by it makes the vector too
        // long. The lower bound therefore allows just rounding error, while the upper allows a
        // whole table step: sqrt(1 + 1/128) is about 1.0039, just under 1 + 1/256.
        EXPECT_GE(length, 1.0f - 1e-6f) << in.x << "," << in.y << "," << in.z;
        EXPECT_LE(length, 1.0f + 1.0f / 256.0f) << in.x << "," << in.y << "," << in.z;
        ExpectPoint(exact, fast, 1.0f / 256.0f);
    }
    NiPoint3 zero;
    // Dividing zero by its own length would give NaN, which compares unequal to everything, so
    // zero needs its own path.
    NiUnitizeFast(zero);
    EXPECT_EQ(zero, NiPoint3::ZERO);
}

TEST(NiPoint3Test, CrossFollowsTheRightHandRule)
{
    ExpectPoint({0.0f, 0.0f, 1.0f}, NiPoint3(1.0f, 0.0f, 0.0f).Cross(NiPoint3(0.0f, 1.0f, 0.0f)));
    // The raw product is (0, 0, 1e-8), shorter than the millionth at which Normalize gives up, so
    // UnitCross must answer zero instead of (0, 0, 1).
    ExpectPoint({0.0f, 0.0f, 0.0f}, NiPoint3(1e-4f, 0.0f, 0.0f).UnitCross(NiPoint3(0.0f, 1e-4f, 0.0f)));
}

TEST(NiRotMatrixTest, ElementaryRotationsShareOneConvention)
{
    NiRotMatrix z;
    z.SetRotationZ(0.3f);
    // Rows (c, s, 0), (-s, c, 0), (0, 0, 1): +x turns towards -y.
    ExpectPoint({std::cos(0.3f), -std::sin(0.3f), 0.0f}, z * NiPoint3(1.0f, 0.0f, 0.0f));

    NiRotMatrix axis;
    // The angle comes first, then the axis. The same signed angle must give the same matrix as the
    // single-axis setter; the negative angle about x below also catches a flipped sign.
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
    // Entry (2, 0) depends on y alone and holds sin(y), here about -0.389. That is why the poles
    // of this order lie where the entry reaches 1 or -1.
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
    // The angles are overwritten in the order z, y, x. Only z is compared, since one clearly
    // different angle is enough to show that the order counts.
    reversed.ToAnglesZYX(z, y, x);
    EXPECT_GT(std::fabs(z - 0.5f), 1e-2f);
}

TEST(NiRotMatrixTest, AnglesZYXAtThePolesAnswerFalse)
{
    for (float pole : {1.0f, -1.0f})
    {
        // This is a quarter turn about y, with sin(y) = pole in entry (2, 0). There z and x turn
        // about the same line, so only their combination can be recovered; x is fixed at 0 and the
        // false result reports the ambiguity.
        NiRotMatrix m(0.0f, 0.0f, -pole, 0.0f, 1.0f, 0.0f, pole, 0.0f, 0.0f);
        // The starting 9s prove that y and x are written even when the call answers false.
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
    // Each value is a ratio added to the nearest axis: (1, -0.5) gives 2 + 0.5 and (-0.5, -1)
    // gives 4 + 0.5. The range is not symmetric: (-0.5, 1) stays at -0.5, yet (-1, 0.5) reads 6.5
    // and not -1.5. Code that compares such angles must allow for both forms.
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
    // On the axes and at the origin a plain y/x would divide by zero or lose the sign of x, so
    // these points are pinned separately.
    EXPECT_FLOAT_EQ(kNiPi, NiFastAtan2(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(kNiHalfPi, NiFastAtan2(1.0f, 0.0f));
    EXPECT_EQ(0.0f, NiFastAtan2(0.0f, 0.0f));
    // The sixteen pairs cover each quadrant both with |y| above |x| and with |y| below it.
    for (float y : {-3.0f, -0.4f, 0.7f, 2.0f})
        for (float x : {-2.5f, -0.3f, 0.6f, 4.0f})
            EXPECT_NEAR(std::atan2(y, x), NiFastAtan2(y, x), 2e-5f) << y << "," << x;
}

TEST(NiMathTest, ConstantsAndTableSquareRoot)
{
    // Dividing by 4 changes only the exponent, so comparing the bits pins kNiPi to the float
    // nearest pi. Halving and doubling are exact as well, which allows plain equality below.
    EXPECT_EQ(0x3F490FDBu, std::bit_cast<std::uint32_t>(kNiPi / 4.0f));
    EXPECT_EQ(kNiPi * 0.5f, kNiHalfPi);
    EXPECT_EQ(kNiPi + kNiPi, kNiTwoPi);
    EXPECT_EQ(0.0f, NiQuickAtan2(0.0f, 0.0f));

    struct Case
    {
        float in, out;
    };
    // The input's low mantissa bits are ignored: 7 bits of precision.
    const Case cases[] = {{4.0f, 2.0f}, {0.5f, 0.70710677f}, {1.00390625f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                          {16.0f, 4.0f}};
    // 1.00390625 is 1 + 1/256, half a table step, so it is cut to 1. 0.5 has an odd exponent and
    // is treated as 2 x 2^-2, giving sqrt(2) / 2. The comparison is exact because the results come
    // straight from table entries.
    for (const Case& c : cases)
        EXPECT_EQ(c.out, NiTableSqrt(c.in)) << c.in;
    // The table's entries are the mantissas of the roots of 1 + i/128 and 2 (1 + i/128).
    std::uint32_t table[kNiSqrtTableSize];
    NiBuildSqrtTable(table);
    // The root of 1 has an empty mantissa. Entry 128 starts the second half with the root of 2;
    // the mask strips its sign and exponent, which are not stored.
    EXPECT_EQ(0u, table[0]);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::sqrt(2.0f)) & 0x7FFFFFu, table[128]);
}

TEST(NiRotMatrixTest, AnglesXYZRoundTripAndPoles)
{
    NiRotMatrix m;
    m.FromAnglesXYZ(0.5f, -0.4f, 0.3f);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    EXPECT_TRUE(m.ToAnglesXYZ(x, y, z));
    EXPECT_NEAR(0.5f, x, 1e-4f);
    EXPECT_NEAR(-0.4f, y, 1e-4f);
    EXPECT_NEAR(0.3f, z, 1e-4f);

    // m02 = -1 reads as y = +pi/2, where z is lost.
    const NiRotMatrix pole(0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    // z still holds about 0.3 from the round trip, so reading 0 proves that the failing call
    // writes it.
    EXPECT_FALSE(pole.ToAnglesXYZ(x, y, z));
    EXPECT_FLOAT_EQ(kNiHalfPi, y);
    EXPECT_EQ(0.0f, z);
}

TEST(NiRotMatrixTest, InverseOfANearlySingularMatrixIsZero)
{
    // The determinant is 1e-7, not zero, so nearly singular input is refused too. Inverse has no
    // flag to report this; a caller that must tell failure apart needs Invert.
    const NiRotMatrix tiny(1e-7f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    NiRotMatrix out;
    EXPECT_FALSE(tiny.Invert(out));
    EXPECT_EQ(NiRotMatrix(), tiny.Inverse());

    NiRotMatrix rotation;
    rotation.FromAnglesZYX(0.3f, 0.2f, -0.7f);
    // A fatal check, because the product below means nothing if out was not filled.
    ASSERT_TRUE(rotation.Invert(out));
    const NiRotMatrix product = rotation * out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r == c ? 1.0f : 0.0f, product.GetEntry(r, c), 1e-5f);
    const NiPoint3 p(1.0f, 2.0f, 3.0f);
    ExpectPoint(rotation.Transpose() * p, rotation.MulTransposed(p));
    // TransposeTimes must match the two-step form without any tolerance being passed, so the way
    // it sums its terms matters.
    EXPECT_EQ(rotation.Transpose() * rotation, rotation.TransposeTimes(rotation));
}

TEST(NiRotMatrixTest, EigenSolveGivesAProperRotationOfEigenvectors)
{
    // The second matrix has eigenvalues 5, 3 and -1, so a negative one is covered. The identity
    // repeats its eigenvalue, so any set of perpendicular unit axes is a valid answer.
    const NiRotMatrix cases[] = {
        NiRotMatrix(2.0f, 1.0f, 0.5f, 1.0f, 3.0f, 0.25f, 0.5f, 0.25f, 4.0f),
        NiRotMatrix(5.0f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 0.0f, 2.0f, 1.0f),
        NiRotMatrix::IDENTITY,
    };
    for (const NiRotMatrix& a : cases)
    {
        NiPoint3 values;
        NiRotMatrix rotation;
        a.EigenSolveSymmetric(values, rotation);
        const float lambda[3] = {values.x, values.y, values.z};
        // Row i of the rotation belongs to component i of the values. Only a * v = lambda * v is
        // checked, so neither the order of the eigenvalues nor the sign of a row is fixed here.
        for (int i = 0; i < 3; ++i)
            ExpectPoint(rotation.GetRow(i) * lambda[i], a * rotation.GetRow(i), 1e-4f);
        // The triple product is the determinant: +1 rules out a mirrored basis, and also zero
        // rows, which would pass the check above.
        EXPECT_NEAR(1.0f, rotation.GetRow(0).Cross(rotation.GetRow(1)).Dot(rotation.GetRow(2)), 1e-5f);
    }
}

TEST(NiRotMatrixTest, SavingFlushesTinyValuesInPlace)
{
    NiRotMatrix m = NiRotMatrix::IDENTITY;
    m.SetEntry(0, 1, 1e-9f);
    m.SetEntry(1, 0, -1e-8f);
    m.SetEntry(2, 0, 2e-8f);
    // The comparison goes by magnitude: -1e-8 is flushed but 2e-8 survives. The matrix itself
    // changes, so m is a copy of the shared IDENTITY.
    m.FlushTinyValues();
    EXPECT_EQ(0.0f, m.GetEntry(0, 1));
    EXPECT_EQ(0.0f, m.GetEntry(1, 0));
    EXPECT_EQ(2e-8f, m.GetEntry(2, 0));
}

TEST(NiPlacementTest, ComposeAndInvert)
{
    NiRotMatrix rotation;
    rotation.SetRotationZ(0.6f);
    const NiPlacement a(rotation, NiPoint3(1.0f, 2.0f, 3.0f), 2.0f);
    NiPlacement inverse;
    a.Invert(inverse);
    const NiPlacement identity = a * inverse;
    EXPECT_FLOAT_EQ(1.0f, identity.m_fScale);
    ExpectPoint(NiPoint3::ZERO, identity.m_kTranslate, 1e-5f);
    const NiPoint3 p(-1.0f, 0.5f, 2.0f);
    // The product above is checked only for scale (2 x 0.5) and translation; this round trip
    // brings in the rotation.
    ExpectPoint(p, inverse.Apply(a.Apply(p)), 1e-5f);
    EXPECT_NE(a, inverse);
}

TEST(NiBoundSphereTest, MergeAndCompute)
{
    struct Case
    {
        NiBoundSphere a, b, expected;
    };
    // The spheres that lie apart span x from -1 to 5, hence centre 2 and radius 3. With equal
    // centres there is no direction to grow along, so containment has to settle the result without
    // dividing by the distance.
    const Case cases[] = {
        {{{0, 0, 0}, 5.0f}, {{1, 0, 0}, 1.0f}, {{0, 0, 0}, 5.0f}},  // b inside a
        {{{1, 0, 0}, 1.0f}, {{0, 0, 0}, 5.0f}, {{0, 0, 0}, 5.0f}},  // a inside b
        {{{0, 0, 0}, 1.0f}, {{4, 0, 0}, 1.0f}, {{2, 0, 0}, 3.0f}},  // apart
        {{{0, 0, 0}, 1.0f}, {{0, 0, 0}, 2.0f}, {{0, 0, 0}, 2.0f}},  // same centre
    };
    for (const Case& c : cases)
    {
        NiBoundSphere merged = c.a;
        merged.Merge(c.b);
        ExpectPoint(c.expected.m_kCenter, merged.m_kCenter);
        EXPECT_FLOAT_EQ(c.expected.m_fRadius, merged.m_fRadius);
    }

    const NiPoint3 points[] = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    NiBoundSphere sphere;
    sphere.ComputeFromData(3, points);
    // The centre is the middle of the bounding box, x from 0 to 2 and y from 0 to 4, not the
    // average of the points. The radius reaches the farthest point: sqrt(1 + 4).
    ExpectPoint({1, 2, 0}, sphere.m_kCenter);
    EXPECT_FLOAT_EQ(std::sqrt(5.0f), sphere.m_fRadius);
    // A count of zero resets the sphere and leaves nothing of the earlier result.
    sphere.ComputeFromData(0, points);
    EXPECT_EQ(NiBoundSphere(), sphere);
}

TEST(NiTexMapTransformTest, MatrixFollowsTheMethod)
{
    const NiTexMapTransform& standard = NiTexMapTransform::GetDefault();
    EXPECT_FALSE(standard.IsDirty());
    EXPECT_EQ(1.0f, standard.GetMatrix()[0][0]);
    EXPECT_EQ(0.0f, standard.GetMatrix()[0][2]);

    NiTexMapTransform shifted({0.25f, 0.0f}, 0.0f, {2.0f, 1.0f}, {0.5f, 0.5f}, 0);
    EXPECT_FLOAT_EQ(2.0f, shifted.GetMatrix()[0][0]);
    // The offset is neither doubled by the scale nor moved by the centre; scaling about (0.5, 0.5)
    // would have given -0.25.
    EXPECT_FLOAT_EQ(0.25f, shifted.GetMatrix()[0][2]);

    // Method 2 keeps whatever matrix it had.
    NiTexMapTransform other = shifted;
    other.m_uiMethod = 2;
    other.m_fRotate = 1.0f;
    // Under method 0 a rotation of 1 would turn the entry into 2 cos(1), about 1.08. Staying at 2
    // shows that the update left the matrix alone.
    other.UpdateMatrix();
    EXPECT_FLOAT_EQ(2.0f, other.GetMatrix()[0][0]);
    EXPECT_NE(shifted, other);
}

TEST(NiMathTest, ViewerStrings)
{
    struct Case
    {
        char* text;
        const char* expected;
    };
    // Points and matrices print short numbers, colours three fixed decimals, and the plane drops
    // its label. The plane's constant is the normal dotted with the given point: (0,0,1) . (0,0,2)
    // = 2.
    const Case cases[] = {
        {NiPoint3(1.0f, 2.5f, -3.0f).ViewerString("m_kPoint"), "m_kPoint = (1,2.5,-3)"},
        {NiColor(1.0f, 0.5f, 0.0f).ViewerString("m_kColor"), "m_kColor = (1.000,0.500,0.000)"},
        {NiColorA(1.0f, 0.5f, 0.0f, 0.25f).ViewerString("c"), "c = (1.000,0.500,0.000,0.250)"},
        {NiRotMatrix::IDENTITY.ViewerString("r"), "r = ((1,0,0),(0,1,0),(0,0,1))"},
        {NiBoundSphere({1, 2, 3}, 4).ViewerString("b"), "b = (1, 2, 3) , 4"},
        {NiPlaneEq({0, 0, 1}, {0, 0, 2}).ViewerString("ignored"), "(0,0,1), 2"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.expected, c.text);
        // ViewerString hands over an array that the caller must release with delete[]. The check
        // above is non-fatal, so a mismatch does not skip this.
        delete[] c.text;
    }
}
