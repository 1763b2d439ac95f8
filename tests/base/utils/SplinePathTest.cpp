/*
 * Checks curve paths through control points, the manager that keeps such paths by key, and the
 * interpolator that samples an animation into positions and angles. Small helpers build control
 * points, read one point and make a two-key animation whose poses can be worked out by hand. Frame
 * and placement both turn by a quarter about z, which takes a point on the x axis to negative y.
 * The manager and the sample counter outlive a single test, so one is destroyed at the end and the
 * other is compared with a baseline.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "base/utils/CatmullPath.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/PathInterpolator.h"
#include "base/utils/SplinePathManager.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiCloneContext.h"

namespace splinepathtest
{
namespace
{
void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The fourth value is a filler outside 0 to 1, so the parameters 0, 0.5 and 1 that a test reads
// back must have been computed by the path.
SplinePath::ControlPoints Points(std::initializer_list<NiPoint3> points)
{
    SplinePath::ControlPoints result;
    for (const NiPoint3& p : points)
        result.push_back({p.x, p.y, p.z, 123.0f});
    return result;
}

// The output starts at (-1, -1, -1), a point no test expects, so a GetPoint that returned without
// writing would fail even for an empty path, where the origin is wanted.
NiPoint3 At(SplinePath& path, float u)
{
    NiPoint3 p(-1.0f, -1.0f, -1.0f);
    path.GetPoint(u, p);
    return p;
}

NiPlacement Identity()
{
    NiPlacement placement;
    placement.SetIdentity();
    return placement;
}
} // namespace

TEST(CatmullPathTest, EvenlySpacedPointsAndTheirEnds)
{
    CatmullPath path(Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), Identity());
    // Called by hand because t is read here before any point is asked for; the later tests go
    // straight to GetPoint and still expect distance-based parameters.
    path.UpdateParameters();
    const auto& points = path.GetControlPoints();
    ASSERT_EQ(3u, points.size());
    EXPECT_FLOAT_EQ(0.0f, points[0].t);
    EXPECT_FLOAT_EQ(0.5f, points[1].t);
    EXPECT_FLOAT_EQ(1.0f, points[2].t);
    EXPECT_FLOAT_EQ(2.0f, path.GetLength());

    ExpectPoint({0, 0, 0}, At(path, 0.0f));
    ExpectPoint({1, 0, 0}, At(path, 0.5f));
    ExpectPoint({2, 0, 0}, At(path, 1.0f));
    // A parameter past the end holds the last point instead of extrapolating.
    ExpectPoint({2, 0, 0}, At(path, 1.5f));
}

TEST(CatmullPathTest, ParameterFollowsDistanceAlongThePolygon)
{
    // Legs of length 3 and 12: the middle point sits at 3 / 15 of the way.
    CatmullPath path(Points({{0, 0, 0}, {0, 0, 3}, {0, 12, 3}}), Identity());
    ExpectPoint({0, 0, 3}, At(path, 0.2f));
    EXPECT_FLOAT_EQ(15.0f, path.GetLength());

    // Between control points the curve passes near, not through, the polygon.
    const NiPoint3 p = At(path, 0.6f);
    // 0.6 of 15 is 9, which is 6 units into the 12-unit leg; the exact y depends on the curve, so
    // only its range is checked.
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 12.0f);
}

TEST(CatmullPathTest, TwoPointsFollowTheStraightSegment)
{
    CatmullPath path(Points({{0, 0, 1}, {2, 4, 1}}), Identity());
    ExpectPoint({1, 2, 1}, At(path, 0.5f));
    // Only the line and the direction are fixed, not the speed: y must stay 2x, and x must grow
    // from 0 without reaching 2.
    float previous = 0.0f;
    for (float u : {0.1f, 0.25f, 0.75f, 0.9f})
    {
        const NiPoint3 p = At(path, u);
        EXPECT_NEAR(2.0f * p.x, p.y, 1e-5f) << u;
        EXPECT_FLOAT_EQ(1.0f, p.z) << u;
        EXPECT_GT(p.x, previous) << u;
        EXPECT_LT(p.x, 2.0f) << u;
        previous = p.x;
    }
}

TEST(CatmullPathTest, DegeneratePathsGiveAPointWithoutFailing)
{
    CatmullPath single(Points({{4, 5, 6}}), Identity());
    ExpectPoint({4, 5, 6}, At(single, 0.3f));

    CatmullPath empty(Points({}), Identity());
    ExpectPoint({0, 0, 0}, At(empty, 0.5f));

    // The total length is 0 here, so parameters got by dividing by it would be NaN; which point
    // comes out is left open.
    CatmullPath coincident(Points({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), Identity());
    for (float u : {0.0f, 0.5f, 1.0f})
    {
        const NiPoint3 p = At(coincident, u);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << u;
    }
}

TEST(CatmullPathTest, WorldPointClampsAndPlaces)
{
    NiRotMatrix rotation;
    rotation.SetRotationZ(HALF_PI);
    // A local (1, 0, 0) is scaled to 2, turned to (0, -2, 0) and then moved to (10, -2, 1).
    const NiPlacement placement(rotation, {10.0f, 0.0f, 1.0f}, 2.0f);
    CatmullPath path(Points({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), placement);

    struct Case
    {
        float u;
        NiPoint3 world;
    };
    // Local (x, 0, 0) lands at (10, -2x, 1).
    const Case cases[] = {
        {0.0f, {10, -2, 1}}, {-3.0f, {10, -2, 1}}, {std::numeric_limits<float>::quiet_NaN(), {10, -2, 1}},
        {0.5f, {10, -4, 1}}, {1.0f, {10, -6, 1}},  {7.0f, {10, -6, 1}},
    };
    // NaN has to land on the start like -3 does, although it compares false with both 0 and 1.
    for (const Case& c : cases)
    {
        NiPoint3 world;
        path.GetWorldPoint(c.u, world);
        ExpectPoint(c.world, world);
    }
}

TEST(SplinePathManagerTest, KeepsOnePathPerKey)
{
    SplinePathManager* manager = SPLINEPATHMANAGER();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, SPLINEPATHMANAGER());

    manager->AddPath(7, Points({{0, 0, 0}, {4, 0, 0}}), Identity());
    manager->AddPath(8, Points({{0, 0, 0}, {0, 6, 0}}), Identity());
    EXPECT_EQ(nullptr, manager->GetPath(9));

    SplinePath* path = manager->GetPath(7);
    ASSERT_NE(nullptr, path);
    NiPoint3 p;
    path->GetWorldPoint(1.0f, p);
    ExpectPoint({4, 0, 0}, p);

    // A second path under the same key replaces the first.
    manager->AddPath(7, Points({{0, 0, 0}, {0, 0, 9}}), Identity());
    // The path is fetched again, since the pointer taken above belongs to the path that was
    // replaced.
    manager->GetPath(7)->GetWorldPoint(1.0f, p);
    ExpectPoint({0, 0, 9}, p);

    manager->Clear();
    EXPECT_EQ(nullptr, manager->GetPath(7));
    EXPECT_EQ(nullptr, manager->GetPath(8));

    // Teardown deletes what is left; the next use starts empty.
    manager->AddPath(3, Points({{1, 2, 3}}), Identity());
    manager->Destroy();
    EXPECT_FALSE(SplinePathManager::Exists());
    EXPECT_EQ(nullptr, SPLINEPATHMANAGER()->GetPath(3));
    // The line above created a fresh manager just by asking for it, so it is torn down again.
    SPLINEPATHMANAGER()->Destroy();
}

namespace
{
// Counts the samples taken by every copy.
class CountingInterpolator : public NiTransformInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    using NiTransformInterpolator::NiTransformInterpolator;
    // Static because the path samples its own clone, whose count the test could not reach
    // otherwise; it is not reset between tests.
    static inline int ms_iEvaluations = 0;

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override
    {
        ++ms_iEvaluations;
        return NiTransformInterpolator::EvaluateTransform(time, target, value);
    }
    NiObject* MakeClone(NiCloneContext& context) override
    {
        // The clone has to be of this class too, or the path would sample a plain interpolator and
        // the count would stand still.
        auto* clone = new CountingInterpolator;
        CopyMembers(clone, context);
        return clone;
    }
};
NI_IMPLEMENT_CLASS_INFO(CountingInterpolator, NiTransformInterpolator)

class OtherInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO
};
NI_IMPLEMENT_CLASS_INFO(OtherInterpolator, NiInterpolator)

const float kHalf = std::sqrt(0.5f);

// Moves from the origin to (4, 0, 0) in 2 s while turning a quarter turn about z.
NiTransformData* MakePathData(bool withTranslation = true)
{
    // The kinds must be registered before GetKind can hand out their key functions.
    NiKeyRegistry::RegisterAllKinds();
    auto* data = new NiTransformData;
    if (withTranslation)
    {
        auto* pos = static_cast<NiPosKey*>(NiKeyRegistry::GetKind(KEY_POINT3, LINKEY).m_pfnNewKeys(2));
        pos[0].m_fTime = 0.0f;
        pos[0].m_kValue = NiPoint3(0, 0, 0);
        pos[1].m_fTime = 2.0f;
        pos[1].m_kValue = NiPoint3(4, 0, 0);
        data->ReplacePosKeys(pos, 2, LINKEY);
    }
    const NiKeyRegistry::Kind& rotKind = NiKeyRegistry::GetKind(KEY_QUATERNION, LINKEY);
    auto* rot = static_cast<NiRotKey*>(rotKind.m_pfnNewKeys(2));
    rot[0].m_fTime = 0.0f;
    rot[0].m_kValue = NiRotQuat::IDENTITY;
    rot[1].m_fTime = 2.0f;
    // The quaternion holds the cosine and sine of half the angle, both sqrt(0.5) for a quarter
    // turn.
    rot[1].m_kValue = NiRotQuat(kHalf, 0, 0, kHalf);
    rotKind.m_pfnFillDerived(rot, 2, rotKind.m_ucKeySize);
    data->ReplaceRotKeys(rot, 2, LINKEY);
    return data;
}

NiRotMatrix FrameRotation()
{
    NiRotMatrix rotation;
    rotation.SetRotationZ(HALF_PI);
    return rotation;
}

// With FrameRotation this takes (x, 0, 0) to (1, 1 - x, 1): the end key's 4 becomes -3.
const NiPoint3 kFrameOffset(1.0f, 1.0f, 1.0f);
} // namespace

TEST(PathInterpolatorTest, CachesStartAndEndSamplesInTheLocalFrame)
{
    NiRefPtr<NiTransformInterpolator> source(new NiTransformInterpolator(MakePathData()));
    const PathInterpolator path(2.0f, FrameRotation(), kFrameOffset, source);
    ASSERT_TRUE(path.IsValid());

    ExpectPoint({1, 1, 1}, path.GetStartPosition());
    // The angles are zero although the frame is turned, so the frame acts on positions only.
    ExpectPoint({0, 0, 0}, path.GetStartAngles());
    ExpectPoint({1, -3, 1}, path.GetEndPosition());
    // The quarter turn about z reads back as z = -pi/2 in the Rz*Ry*Rx convention.
    ExpectPoint({0, 0, -HALF_PI}, path.GetEndAngles(), 1e-3f);
    // The last update was the start sample.
    EXPECT_EQ(0.0f, path.GetLastTime());
    ExpectPoint({1, 1, 1}, path.GetPosition());
}

TEST(PathInterpolatorTest, UpdateClampsTimeAndSkipsRepeats)
{
    NiRefPtr<CountingInterpolator> source(new CountingInterpolator(MakePathData()));
    PathInterpolator path(2.0f, FrameRotation(), kFrameOffset, source);
    // The constructor takes samples of its own for the cached ends, so only the increase from here
    // on counts.
    const int afterConstruction = CountingInterpolator::ms_iEvaluations;

    path.Update(1.0f);
    ExpectPoint({1, -1, 1}, path.GetPosition());
    ExpectPoint({0, 0, -HALF_PI / 2.0f}, path.GetAngles(), 1e-3f);
    EXPECT_NEAR(std::cos(HALF_PI / 2.0f), path.GetRotation().GetEntry(0, 0), 1e-3f);
    EXPECT_EQ(afterConstruction + 1, CountingInterpolator::ms_iEvaluations);

    path.Update(1.0f);
    EXPECT_EQ(afterConstruction + 1, CountingInterpolator::ms_iEvaluations);

    path.Update(5.0f);
    EXPECT_EQ(2.0f, path.GetLastTime());
    // Exact equality holds because clamping to 2 samples the same time as the cached end.
    EXPECT_EQ(path.GetEndPosition(), path.GetPosition());
    EXPECT_EQ(path.GetEndAngles(), path.GetAngles());

    path.Update(-1.0f);
    EXPECT_EQ(0.0f, path.GetLastTime());
    EXPECT_EQ(path.GetStartPosition(), path.GetPosition());
}

TEST(PathInterpolatorTest, AcceptsOnlyTransformInterpolators)
{
    const NiQuatTransform pose({2, 0, 0}, NiRotQuat::IDENTITY, 1.0f);
    NiRefPtr<NiInterpolator> compressed(new NiBSplineCompTransformInterpolator(pose));
    const PathInterpolator accepted(1.0f, FrameRotation(), kFrameOffset, compressed);
    EXPECT_TRUE(accepted.IsValid());
    ExpectPoint({1, -1, 1}, accepted.GetEndPosition());

    NiRefPtr<NiInterpolator> uncompressed(new NiBSplineTransformInterpolator(pose));
    NiRefPtr<NiInterpolator> other(new OtherInterpolator);
    for (NiInterpolator* source : {uncompressed.Get(), other.Get(), static_cast<NiInterpolator*>(nullptr)})
    {
        PathInterpolator rejected(1.0f, FrameRotation(), kFrameOffset, source);
        EXPECT_FALSE(rejected.IsValid());
        // An invalid path ignores Update, so the last time keeps its -FLT_MAX start value.
        rejected.Update(0.5f);
        EXPECT_EQ(-FLT_MAX, rejected.GetLastTime());
        ExpectPoint({0, 0, 0}, rejected.GetPosition());
    }
}

TEST(PathInterpolatorTest, OwnsItsCloneOfTheSource)
{
    // Taken before any object is made, so an object left behind shows as a difference below.
    const auto before = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<PathInterpolator> copy;
        {
            NiRefPtr<NiTransformInterpolator> source(new NiTransformInterpolator(MakePathData()));
            NiRefPtr<PathInterpolator> path(
                new PathInterpolator(2.0f, FrameRotation(), kFrameOffset, source));
            source = nullptr;
            copy = new PathInterpolator(*path);
        }
        // The original and the caller's interpolator are gone; the copy still samples.
        EXPECT_TRUE(copy->IsValid());
        EXPECT_EQ(copy->GetStartPosition(), copy->GetPosition());
        copy->Update(2.0f);
        ExpectPoint({1, -3, 1}, copy->GetPosition());
    }
    EXPECT_EQ(before, NiRefObject::GetTotalObjectCount());
}

TEST(PathInterpolatorTest, SourceWithoutTranslationStaysAtTheFrameOffset)
{
    NiRefPtr<NiTransformInterpolator> source(new NiTransformInterpolator(MakePathData(false)));
    PathInterpolator path(2.0f, FrameRotation(), kFrameOffset, source);
    ASSERT_TRUE(path.IsValid());
    // Without position keys the source contributes no offset, so the end sits at the frame's own
    // origin.
    ExpectPoint(kFrameOffset, path.GetEndPosition());
    ExpectPoint({0, 0, -HALF_PI}, path.GetEndAngles(), 1e-3f);
}
} // namespace splinepathtest
