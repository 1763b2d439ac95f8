#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>

#include "AnimationTestSupport.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NifTestSupport.h"

using niftest::TestHolder;

namespace
{
const float kPi = 3.14159265f;

// Scene places of test objects, as the scene graph would report them.
struct Place
{
    NiPoint3 world;
    NiPoint3 local;
    bool hasParent = false;
    NiPlacement parent;
};
std::map<const NiObject*, Place> g_places;

class LookAtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_places.clear();
        NiLookAtInterpolator::SceneAccess access;
        access.m_pfnWorldTranslate = [](const NiObjectNET* object, NiPoint3& translate) {
            auto found = g_places.find(object);
            if (found == g_places.end())
                return false;
            translate = found->second.world;
            return true;
        };
        access.m_pfnLocalFrame = [](const NiObject* object, NiPoint3& local, NiPlacement& parent, bool& hasParent) {
            auto found = g_places.find(object);
            if (found == g_places.end())
                return false;
            local = found->second.local;
            parent = found->second.parent;
            hasParent = found->second.hasParent;
            return true;
        };
        access.m_pfnFindObject = [](NiAVObjectPalette*, const char* name) -> NiObjectNET* {
            for (auto& entry : g_places)
            {
                auto* object = static_cast<NiObjectNET*>(const_cast<NiObject*>(entry.first));
                if (object->GetName() && std::strcmp(object->GetName(), name) == 0)
                    return object;
            }
            return nullptr;
        };
        NiLookAtInterpolator::SetSceneAccess(access);
        m_spTurned = new TestHolder;
        m_spTarget = new TestHolder;
        m_spTarget->SetName("target");
    }
    void TearDown() override
    {
        NiLookAtInterpolator::SetSceneAccess({});
        g_places.clear();
    }

    // The rotation the interpolator gives the turned object at (its local) position.
    NiRotMatrix Aim(NiLookAtInterpolator& lookAt, const NiPoint3& position, const NiPoint3& target, bool& valid)
    {
        g_places[m_spTurned].local = position;
        g_places[m_spTarget].world = target;
        NiQuatTransform value;
        valid = lookAt.EvaluateTransform(m_fTime += 0.1f, m_spTurned, value);
        NiRotMatrix rotation;
        value.GetRotate().ToRotation(rotation);
        return rotation;
    }

    NiRefPtr<TestHolder> m_spTurned;
    NiRefPtr<TestHolder> m_spTarget;
    float m_fTime = 0.0f;
};

void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(LookAtTest, AxesPointAwayOrAtTheObject)
{
    bool valid = false;
    NiRefPtr<NiLookAtInterpolator> away = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::X, false);
    NiRotMatrix rotation = Aim(*away, NiPoint3(1, 1, 0), NiPoint3(4, 5, 0), valid);
    ASSERT_TRUE(valid);
    ExpectPoint(NiPoint3(-0.6f, -0.8f, 0), rotation * NiPoint3::UNIT_X);
    // Up stays up.
    ExpectPoint(NiPoint3(0, 0, 1), rotation * NiPoint3::UNIT_Y);

    NiRefPtr<NiLookAtInterpolator> toward = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::Y, true);
    rotation = Aim(*toward, NiPoint3(1, 1, 0), NiPoint3(4, 5, 0), valid);
    ExpectPoint(NiPoint3(0.6f, 0.8f, 0), rotation * NiPoint3::UNIT_Y);

    // Straight down and straight up the world's Y axis stands in for up.
    NiRefPtr<NiLookAtInterpolator> z = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::Z, true);
    for (float height : {-5.0f, 5.0f})
    {
        rotation = Aim(*z, NiPoint3(0, 0, 0), NiPoint3(0, 0, height), valid);
        ASSERT_TRUE(valid);
        ExpectPoint(NiPoint3(0, 0, height > 0 ? 1.0f : -1.0f), rotation * NiPoint3::UNIT_Z);
        ExpectPoint(NiPoint3(0, 1, 0), rotation * NiPoint3::UNIT_Y);
        EXPECT_NEAR(1.0f, (rotation * NiPoint3::UNIT_X).Length(), 1e-5f);
    }

    // Both axis bits set: no axis to aim, no turn.
    away->SetFlags(NiLookAtInterpolator::AXIS_MASK);
    rotation = Aim(*away, NiPoint3(1, 1, 0), NiPoint3(4, 5, 0), valid);
    EXPECT_EQ(NiRotMatrix::IDENTITY, rotation);
}

TEST_F(LookAtTest, ParentsRollAndCloseObjects)
{
    bool valid = false;
    NiRefPtr<NiLookAtInterpolator> lookAt = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::X, true);
    // A parent turned a quarter about Z: the local rotation composed with it aims.
    Place& place = g_places[m_spTurned];
    place.hasParent = true;
    place.parent.m_kRotate.SetRotationZ(-kPi / 2);
    place.parent.m_kTranslate = NiPoint3(0, 0, 1);
    place.parent.m_fScale = 2.0f;
    const NiRotMatrix local = Aim(*lookAt, NiPoint3(1, 0, 0), NiPoint3(0, 5, 1), valid);
    ASSERT_TRUE(valid);
    // The turned object sits at (0, 2, 1) in the world.
    ExpectPoint(NiPoint3(0, 1, 0), place.parent.m_kRotate * local * NiPoint3::UNIT_X);

    // A roll of a quarter turn turns the frame about its own Z axis.
    place.hasParent = false;
    const NiRotMatrix unrolled = Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(3, 4, 0), valid);
    lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(kPi / 2));
    const NiRotMatrix rolled = Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(3, 4, 0), valid);
    ExpectPoint(unrolled * NiPoint3::UNIT_Y, rolled * NiPoint3::UNIT_X);
    ExpectPoint(unrolled * NiPoint3::UNIT_Z, rolled * NiPoint3::UNIT_Z);

    // 0.01 away: no turn, and no roll either.
    EXPECT_EQ(NiRotMatrix::IDENTITY, Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(0.01f, 0, 0), valid));
    EXPECT_TRUE(valid);
}

