/*
 * Drives transform and roll controllers on small node trees and checks what ends up in the nodes.
 * The helpers build two-key linear data over 0 to 1 s, so expected values at a given time can be
 * worked out by hand. A test attaches the controller to a node, sets its key range, calls Update
 * and reads the node's placement. Others go the opposite way and take the node's placement into an
 * interpolator. The last test hangs four kinds of controller on one tree and sends it through
 * saving, loading, damaged bytes and cloning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NifTestSupport.h"

namespace nitransformcontrollertest
{
using animtest::MakeKeys;

namespace
{
const float kPi = 3.14159265f;

NiRotMatrix TurnAboutX(float angle)
{
    NiRotMatrix turn;
    turn.SetRotationX(angle);
    return turn;
}

void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Linear between the two keys, so the value at time t is at0 + t * (at1 - at0): Angles(0, kPi)
// gives kPi / 2 at 0.5. The raw pointer comes back with no reference held here, and callers pass
// it straight to the object that will use it.
NiFloatData* Angles(float at0, float at1)
{
    auto* data = new NiFloatData;
    data->ReplaceKeys(MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, {{{0.0f}, at0}, {{1.0f}, at1}}), 2, LINKEY);
    return data;
}

// Position runs to x = 2 and rotation from identity to a quarter turn. No scale keys are set.
// Halfway through, the position keys stand at x = 1, which the pose test below relies on to tell
// keys from a copied pose.
NiTransformData* Moves()
{
    auto* data = new NiTransformData;
    data->ReplacePosKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {{{0.0f}, {0, 0, 0}}, {{1.0f}, {2, 0, 0}}}),
                         2, LINKEY);
    data->ReplaceRotKeys(MakeKeys<NiRotKey>(KEY_QUATERNION, LINKEY,
                                            {{{0.0f}, NiRotQuat::IDENTITY},
                                             {{1.0f}, NiRotQuat(std::sqrt(0.5f), 0, 0, std::sqrt(0.5f))}}),
                         2, LINKEY);
    return data;
}
} // namespace

TEST(NiTransformControllerTest, ValidPartsReplaceThePlacement)
{
    NiRefPtr<NiNode> node = new NiNode;
    node->SetRotate(TurnAboutX(0.5f));
    NiRefPtr<NiTransformController> controller = new NiTransformController;
    // No rotation in the value: the node keeps its own. A negative scale is mirrored.
    NiQuatTransform value;
    value.SetTranslate(NiPoint3(1, 2, 3));
    value.SetScale(-2.0f);
    controller->SetInterpolatorAt(new NiTransformInterpolator(value), 0);
    controller->SetTarget(node);
    controller->SetLoKeyTime(0.0f);
    controller->SetHiKeyTime(1.0f);
    controller->Update(0.5f);
    EXPECT_EQ(NiPoint3(1, 2, 3), node->GetTranslate());
    EXPECT_EQ(TurnAboutX(0.5f), node->GetRotate());
    EXPECT_EQ(2.0f, node->GetScale());

    // An inactive controller writes nothing.
    controller->SetInterpolatorAt(
        new NiTransformInterpolator(NiQuatTransform(NiPoint3(7, 7, 7), NiRotQuat::IDENTITY, 1.0f)), 0);
    controller->SetActive(false);
    controller->Update(0.75f);
    EXPECT_EQ(NiPoint3(1, 2, 3), node->GetTranslate());
    controller->SetActive(true);
    // Same time as the skipped call. The write must still happen, so an inactive Update may not
    // record 0.75 as already handled.
    controller->Update(0.75f);
    EXPECT_EQ(NiPoint3(7, 7, 7), node->GetTranslate());
    // This value does carry a rotation, so the half-radian turn kept by the first update is now
    // replaced.
    EXPECT_EQ(NiRotMatrix::IDENTITY, node->GetRotate());
}

TEST(NiTransformControllerTest, PosesAndAcceptedKinds)
{
    NiRefPtr<NiNode> node = new NiNode;
    node->SetTranslate(NiPoint3(4, 5, 6));
    node->SetRotate(TurnAboutX(kPi / 2));
    node->SetScale(3.0f);
    NiRefPtr<NiTransformController> controller = new NiTransformController;
    controller->SetTarget(node);

    // The pose interpolator must reproduce the node's present placement, here with all three parts
    // different from their defaults so that a dropped part shows.
    NiRefPtr<NiInterpolator> pose = controller->MakePoseInterpolator(0);
    NiQuatTransform value;
    ASSERT_TRUE(pose->EvaluateTransform(0.0f, node, value));
    EXPECT_EQ(NiPoint3(4, 5, 6), value.GetTranslate());
    EXPECT_EQ(3.0f, value.GetScale());
    NiRotMatrix rotate;
    value.GetRotate().ToRotation(rotate);
    // The rotation went from matrix to quaternion and back, so it is compared by its effect and
    // within a tolerance. UNIT_Y is used because a turn about X moves it, while UNIT_X would stay
    // put and hide a lost rotation.
    ExpectPoint(node->GetRotate() * NiPoint3::UNIT_Y, rotate * NiPoint3::UNIT_Y);

    // Starts out with keys that would give (1, 0, 0) at 0.5. Reading (4, 5, 6) there shows that
    // the copied pose has taken the place of the keys.
    NiRefPtr<NiTransformInterpolator> synced = new NiTransformInterpolator(Moves());
    controller->CopyPoseToInterpolator(synced, 0);
    ASSERT_TRUE(synced->EvaluateTransform(0.5f, node, value));
    EXPECT_EQ(NiPoint3(4, 5, 6), value.GetTranslate());
    // Another kind takes nothing.
    NiRefPtr<NiFloatInterpolator> floats = new NiFloatInterpolator(1.0f);
    controller->CopyPoseToInterpolator(floats, 0);
    EXPECT_EQ(1.0f, floats->GetPoseValue());

    EXPECT_TRUE(controller->AcceptsInterpolator(synced, 0));
    EXPECT_FALSE(controller->AcceptsInterpolator(floats, 0));
    NiRefPtr<niftest::TestHolder> holder = new niftest::TestHolder;
    EXPECT_TRUE(controller->AcceptsInterpTarget(node));
    EXPECT_FALSE(controller->AcceptsInterpTarget(holder));
    // The two flags are manager control and accumulation, in that order. Accumulation alone
    // decides which class is made, and the exact class check would reject a derived one.
    NiRefPtr<NiBlendInterpolator> plain = controller->MakeBlendInterpolator(0, true, false, 0.25f, 3);
    EXPECT_TRUE(NiIsExactly(NiBlendTransformInterpolator::ms_kClassInfo, plain));
    EXPECT_TRUE(plain->GetManagerControlled());
    EXPECT_EQ(0.25f, plain->GetWeightThreshold());
    EXPECT_EQ(3, plain->GetArraySize());
    NiRefPtr<NiBlendInterpolator> accumulating = controller->MakeBlendInterpolator(0, false, true, 0.0f, 2);
    EXPECT_TRUE(NiIsExactly(NiBlendAccumTransformInterpolator::ms_kClassInfo, accumulating));
}

TEST(NiRollControllerTest, RollsWhatTheRotationHolds)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiRollController> roll = new NiRollController;
    roll->SetLoKeyTime(0.0f);
    roll->SetHiKeyTime(1.0f);
    // No keys yet: nothing happens.
    roll->SetTarget(node);
    roll->Update(0.1f);
    EXPECT_EQ(NiRotMatrix::IDENTITY, node->GetRotate());

    roll->SetFloatData(Angles(0.0f, kPi));
    // A quarter turn about Z takes X to Y.
    roll->Update(0.5f);
    ExpectPoint(NiPoint3(0, 1, 0), node->GetRotate() * NiPoint3::UNIT_X);
    // The same time again does nothing; a later one turns on from there.
    roll->Update(0.5f);
    // A second application of kPi / 2 would have carried X on to (-1, 0, 0).
    ExpectPoint(NiPoint3(0, 1, 0), node->GetRotate() * NiPoint3::UNIT_X);
    // The key value at 1.0 is kPi, and it is added to the kPi / 2 the node already holds. The sum
    // is three quarters of a turn, which takes X to (0, -1, 0); an absolute roll would give (-1,
    // 0, 0).
    roll->Update(1.0f);
    ExpectPoint(NiPoint3(0, -1, 0), node->GetRotate() * NiPoint3::UNIT_X);
}

// The look-at controller on mover refers to its sibling subject, so the tree holds a link that
// does not follow the parent-child order. Saving and cloning both have to carry that link across.
TEST(NiTransformControllerTest, ControllersOnASceneSaveLoadAndClone)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("root");
    NiRefPtr<NiNode> mover = new NiNode;
    mover->SetName("mover");
    NiRefPtr<NiNode> subject = new NiNode;
    subject->SetName("subject");
    root->AttachChild(mover);
    root->AttachChild(subject);

    auto* transform = new NiTransformController;
    transform->SetInterpolatorAt(new NiTransformInterpolator(Moves()), 0);
    transform->SetTarget(mover);
    auto* roll = new NiRollController;
    roll->SetFloatData(Angles(0.0f, 1.0f));
    roll->SetTarget(mover);
    auto* path = new NiPathController;
    auto* points = new NiPosData;
    points->ReplaceKeys(MakeKeys<NiPosKey>(KEY_POINT3, LINKEY, {{{0.0f}, {0, 0, 0}}, {{1.0f}, {1, 1, 0}}}), 2,
                        LINKEY);
    path->GetPath().SetFlags(NiPathEvaluator::FOLLOW_MASK | NiPathEvaluator::CONSTANT_VELOCITY_MASK);
    path->GetPath().SetFollowAxis(2);
    path->GetPath().Link(points, Angles(0.0f, 1.0f));
    path->SetTarget(subject);
    auto* lookAt = new NiLookAtController;
    lookAt->SetLookAtFlags(NiLookAtController::FLIP_MASK | (1 << NiLookAtController::AXIS_POS));
    lookAt->SetLookAt(subject);
    lookAt->SetTarget(mover);

    animtest::ExpectRoundTrip(root);
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));

    NiCloneContext context;
    context.m_iNameMode = NiCloneContext::NAME_COPY;
    NiRefPtr<NiObject> copy = root->CloneInContext(context);
    EXPECT_TRUE(root->IsEqual(copy));
    auto* copyRoot = static_cast<NiNode*>(copy.Get());
    // Children keep the order of attachment: mover is child 0 and subject child 1. The unchecked
    // casts here and below depend on it.
    auto* copyMover = static_cast<NiNode*>(copyRoot->GetAt(0));
    auto* copyLookAt =
        static_cast<NiLookAtController*>(copyMover->FindController(NiLookAtController::ms_kClassInfo));
    ASSERT_NE(nullptr, copyLookAt);
    // The link must lead to the copied subject. A pointer left on the original would tie the clone
    // to the source scene.
    EXPECT_EQ(copyRoot->GetAt(1), copyLookAt->GetLookAt());
    auto* copyPath = static_cast<NiPathController*>(
        static_cast<NiNode*>(copyRoot->GetAt(1))->FindController(NiPathController::ms_kClassInfo));
    ASSERT_NE(nullptr, copyPath);
    // The clone has its own path data, yet the length must match exactly, since it comes from
    // equal keys.
    EXPECT_NE(points, copyPath->GetPath().GetPathData());
    EXPECT_EQ(path->GetPath().GetTotalLength(), copyPath->GetPath().GetTotalLength());
}
} // namespace nitransformcontrollertest
