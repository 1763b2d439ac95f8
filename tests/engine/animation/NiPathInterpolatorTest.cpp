/*
 * Checks how an object is moved along a keyed path: one curve gives positions and another turns
 * time into a percentage of the path. The percent curve used here returns the time itself, so a
 * test picks a spot on the path simply by choosing a time. The tests go from the interpolator to
 * the evaluator beneath it, which finds the segment and ratio for a percent and builds the
 * following rotation, and end with the controller that writes both into a node. Expected values
 * come from simple shapes worked out by hand, or from measuring the curve in small steps.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotMatrix.h"

using animtest::MakeKeys;

namespace
{
NiPosData* LinearPath(std::initializer_list<NiPosKey> keys)
{
    // Returned without an owner; the interpolator or evaluator it is passed to takes it over.
    auto* data = new NiPosData;
    data->ReplaceKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, keys), static_cast<std::uint32_t>(keys.size()), LINKEY);
    return data;
}

// Percent equals time over [-1, 2].
NiFloatData* PercentIsTime()
{
    // The keys reach beyond 0 and 1 on purpose, so that tests can ask for percents before the
    // start and past the end.
    auto* data = new NiFloatData;
    data->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{-1.0f}, -1.0f}, {{2.0f}, 2.0f}}), 2, LINKEY);
    return data;
}

NiPosKey::Bez BezKey(float time, NiPoint3 value, NiPoint3 in, NiPoint3 out)
{
    // The arguments are time, point, incoming and outgoing tangent. The last two members are left
    // at their initial values.
    return {{{time}, value}, in, out, {}, {}};
}

// A straight segment along X, then a left turn.
NiPosData* StraightThenTurn()
{
    auto* data = new NiPosData;
    // On the first segment both tangents equal the step (2, 0, 0), so it runs straight at an even
    // pace. The second leaves along +X and arrives along +Y, which bends it left through a quarter
    // turn. The tangents at the middle key agree, so the joint has no corner.
    data->ReplaceKeys(MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY,
                                              {BezKey(0, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}),
                                               BezKey(1, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}),
                                               BezKey(2, {3, 1, 0}, {0, 2, 0}, {0, 2, 0})}),
                      3, BEZKEY);
    return data;
}

float AngleBetween(const NiRotMatrix& a, const NiRotMatrix& b)
{
    const NiRotMatrix turn = a * b.Transpose();
    // The trace of a rotation is 1 + 2 cos(angle): a trace of 3 gives c = 1 and angle 0. Rounding
    // can push c slightly past 1, where acos returns NaN, hence the clamp. The result lies between
    // 0 and pi and carries no direction of turn.
    const float c = (turn.GetEntry(0, 0) + turn.GetEntry(1, 1) + turn.GetEntry(2, 2) - 1.0f) * 0.5f;
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c)));
}
} // namespace

TEST(NiPathInterpolatorTest, ConstantVelocityPercents)
{
    NiRefPtr<NiPathInterpolator> path =
        new NiPathInterpolator(LinearPath({{{0}, {0, 0, 0}}, {{1}, {1, 0, 0}}, {{2}, {3, 0, 0}}}), PercentIsTime());
    path->GetPath().SetFlag(NiPathEvaluator::CONSTANT_VELOCITY_MASK, true);
    struct Case
    {
        float percent;
        float x;
    };
    // Unevenly spaced keys: a quarter of the length 3 is 0.75 whatever the key times.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.75f}, {0.5f, 1.5f}, {1.0f, 3.0f}, {1.25f, 0.75f}, {-0.25f, 2.25f}};
    for (const Case& c : cases)
    {
        NiQuatTransform value;
        ASSERT_TRUE(path->EvaluateTransform(c.percent, nullptr, value)) << c.percent;
        EXPECT_NEAR(c.x, value.GetTranslate().x, 1e-5f) << c.percent;
        // Without following, neither the rotation nor the scale is written.
        EXPECT_FALSE(value.IsRotateValid());
        EXPECT_FALSE(value.IsScaleValid());
    }
    EXPECT_FLOAT_EQ(3.0f, path->GetPath().GetTotalLength());

    // By key time instead: percent 0.5 lies half way between the first two keys.
    path->GetPath().SetFlag(NiPathEvaluator::CONSTANT_VELOCITY_MASK, false);
    NiQuatTransform value;
    ASSERT_TRUE(path->EvaluateTransform(0.5f, nullptr, value));
    EXPECT_NEAR(0.5f, value.GetTranslate().x, 1e-6f);
    // The percent is read as a key time: 1.75 is three quarters from x = 1 to x = 3, so 2.5. In
    // this mode a percent before the first key is held at the start instead of wrapping.
    ASSERT_TRUE(path->EvaluateTransform(1.75f, nullptr, value));
    EXPECT_NEAR(2.5f, value.GetTranslate().x, 1e-6f);
    ASSERT_TRUE(path->EvaluateTransform(-0.5f, nullptr, value));
    EXPECT_EQ(0.0f, value.GetTranslate().x);
}

TEST(NiPathInterpolatorTest, FollowingTurnsTheChosenAxisAlongThePath)
{
    NiRefPtr<NiPathInterpolator> path =
        new NiPathInterpolator(LinearPath({{{0}, {0, 0, 0}}, {{2}, {0, 2, 0}}}), PercentIsTime());
    path->GetPath().SetFlag(NiPathEvaluator::FOLLOW_MASK, true);
    // 5 names no axis and is treated like 0, axis X.
    for (std::int16_t axis : {0, 1, 2, 5})
    {
        path->GetPath().SetFollowAxis(axis);
        NiQuatTransform value;
        // The path runs straight along +Y, so the direction is the same wherever the time lands. A
        // different time for each axis keeps the evaluations apart.
        ASSERT_TRUE(path->EvaluateTransform(0.5f + axis, nullptr, value));
        NiRotMatrix rotation;
        value.GetRotate().ToRotation(rotation);
        const NiPoint3 local = axis == 1 ? NiPoint3::UNIT_Y : axis == 2 ? NiPoint3::UNIT_Z : NiPoint3::UNIT_X;
        const NiPoint3 along = rotation * local;
        EXPECT_NEAR(1.0f, along.y, 1e-5f) << axis;
    }
    // Flipped, axis X points back along the path.
    path->GetPath().SetFollowAxis(0);
    path->GetPath().SetFlag(NiPathEvaluator::FLIP_MASK, true);
    NiQuatTransform value;
    ASSERT_TRUE(path->EvaluateTransform(0.75f, nullptr, value));
    NiRotMatrix rotation;
    value.GetRotate().ToRotation(rotation);
    EXPECT_NEAR(-1.0f, (rotation * NiPoint3::UNIT_X).y, 1e-5f);
}

TEST(NiPathInterpolatorTest, BankingFollowsTheCurvature)
{
    NiPathEvaluator path;
    path.SetFlags(NiPathEvaluator::FOLLOW_MASK | NiPathEvaluator::CURVE_NORMAL_MASK);
    path.SetMaxBankAngle(0.5f);
    path.Link(StraightThenTurn(), PercentIsTime());
    // The bank is scaled against this maximum, so the checks below mean something only if the path
    // really bends.
    ASSERT_GT(path.GetMaxCurvature(), 0.0f);

    // Where the turn's curvature is largest the bank is the full angle.
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    // The keys come back untyped; the type and the record size returned with them are needed to
    // step from one key to the next.
    const NiAnimationKey* keys = path.GetPathKeys(count, type, size);
    float sharpest = 0.0f;
    float best = -1.0f;
    // Scans the turning segment, between keys 1 and 2, at 21 ratios from 0 to 1. The comparison
    // with the evaluator's maximum below is exact, so the scan has to hit the ratio where that
    // maximum was found; another step width may miss it.
    for (int i = 0; i <= 20; ++i)
    {
        NiPoint3 t;
        NiPoint3 n;
        NiPoint3 b;
        float k = 0.0f;
        NiKeyRegistry::ComputePathFrame(i * 0.05f, keys->GetKeyAt(1, size), keys->GetKeyAt(2, size), type, t, n, b, k);
        if (k > best)
        {
            best = k;
            sharpest = i * 0.05f;
        }
    }
    ASSERT_EQ(path.GetMaxCurvature(), best);
    // The unbanked rotation at the same spot is the reference, so the angle measured below is the
    // bank alone.
    const NiRotMatrix flat = path.FollowRotation(1, sharpest);
    path.SetFlag(NiPathEvaluator::BANK_MASK, true);
    EXPECT_NEAR(0.5f, AngleBetween(path.FollowRotation(1, sharpest), flat), 1e-4f);
    // Reversing the direction banks to the other side by the same amount. The measured angle has
    // no sign, so it is again 0.5.
    path.SetBankDir(-1);
    EXPECT_NEAR(0.5f, AngleBetween(path.FollowRotation(1, sharpest), flat), 1e-4f);

    // On the straight segment there is nothing to bank into.
    path.SetFlag(NiPathEvaluator::BANK_MASK, false);
    // Again the unbanked frame first. Zero curvature scales the bank to zero even with the flag
    // set.
    const NiRotMatrix straight = path.FollowRotation(0, 0.5f);
    path.SetFlag(NiPathEvaluator::BANK_MASK, true);
    EXPECT_NEAR(0.0f, AngleBetween(path.FollowRotation(0, 0.5f), straight), 1e-4f);
}

TEST(NiPathInterpolatorTest, MissingKeysAndSinglePoints)
{
    NiRefPtr<NiPathInterpolator> empty = new NiPathInterpolator(new NiPosData, PercentIsTime());
    // Filled beforehand to show that a failing evaluation leaves the caller's translation alone.
    NiQuatTransform value(NiPoint3(1, 2, 3), NiRotQuat::IDENTITY, 1.0f);
    EXPECT_FALSE(empty->EvaluateTransform(0.5f, nullptr, value));
    EXPECT_EQ(NiPoint3(1, 2, 3), value.GetTranslate());

    // One key: its position, and no turn when following.
    NiRefPtr<NiPathInterpolator> single = new NiPathInterpolator(LinearPath({{{0}, {4, 5, 6}}}), PercentIsTime());
    // A single key has a position but no direction and no length, so neither following nor
    // constant velocity has anything to work with.
    single->GetPath().SetFlags(NiPathEvaluator::FOLLOW_MASK | NiPathEvaluator::CONSTANT_VELOCITY_MASK);
    ASSERT_TRUE(single->EvaluateTransform(0.5f, nullptr, value));
    EXPECT_EQ(NiPoint3(4, 5, 6), value.GetTranslate());
    EXPECT_EQ(NiRotQuat::IDENTITY, value.GetRotate());

    // A path of no length stays at its start; percents that are no number stay on it.
    NiRefPtr<NiPathInterpolator> still =
        new NiPathInterpolator(LinearPath({{{0}, {1, 1, 1}}, {{1}, {1, 1, 1}}, {{2}, {1, 1, 1}}}), PercentIsTime());
    still->GetPath().SetFlags(NiPathEvaluator::FOLLOW_MASK | NiPathEvaluator::CONSTANT_VELOCITY_MASK);
    ASSERT_TRUE(still->EvaluateTransform(0.5f, nullptr, value));
    EXPECT_EQ(NiPoint3(1, 1, 1), value.GetTranslate());
    // Starts out of range, so the check below passes only if the call really writes a segment; the
    // two valid ones are 0 and 1.
    std::uint32_t segment = 9;
    float ratio = 0.0f;
    for (NiPathEvaluator::Flags mode : {NiPathEvaluator::CONSTANT_VELOCITY_MASK, NiPathEvaluator::OPEN_CURVE_MASK})
    {
        NiPathEvaluator& evaluator = still->GetPath();
        evaluator.SetFlags(mode);
        // NaN fails every ordered comparison, so a search that relies on one to stop could run
        // past the last segment. Both ways of finding the segment are tried.
        evaluator.PercentToSegment(std::nanf(""), segment, ratio);
        EXPECT_LT(segment, 2u);
    }
}

TEST(NiPathInterpolatorTest, ConstantVelocityMatchesTheArcLength)
{
    // Gently bent paths: on them the five-point quadrature of the segment lengths is
    // good to about 1e-5 (on sharper bends its error reaches 1e-3).
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (int round = 0; round < 40; ++round)
    {
        std::vector<NiPosKey::Bez> records;
        for (int i = 0; i < 4; ++i)
        {
            // Points advance by about 3 along X and tangents are close to (3, 0, 0), each with a
            // jitter of at most 0.3 per coordinate. Tangent and step nearly match, which keeps the
            // bends gentle and the speed almost even.
            const NiPoint3 at(0.3f * coordinate(random) + 3.0f * i, 0.3f * coordinate(random), 0.3f * coordinate(random));
            const NiPoint3 tangent(3.0f + 0.3f * coordinate(random), 0.3f * coordinate(random), 0.3f * coordinate(random));
            records.push_back(BezKey(static_cast<float>(i), at, tangent, tangent));
        }
        auto* data = new NiPosData;
        data->ReplaceKeys(MakeKeys<NiPosKey::Bez>(KEY_POINT3, BEZKEY, {records[0], records[1], records[2], records[3]}), 4,
                          BEZKEY);
        NiPathEvaluator path;
        path.SetFlags(NiPathEvaluator::CONSTANT_VELOCITY_MASK);
        path.Link(data, PercentIsTime());

        // Lengths by brute force: fine chords in double precision.
        constexpr int kSteps = 4000;
        // Entry i is the distance from the path's start to the start of segment i, and the last
        // entry is the whole length.
        std::vector<double> start = {0.0};
        auto chordLength = [&](std::uint32_t segment, float ratio) {
            double length = 0.0;
            NiPoint3 previous = path.Position(segment, 0.0f);
            for (int s = 1; s <= kSteps; ++s)
            {
                // The steps divide the stretch from 0 to ratio, not the whole segment, so a part
                // of a segment is measured as finely as a full one.
                const NiPoint3 p = path.Position(segment, ratio * static_cast<float>(s) / kSteps);
                const double dx = p.x - previous.x, dy = p.y - previous.y, dz = p.z - previous.z;
                length += std::sqrt(dx * dx + dy * dy + dz * dz);
                previous = p;
            }
            return length;
        };
        for (std::uint32_t segment = 0; segment < 3; ++segment)
            start.push_back(start.back() + chordLength(segment, 1.0f));
        for (float percent : {0.25f, 0.5f})
        {
            std::uint32_t segment = 0;
            float ratio = 0.0f;
            path.PercentToSegment(percent, segment, ratio);
            // Turns the answer back into a distance: the whole segments before it plus the part
            // covered. On a path about 9 long, percent 0.5 lands near 4.5, about halfway through
            // segment 1, and has to match half the measured length.
            const double along = start[segment] + chordLength(segment, ratio);
            EXPECT_NEAR(percent * start.back(), along, 1e-4) << "round " << round << " percent " << percent;
        }
    }
}

TEST(NiPathInterpolatorTest, ControllerPlacesItsTarget)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiPathController> controller = new NiPathController;
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(2.0f);
    controller->SetTarget(node);
    // Without percent keys nothing moves.
    controller->GetPath().Link(LinearPath({{{0}, {0, 0, 0}}, {{1}, {2, 0, 0}}, {{2}, {2, 2, 0}}}), nullptr);
    controller->Update(0.5f);
    EXPECT_EQ(NiPoint3(0, 0, 0), node->GetTranslate());

    // The path data already held is passed back in, this time with percent keys, so the same path
    // starts to move the node.
    controller->GetPath().Link(controller->GetPath().GetPathData(), PercentIsTime());
    controller->GetPath().SetFlags(NiPathEvaluator::FOLLOW_MASK);
    struct Case
    {
        float time;
        NiPoint3 position;
        NiPoint3 along;
    };
    // Without constant velocity the percent is a key time: 0.75 lies on the first leg at x = 1.5
    // heading +X, and 1.5 is halfway up the second leg at (2, 1, 0) heading +Y.
    for (const Case& c : {Case{0.75f, {1.5f, 0, 0}, {1, 0, 0}}, Case{1.5f, {2, 1, 0}, {0, 1, 0}}})
    {
        controller->Update(c.time);
        EXPECT_NEAR(0.0f, (node->GetTranslate() - c.position).Length(), 1e-5f) << c.time;
        const NiPoint3 axis = node->GetRotate() * NiPoint3::UNIT_X;
        EXPECT_NEAR(0.0f, (axis - c.along).Length(), 1e-5f) << c.time;
    }

    // Not following: the rotation stays as it was.
    node->SetRotate(NiRotMatrix::IDENTITY);
    controller->GetPath().SetFlags(0);
    controller->Update(0.5f);
    EXPECT_EQ(NiPoint3(1, 0, 0), node->GetTranslate());
    EXPECT_EQ(NiRotMatrix::IDENTITY, node->GetRotate());
}
