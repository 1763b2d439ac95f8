/*
 * Exercises quaternion arithmetic through its results: the approximate normalize and the slerp
 * built for speed, conversion to and from angles and matrices, Log and Exp, spline helpers, and
 * the snapping of tiny components. Exact comparison is used where a result must be one fixed
 * value, and a tolerance where rounding or approximation is expected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiMath.h"

namespace
{
void ExpectQuat(const NiRotQuat& expected, const NiRotQuat& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.w, actual.w, tolerance);
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST(NiRotQuatTest, FastNormalizeConstantsAndSteps)
{
    // Compared bit for bit, so the expressions must keep this order of float operations. The
    // decimal values below are a looser check of the same constants.
    EXPECT_EQ(1.000311f / std::sqrt(0.95906597f), NiRotQuat::FastNormalizeRoot());
    EXPECT_EQ(1.000311f * (-0.5f / (std::sqrt(0.95906597f) * 0.95906597f)), NiRotQuat::FastNormalizeSlope());
    EXPECT_FLOAT_EQ(1.0214352f, NiRotQuat::FastNormalizeRoot());
    EXPECT_FLOAT_EQ(-0.5325156f, NiRotQuat::FastNormalizeSlope());

    // Inputs of length 1, 0.9 and 0.6 take one, two and three refinement steps.
    for (float length : {1.0f, 0.9f, 0.6f})
    {
        // 0.6 and 0.8 form a unit pair (0.36 + 0.64 = 1), so the quaternion's length is the loop's
        // factor.
        NiRotQuat q(0.6f * length, 0.0f, 0.8f * length, 0.0f);
        q.FastNormalize();
        EXPECT_NEAR(1.0f, std::sqrt(NiRotQuat::Dot(q, q)), 2e-3f) << length;
    }
}

TEST(NiRotQuatTest, FastSlerpEndsAtItsInputs)
{
    NiRotQuat p, q;
    p.FromAngleAxis(0.3f, NiPoint3::UNIT_Z);
    q.FromAngleAxis(1.4f, NiPoint3(0.0f, 0.6f, 0.8f));
    ExpectQuat(p, NiRotQuat::FastSlerp(0.0f, p, q), 1e-3f);
    ExpectQuat(q, NiRotQuat::FastSlerp(1.0f, p, q), 1e-3f);
    const NiRotQuat half = NiRotQuat::FastSlerp(0.5f, p, q);
    EXPECT_NEAR(1.0f, std::sqrt(NiRotQuat::Dot(half, half)), 1e-3f);
    // With each control equal to its neighbouring key, both inner slerps agree and the outer blend
    // has nothing to change.
    ExpectQuat(NiRotQuat::FastSlerp(0.5f, p, q), NiRotQuat::Squad(0.5f, p, p, q, q), 1e-3f);
}

TEST(NiRotQuatTest, ConversionsAndEdgeCases)
{
    // The nines show that ToAngleAxis really writes both outputs for the identity.
    float angle = 9.0f;
    NiPoint3 axis(9.0f, 9.0f, 9.0f);
    NiRotQuat::IDENTITY.ToAngleAxis(angle, axis);
    EXPECT_EQ(0.0f, angle);
    EXPECT_EQ(NiPoint3::ZERO, axis);

    NiRotQuat q;
    q.FromRotation(NiRotMatrix::IDENTITY);
    EXPECT_EQ(NiRotQuat::IDENTITY, q);

    // A half turn about z has trace -1: the largest diagonal element decides.
    NiRotMatrix halfTurn;
    halfTurn.SetRotationZ(kNiPi);
    q.FromRotation(halfTurn);
    // q and -q are the same rotation, so the sign of z is left open.
    EXPECT_NEAR(1.0f, std::fabs(q.z), 1e-6f);
    NiRotMatrix back;
    q.ToRotation(back);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(halfTurn.GetEntry(r, c), back.GetEntry(r, c), 1e-6f);

    EXPECT_EQ(NiRotQuat(0, 0, 0, 0), NiRotQuat::Log(NiRotQuat::IDENTITY));
    EXPECT_EQ(NiRotQuat::IDENTITY, NiRotQuat::Exp(NiRotQuat(0, 0, 0, 0)));
    NiRotQuat turn;
    turn.FromAngleAxis(1.0f, NiPoint3::UNIT_X);
    ExpectQuat(turn, NiRotQuat::Exp(NiRotQuat::Log(turn)));

    // A zero quaternion stays zero instead of becoming NaNs.
    NiRotQuat zero(0, 0, 0, 0);
    zero.Normalize();
    EXPECT_EQ(NiRotQuat(0, 0, 0, 0), zero);
}

TEST(NiRotQuatTest, IntermediateOfEvenlySpacedKeysIsTheKey)
{
    NiRotQuat a, b, c;
    a.FromAngleAxis(0.2f, NiPoint3::UNIT_Y);
    b.FromAngleAxis(0.5f, NiPoint3::UNIT_Y);
    c.FromAngleAxis(0.8f, NiPoint3::UNIT_Y);
    // The steps from b to its neighbours are -0.3 and +0.3 about one axis; they cancel and leave
    // b.
    ExpectQuat(b, NiRotQuat::Intermediate(a, b, c), 1e-4f);
}

TEST(NiRotQuatTest, SavingSnapsTinyComponentsInTheObjectToo)
{
    NiRotQuat q(1.0f, 1e-9f, 0.0f, -1e-9f);
    q.SnapToZero();
    EXPECT_EQ(NiRotQuat(1.0f, 0.0f, 0.0f, 0.0f), q);
    NiRotQuat kept(1.0f, 2e-8f, 0.0f, 0.0f);
    kept.SnapToZero();
    EXPECT_EQ(2e-8f, kept.x);
}
