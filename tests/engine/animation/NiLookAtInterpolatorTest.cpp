/*
 * Checks how a node is aimed at another, first through the interpolator alone and then through
 * controllers that write the result into the scene. The fixture builds a small tree in which the
 * target hangs beside the turned node's parent, so moving that parent leaves the target in place.
 * Aiming works on world positions, so the tests place the nodes, update from the root and then
 * evaluate. Further tests cover roll, translation and scale parts, swapping the target pointer for
 * a name, cutting out time spans, cloning, and saving and loading.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "AnimationTestSupport.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiTransformController.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NifTestSupport.h"

namespace nilookatinterpolatortest
{
namespace
{
const float kPi = 3.14159265f;

// The turned object under a parent, the object looked at beside them.
class LookAtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spRoot = new NiNode;
        m_spParent = new NiNode;
        m_spTurned = new NiNode;
        m_spTarget = new NiNode;
        m_spTarget->SetName("target");
        m_spRoot->AttachChild(m_spParent);
        m_spParent->AttachChild(m_spTurned);
        m_spRoot->AttachChild(m_spTarget);
    }

    // The rotation the interpolator gives the turned object at (its local) position.
    NiRotMatrix Aim(NiLookAtInterpolator& lookAt, const NiPoint3& position, const NiPoint3& target, bool& valid)
    {
        // Both positions are local, but the target's parent is the root, which stays unmoved, so
        // the target's position is also its world position. The update must come between placing
        // and evaluating, or the aim would use world positions from the call before.
        m_spTurned->SetTranslate(position);
        m_spTarget->SetTranslate(target);
        m_spRoot->Update(0.0f);
        NiQuatTransform value;
        // The time grows with each call, so no call repeats an earlier time and a value kept for
        // an unchanged time cannot pass for a fresh one.
        valid = lookAt.EvaluateTransform(m_fTime += 0.1f, m_spTurned, value);
        NiRotMatrix rotation;
        value.GetRotate().ToRotation(rotation);
        return rotation;
    }

    NiRefPtr<NiNode> m_spRoot;
    NiRefPtr<NiNode> m_spParent;
    // This reference keeps the node alive while a test detaches it from one parent and attaches it
    // to another.
    NiRefPtr<NiNode> m_spTurned;
    NiRefPtr<NiNode> m_spTarget;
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
    // From (1, 1, 0) to (4, 5, 0) is (3, 4, 0), of length 5, so the unit direction is (0.6, 0.8,
    // 0). Without the flip the axis points the opposite way.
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
    // Here the aim is parallel to Z, so Z cannot serve as up as well. Y comes out as (0, 1, 0) for
    // both heights, while X changes sign between them to keep the frame right-handed; that is why
    // X is checked by length alone.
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
    // The same positions gave a real turn above, so the identity comes from the flags.
    rotation = Aim(*away, NiPoint3(1, 1, 0), NiPoint3(4, 5, 0), valid);
    EXPECT_EQ(NiRotMatrix::IDENTITY, rotation);
}

TEST_F(LookAtTest, ParentsRollAndCloseObjects)
{
    bool valid = false;
    NiRefPtr<NiLookAtInterpolator> lookAt = new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::X, true);
    // A parent turned a quarter about Z: the local rotation composed with it aims.
    NiRotMatrix quarter;
    // With this sign the matrix takes +X to +Y. The local position (1, 0, 0) is scaled to (2, 0,
    // 0), turned to (0, 2, 0) and moved to (0, 2, 1).
    quarter.SetRotationZ(-kPi / 2);
    m_spParent->SetRotate(quarter);
    m_spParent->SetTranslate(NiPoint3(0, 0, 1));
    m_spParent->SetScale(2.0f);
    const NiRotMatrix local = Aim(*lookAt, NiPoint3(1, 0, 0), NiPoint3(0, 5, 1), valid);
    ASSERT_TRUE(valid);
    // The turned object sits at (0, 2, 1) in the world.
    ExpectPoint(NiPoint3(0, 2, 1), m_spTurned->GetWorldTranslate());
    // The target lies 3 further along world +Y. The interpolator's value is relative to the
    // parent, so it is the product with the parent's rotation that has to aim, not the local
    // rotation alone.
    ExpectPoint(NiPoint3(0, 1, 0), quarter * local * NiPoint3::UNIT_X);

    // A roll of a quarter turn turns the frame about its own Z axis (at the root).
    m_spParent->DetachChild(m_spTurned);
    m_spRoot->AttachChild(m_spTurned);
    // Taken before the roll is set, as the reference for the rolled frame. Directly under the
    // root, local and world rotation are the same.
    const NiRotMatrix unrolled = Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(3, 4, 0), valid);
    lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(kPi / 2));
    const NiRotMatrix rolled = Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(3, 4, 0), valid);
    // The roll is applied inside the aimed frame: rolled X lands where Y was and Z stays. X is the
    // aimed axis here, so after a roll it no longer points at the target. Note the sign: +kPi / 2
    // takes X to Y here, as SetRotationZ does with -kPi / 2.
    ExpectPoint(unrolled * NiPoint3::UNIT_Y, rolled * NiPoint3::UNIT_X);
    ExpectPoint(unrolled * NiPoint3::UNIT_Z, rolled * NiPoint3::UNIT_Z);

    // 0.01 away: no turn, and no roll either.
    EXPECT_EQ(NiRotMatrix::IDENTITY, Aim(*lookAt, NiPoint3(0, 0, 0), NiPoint3(0.01f, 0, 0), valid));
    EXPECT_TRUE(valid);
}

TEST_F(LookAtTest, ValuesOfTheSubInterpolators)
{
    NiRefPtr<NiLookAtInterpolator> lookAt =
        new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::X, false);
    m_spTarget->SetTranslate(NiPoint3(5, 0, 0));
    m_spRoot->Update(0.0f);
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
    // The scale of 2 from the previous call must not linger in the output, although translation
    // and rotation could still be computed.
    EXPECT_FALSE(lookAt->EvaluateTransform(0.2f, m_spTurned, value));
    EXPECT_TRUE(lookAt->GetTransformValue().IsTransformInvalid());
    EXPECT_EQ(-FLT_MAX, value.GetScale());

    // Nothing to look at: no value.
    NiRefPtr<NiLookAtInterpolator> blind = new NiLookAtInterpolator;
    // Filled with valid parts first, so that what the failing call overwrites can be seen. An
    // invalid translation is marked in x alone: x becomes -FLT_MAX and y keeps its 1, so y says
    // nothing about validity.
    value = NiQuatTransform(NiPoint3(1, 1, 1), NiRotQuat::IDENTITY, 1.0f);
    EXPECT_FALSE(blind->EvaluateTransform(0.0f, m_spTurned, value));
    EXPECT_EQ(-FLT_MAX, value.GetTranslate().x);
    EXPECT_EQ(1.0f, value.GetTranslate().y);
    EXPECT_TRUE(blind->NeedsEveryFrame());
}

TEST_F(LookAtTest, DependenciesSpansAndCopies)
{
    NiRefPtr<NiLookAtInterpolator> lookAt =
        new NiLookAtInterpolator(m_spTarget, NiLookAtInterpolator::Z, true);
    // Releasing trades the pointer for the object's name, and binding later finds the object again
    // by that name in a palette built over the tree.
    EXPECT_TRUE(lookAt->ReleaseDependencies());
    EXPECT_EQ(nullptr, lookAt->GetLookAt());
    EXPECT_STREQ("target", lookAt->GetLookAtName());
    // Without an object the name stays.
    EXPECT_TRUE(lookAt->ReleaseDependencies());
    EXPECT_STREQ("target", lookAt->GetLookAtName());
    NiRefPtr<NiDefaultAVObjectPalette> palette = new NiDefaultAVObjectPalette(m_spRoot);
    EXPECT_TRUE(lookAt->BindDependencies(palette));
    EXPECT_EQ(m_spTarget, lookAt->GetLookAt());
    // An unnamed object: the name goes, the object stays.
    NiRefPtr<NiNode> unnamed = new NiNode;
    lookAt->SetLookAt(unnamed);
    EXPECT_FALSE(lookAt->ReleaseDependencies());
    EXPECT_EQ(nullptr, lookAt->GetLookAtName());
    lookAt->SetLookAt(nullptr);
    // With neither an object nor a name there is nothing to search for, so binding reports
    // failure.
    EXPECT_FALSE(lookAt->BindDependencies(palette));

    // Spans: the union of the sub-interpolators' spans that are not empty.
    auto* roll = new NiFloatData;
    roll->ReplaceKeys(animtest::MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{1.0f}, 0.0f}, {{4.0f}, 1.0f}}), 2, LINKEY);
    lookAt->SetSubInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(roll));
    // A constant has no keys and so an empty span. It must not widen the result, which stays at
    // the roll keys' 1 to 4.
    lookAt->SetSubInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator(1.0f));
    float begin = 0.0f;
    float end = 0.0f;
    lookAt->GetTimeSpan(begin, end);
    EXPECT_EQ(1.0f, begin);
    EXPECT_EQ(4.0f, end);
    lookAt->SetLookAt(m_spTarget);
    // Adds keys at the cut times 2 and 3 between those at 1 and 4, giving four. This comes before
    // the copy so that the part has keys exactly at its ends. The copy's times then start from
    // zero: 2 becomes 0 and 3 becomes 1.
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
    // Both clones go through one context, which is how the second one finds the copy made by the
    // first instead of keeping the original target.
    NiRefPtr<NiObject> targetCopy = m_spTarget->CloneInContext(context);
    NiRefPtr<NiObject> lookAtCopy = lookAt->CloneInContext(context);
    EXPECT_EQ(targetCopy, static_cast<NiLookAtInterpolator*>(lookAtCopy.Get())->GetLookAt());
    EXPECT_EQ(nullptr, static_cast<NiLookAtInterpolator*>(lookAtCopy.Get())->GetLookAtName());
}

TEST_F(LookAtTest, ControllerWritesTheAimedRotation)
{
    m_spTurned->SetTranslate(NiPoint3(1, 1, 0));
    m_spTarget->SetTranslate(NiPoint3(4, 5, 0));
    m_spRoot->Update(0.0f);
    NiRefPtr<NiLookAtController> controller = new NiLookAtController;
    controller->SetTarget(m_spTurned);
    // Nothing to look at: no turn.
    controller->Update(0.0f);
    EXPECT_EQ(NiRotMatrix::IDENTITY, m_spTurned->GetRotate());

    controller->SetLookAt(m_spTarget);
    controller->SetLookAtFlags(NiLookAtController::FLIP_MASK);
    // The target is set by now, so the unchanged rotation below is due to the controller being
    // inactive.
    controller->SetActive(false);
    controller->Update(0.0f);
    EXPECT_EQ(NiRotMatrix::IDENTITY, m_spTurned->GetRotate());
    // Active, at any time: axis X with flip points at the object.
    controller->SetActive(true);
    // The same time as the updates before, so the aim must be worked out again even when time has
    // not moved.
    controller->Update(0.0f);
    ExpectPoint(NiPoint3(0.6f, 0.8f, 0), m_spTurned->GetRotate() * NiPoint3::UNIT_X);
}

TEST_F(LookAtTest, ObjectsOutsideTheLoadedSceneAreForgotten)
{
    // Saved along, but held by nothing once loaded: the pointers to it must not survive.
    NiRefPtr<NiNode> loose = new NiNode;
    // Never attached to the tree; this test's reference is what keeps it alive until the save.
    loose->SetName("loose");
    auto* controller = new NiLookAtController;
    controller->SetLookAt(loose);
    controller->SetTarget(m_spTurned);
    auto* transform = new NiTransformController;
    transform->SetInterpolatorAt(new NiLookAtInterpolator(loose, NiLookAtInterpolator::Z, false), 0);
    transform->SetTarget(m_spParent);

    NiRefPtr<NiObject> loaded = animtest::LoadTop(niftest::SaveToBytes(m_spRoot));
    ASSERT_TRUE(loaded);
    // Children keep the order in which they were attached: the parent went under the root before
    // the target, and the turned node is the parent's first child.
    auto* parent = static_cast<NiNode*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* turned = static_cast<NiNode*>(parent->GetAt(0));
    auto* loadedController = static_cast<NiLookAtController*>(turned->GetControllers());
    ASSERT_TRUE(NiIsExactly(NiLookAtController::ms_kClassInfo, loadedController));
    EXPECT_EQ(nullptr, loadedController->GetLookAt());
    auto* loadedTransform = static_cast<NiTransformController*>(parent->GetControllers());
    ASSERT_TRUE(NiIsExactly(NiTransformController::ms_kClassInfo, loadedTransform));
    auto* lookAt = static_cast<NiLookAtInterpolator*>(loadedTransform->InterpolatorAt(0));
    EXPECT_EQ(nullptr, lookAt->GetLookAt());
    // Saving once more follows the loaded objects' pointers, so one left pointing at the vanished
    // node would show up here.
    EXPECT_FALSE(niftest::SaveToBytes(loaded).empty());
}
} // namespace nilookatinterpolatortest