TEST_F(LookAtTest, ValuesOfTheSubInterpolators)
{
    NiRefPtr<NiLookAtInterpolator> lookAt = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::X, false);
    g_places[m_spTarget].world = NiPoint3(5, 0, 0);
    NiQuatTransform value;
    // Without a translation interpolator the stored (invalid) translation goes out.
    ASSERT_TRUE(lookAt->EvaluateTransform(0.0f, m_spTurned, value));
    EXPECT_FALSE(value.IsTranslateValid());
    EXPECT_TRUE(value.IsRotateValid());
    EXPECT_FALSE(value.IsScaleValid());

    lookAt->SetSubInterpolator(NiLookAtInterpolator::TRANSLATE, new NiPoint3Interpolator(NiPoint3(1, 2, 3)));
    lookAt->SetSubInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator(2.0f));
    ASSERT_TRUE(lookAt->EvaluateTransform(0.1f, m_spTurned, value));
    EXPECT_EQ(NiPoint3(1, 2, 3), value.GetTranslate());
    EXPECT_EQ(2.0f, value.GetScale());

    // A sub-interpolator without a value makes the whole value invalid.
    lookAt->SetSubInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator);
    EXPECT_FALSE(lookAt->EvaluateTransform(0.2f, m_spTurned, value));
    EXPECT_TRUE(lookAt->GetTransformValue().IsTransformInvalid());
    EXPECT_EQ(-FLT_MAX, value.GetScale());

    // Nothing to look at: no value.
    NiRefPtr<NiLookAtInterpolator> blind = new NiLookAtInterpolator;
    value = NiQuatTransform(NiPoint3(1, 1, 1), NiRotQuat::IDENTITY, 1.0f);
    EXPECT_FALSE(blind->EvaluateTransform(0.0f, m_spTurned, value));
    EXPECT_EQ(-FLT_MAX, value.GetTranslate().x);
    EXPECT_EQ(1.0f, value.GetTranslate().y);
    EXPECT_TRUE(blind->NeedsEveryFrame());
}

TEST_F(LookAtTest, DependenciesSpansAndCopies)
{
    g_places[m_spTarget].world = NiPoint3(5, 0, 0);
    NiRefPtr<NiLookAtInterpolator> lookAt = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::Z, true);
    EXPECT_TRUE(lookAt->ReleaseDependencies());
    EXPECT_EQ(nullptr, lookAt->GetLookAt());
    EXPECT_STREQ("target", lookAt->GetLookAtName());
    // Without an object the name stays.
    EXPECT_TRUE(lookAt->ReleaseDependencies());
    EXPECT_STREQ("target", lookAt->GetLookAtName());
    auto* palette = reinterpret_cast<NiAVObjectPalette*>(this);
    EXPECT_TRUE(lookAt->BindDependencies(palette));
    EXPECT_EQ(m_spTarget, lookAt->GetLookAt());
    // An unnamed object: the name goes, the object stays.
    NiRefPtr<TestHolder> unnamed = new TestHolder;
    lookAt->SetLookAt(unnamed);
    EXPECT_FALSE(lookAt->ReleaseDependencies());
    EXPECT_EQ(nullptr, lookAt->GetLookAtName());
    lookAt->SetLookAt(nullptr);
    EXPECT_FALSE(lookAt->BindDependencies(palette));

    // Spans: the union of the sub-interpolators' spans that are not empty.
    auto* roll = new NiFloatData;
    roll->ReplaceKeys(animtest::MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{1.0f}, 0.0f}, {{4.0f}, 1.0f}}), 2, LINKEY);
    lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(roll));
    lookAt->SetSubInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator(1.0f));
    float begin = 0.0f;
    float end = 0.0f;
    lookAt->GetTimeSpan(begin, end);
    EXPECT_EQ(1.0f, begin);
    EXPECT_EQ(4.0f, end);
    lookAt->SetLookAt(m_spTarget);
    lookAt->AddSpanEndKeys(2.0f, 3.0f);
    EXPECT_EQ(4u, roll->GetNumKeys());
    NiRefPtr<NiInterpolator> part = lookAt->CopyForSpan(2.0f, 3.0f);
    auto* copy = static_cast<NiLookAtInterpolator*>(part.Get());
    EXPECT_EQ(nullptr, copy->GetLookAt());
    EXPECT_STREQ("target", copy->GetLookAtName());
    copy->GetTimeSpan(begin, end);
    EXPECT_EQ(0.0f, begin);
    EXPECT_EQ(1.0f, end);

    // Cloned with the object it looks at, the copy looks at that object's copy.
    NiCloneContext context;
    NiRefPtr<NiObject> targetCopy = m_spTarget->CloneInContext(context);
    NiRefPtr<NiObject> lookAtCopy = lookAt->CloneInContext(context);
    EXPECT_EQ(targetCopy, static_cast<NiLookAtInterpolator*>(lookAtCopy.Get())->GetLookAt());
    EXPECT_EQ(nullptr, static_cast<NiLookAtInterpolator*>(lookAtCopy.Get())->GetLookAtName());
}
