/*
 * Checks cubic B-spline basis weights, the curve interpolators built on them, and how those curves
 * are cloned. A curve needs control points, a basis that knows their number, a time range and a
 * handle to the first value of a channel; the tests set these by hand and then evaluate. The
 * weights are tested first because the later curve results rest on them. Control points often form
 * a simple ramp, so an evaluated value shows which points were read.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBSplineBasisData.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBSplineTransformInterpolator.h"
#include "engine/main/NiCloneContext.h"

namespace
{
// One expected basis result: n control points, parameter u, the index of the first point with a
// weight, and four weights. The last index is not stored, since a cubic always touches four
// neighbours and it must equal first + 3.
struct BasisCase
{
    std::uint32_t n;
    float u;
    std::int32_t first;
    float basis[4];
};

// Fills the array with a ramp, so with step 1 each float equals its own index and a result can be
// traced to its place in the array. The object is returned as a raw pointer; callers put it in a
// NiRefPtr at once.
NiBSplineData* FloatPoints(std::uint32_t count, float step)
{
    std::vector<float> points(count);
    for (std::uint32_t i = 0; i < count; ++i)
        points[i] = step * static_cast<float>(i);
    auto* data = new NiBSplineData;
    data->SetControlPoints(points.data(), count);
    return data;
}
} // namespace

TEST(NiBSplineTest, BasisValues)
{
    // With n points there are n - 3 spans. For n = 7, u = 0.5 lands at 0.5 x 4 = 2, exactly on an
    // inner knot, so the window starts at point 2 and the fourth weight is 0. At u = 1 the window
    // must stay at 3 to 6 with the full weight on the last point, not move to a fifth span; u = 2
    // is clamped to the same result.
    const BasisCase cases[] = {
        {4, 0.5f, 0, {0.125f, 0.375f, 0.375f, 0.125f}},
        {7, 0.5f, 2, {1.0f / 6, 2.0f / 3, 1.0f / 6, 0.0f}},
        {7, 0.0f, 0, {1, 0, 0, 0}},
        {7, 1.0f, 3, {0, 0, 0, 1}},
        {7, 2.0f, 3, {0, 0, 0, 1}},
        {4, 1.0f, 0, {0, 0, 0, 1}},
    };
    for (const BasisCase& c : cases)
    {
        NiRefPtr<NiBSplineBasisData> basis = new NiBSplineBasisData(c.n);
        // Starts at -1, which is no valid index, so a call that fails to write the outputs cannot
        // pass the cases that expect 0.
        std::int32_t first = -1;
        std::int32_t last = -1;
        const float* values = basis->ComputeBasis(c.u, first, last);
        EXPECT_EQ(c.first, first) << c.n << " " << c.u;
        EXPECT_EQ(c.first + 3, last) << c.n << " " << c.u;
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(c.basis[j], values[j], 1e-6f) << c.n << " " << c.u << " " << j;
    }

    // Parameters that are no number or far out stay on the curve's spans.
    NiRefPtr<NiBSplineBasisData> basis = new NiBSplineBasisData(5);
    std::int32_t first = 0;
    std::int32_t last = 0;
    // NaN compares false with everything, so a plain range check can let it through to the index
    // computation. Only the window is checked here: with five points it must lie within 0 to 4.
    for (float u : {std::nanf(""), -1e30f, -INFINITY, 1e30f})
    {
        basis->ComputeBasis(u, first, last);
        EXPECT_GE(first, 0) << u;
        EXPECT_LE(last, 4) << u;
    }
}

TEST(NiBSplineTest, BasisIsAPartitionOfUnity)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(77);
    std::uniform_int_distribution<std::uint32_t> count(4, 40);
    std::uniform_real_distribution<float> parameter(0.0f, 1.0f);
    for (int round = 0; round < 1000; ++round)
    {
        NiRefPtr<NiBSplineBasisData> basis = new NiBSplineBasisData(count(random));
        std::int32_t first = 0;
        std::int32_t last = 0;
        const float u = parameter(random);
        const float* values = basis->ComputeBasis(u, first, last);
        float sum = 0.0f;
        for (int j = 0; j < 4; ++j)
        {
            // The small negative tolerance allows for rounding in weights that are zero in exact
            // arithmetic.
            ASSERT_GE(values[j], -1e-7f) << basis->GetNumControlPoints() << " " << u;
            sum += values[j];
        }
        ASSERT_NEAR(1.0f, sum, 1e-5f) << basis->GetNumControlPoints() << " " << u;
        ASSERT_GE(first, 0);
        ASSERT_LE(last, static_cast<std::int32_t>(basis->GetNumControlPoints()) - 1);
    }
}

TEST(NiBSplineTest, CompactValuesDecodeAroundTheOffset)
{
    // All four points are equal and the weights sum to one, so the time 0.3 has no influence and
    // only the decoding is tested. With offset 1 and half range 2, 32767 decodes to 1 + 2 = 3,
    // -32767 to 1 - 2 = -1, and 0 to the offset itself.
    for (std::int16_t stored : {std::int16_t(32767), std::int16_t(-32767), std::int16_t(0)})
    {
        const std::int16_t points[4] = {stored, stored, stored, stored};
        NiRefPtr<NiBSplineData> data = new NiBSplineData;
        data->SetCompactControlPoints(points, 4);
        NiRefPtr<NiBSplineCompFloatInterpolator> curve = new NiBSplineCompFloatInterpolator;
        curve->SetData(data);
        curve->SetBasisData(new NiBSplineBasisData(4));
        curve->SetTimeRange(0.0f, 1.0f);
        curve->SetControlPointHandle(0, 0);
        curve->SetChannelRange(0, 1.0f, 2.0f);
        float value = 0.0f;
        ASSERT_TRUE(curve->EvaluateFloat(0.3f, nullptr, value));
        EXPECT_NEAR(1.0f + 2.0f * stored / 32767.0f, value, 1e-6f) << stored;
    }
}

TEST(NiBSplineTest, ChannelsWithoutControlPointsKeepTheirValue)
{
    // -FLT_MAX marks the rotation and scale as unset, so only the translation holds a pose.
    // Evaluation must succeed on that one channel, while a channel with neither points nor a valid
    // pose does not count as pose-only.
    NiRefPtr<NiBSplineTransformInterpolator> stored =
        new NiBSplineTransformInterpolator(NiQuatTransform(NiPoint3(1, 2, 3), NiRotQuat(-FLT_MAX, 0, 0, 0), -FLT_MAX));
    NiQuatTransform value;
    ASSERT_TRUE(stored->EvaluateTransform(0.5f, nullptr, value));
    EXPECT_EQ(NiPoint3(1, 2, 3), value.GetTranslate());
    EXPECT_TRUE(stored->IsChannelPoseOnly(NiBSplineTransformInterpolator::POSITION));
    EXPECT_FALSE(stored->IsChannelPoseOnly(NiBSplineTransformInterpolator::SCALE));
    NiRefPtr<NiBSplineTransformInterpolator> invalid = new NiBSplineTransformInterpolator;
    EXPECT_FALSE(invalid->EvaluateTransform(0.5f, nullptr, value));
    float begin = 1.0f;
    float end = 1.0f;
    invalid->GetTimeSpan(begin, end);
    EXPECT_EQ(0.0f, begin);
    EXPECT_EQ(0.0f, end);
    EXPECT_EQ(nullptr, invalid->CopyForSpan(0.0f, 1.0f));
}

TEST(NiBSplineTest, ChannelSizesAndChannelsOutsideTheirData)
{
    const std::vector<std::int16_t> shorts(30, 0);
    NiRefPtr<NiBSplineData> data = FloatPoints(30, 1.0f);
    data->SetCompactControlPoints(shorts.data(), 30);
    NiRefPtr<NiBSplineBasisData> basis = new NiBSplineBasisData(10);
    NiRefPtr<NiBSplineCompPoint3Interpolator> compact = new NiBSplineCompPoint3Interpolator;
    NiRefPtr<NiBSplinePoint3Interpolator> full = new NiBSplinePoint3Interpolator;
    for (NiBSplineInterpolator* curve : {static_cast<NiBSplineInterpolator*>(compact), static_cast<NiBSplineInterpolator*>(full)})
    {
        curve->SetData(data);
        curve->SetBasisData(basis);
        curve->SetControlPointHandle(0, 0);
        curve->SetTimeRange(0.0f, 2.0f);
    }
    // Ten points of three components make 30 values: 60 bytes as 16-bit integers, 120 as floats. A
    // point curve has the single channel 0, so asking for channel 1 gives 0.
    EXPECT_EQ(60u, compact->ChannelDataSize(0));
    EXPECT_EQ(120u, full->ChannelDataSize(0));
    EXPECT_EQ(0u, full->ChannelDataSize(1));

    // Handle + n d past the array: the channel is pose-only but keeps its handle.
    full->SetControlPointHandle(1, 0);
    // The channel would need floats 1 to 30, but the array ends at 29, so 1 + 10 x 3 = 31 is one
    // too many.
    EXPECT_EQ(0u, full->ControlPointCount(0));
    EXPECT_TRUE(full->IsChannelPoseOnly(0));
    EXPECT_EQ(1u, full->GetControlPointHandle(0));
    NiPoint3 point(9, 9, 9);
    ASSERT_TRUE(full->EvaluatePoint3(1.0f, nullptr, point));
    EXPECT_EQ(NiPoint3(0, 0, 0), point);
    animtest::ExpectRoundTrip(full);
    // Fewer than four control points, or no basis: the same.
    full->SetControlPointHandle(0, 0);
    // The basis object is shared, so changing its count changes what the curve sees without
    // touching the curve. It is set back to 10 because the evaluations below need the full
    // channel.
    basis->SetNumControlPoints(3);
    EXPECT_EQ(0u, full->ControlPointCount(0));
    basis->SetNumControlPoints(10);
    full->SetBasisData(nullptr);
    EXPECT_EQ(0u, full->ControlPointCount(0));

    // An empty time range evaluates at the start; the end time gives the last point.
    full->SetBasisData(basis);
    full->SetTimeRange(1.0f, 1.0f);
    ASSERT_TRUE(full->EvaluatePoint3(5.0f, nullptr, point));
    // The curve passes through its end points, so the start gives floats 0 to 2 and the end gives
    // point 9, floats 27 to 29.
    EXPECT_EQ(NiPoint3(0, 1, 2), point);
    full->SetTimeRange(0.0f, 2.0f);
    ASSERT_TRUE(full->EvaluatePoint3(2.0f, nullptr, point));
    EXPECT_EQ(NiPoint3(27, 28, 29), point);
}

TEST(NiBSplineTest, ClonesShareDataAndOneBasis)
{
    NiRefPtr<NiBSplineData> data = FloatPoints(16, 0.5f);
    NiRefPtr<NiBSplineBasisData> basis = new NiBSplineBasisData(4);
    NiRefPtr<NiBSplineTransformInterpolator> a = new NiBSplineTransformInterpolator(NiQuatTransform());
    NiRefPtr<NiBSplineTransformInterpolator> b = new NiBSplineTransformInterpolator(NiQuatTransform());
    for (NiBSplineTransformInterpolator* curve : {a.Get(), b.Get()})
    {
        curve->SetData(data);
        curve->SetBasisData(basis);
        curve->SetTimeRange(0.0f, 1.0f);
        // Four points of four components use exactly the 16 floats. At the middle the weighted sum
        // is (3, 3.5, 4, 4.5), far from unit length, so the length check below fails if
        // normalising is left out.
        curve->SetControlPointHandle(0, NiBSplineTransformInterpolator::ROTATION);
    }
    // The rotation is normalised after the weighted sum.
    NiQuatTransform value;
    ASSERT_TRUE(a->EvaluateTransform(0.5f, nullptr, value));
    const NiRotQuat& q = value.GetRotate();
    EXPECT_NEAR(1.0f, q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1e-6f);
    EXPECT_FALSE(value.IsTranslateValid());

    // Both clones must go through the same context: it lets the second clone find the basis
    // already copied for the first. The data object is shared with the originals, while the basis
    // is copied once, so equality has to compare the basis by content and not by pointer.
    NiCloneContext context;
    NiRefPtr<NiObject> copyA = a->CloneInContext(context);
    NiRefPtr<NiObject> copyB = b->CloneInContext(context);
    auto* ca = static_cast<NiBSplineTransformInterpolator*>(copyA.Get());
    auto* cb = static_cast<NiBSplineTransformInterpolator*>(copyB.Get());
    EXPECT_EQ(data, ca->GetData());
    EXPECT_NE(basis, ca->GetBasisData());
    EXPECT_EQ(ca->GetBasisData(), cb->GetBasisData());
    EXPECT_TRUE(a->IsEqual(ca));
}
