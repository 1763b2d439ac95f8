/*
 * Tests how a NiControllerManager takes in sequences, ties them to a model and plays them. Adding
 * a sequence binds its records to bones, as a rule through one multi-target controller on the
 * root. That controller holds a blend interpolator for each bone, shared by the sequences that
 * move the bone, and an active sequence feeds its values into these blends. A sequence counts its
 * time from the first update after activation, which is why the tests update the root once to
 * start it and again to move it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "AnimationTestSupport.h"
#include "SequenceTestSupport.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NifTestSupport.h"

using animtest::MakeClip;
using animtest::MakeSkeleton;

namespace
{
// Looks the controller up again on each call and gives null if the root has none. With a manager,
// call it after AddSequence, which is what puts the controller there.
NiMultiTargetTransformController* MultiTarget(NiAVObject& root)
{
    return static_cast<NiMultiTargetTransformController*>(
        root.FindController(NiMultiTargetTransformController::ms_kClassInfo));
}

// Writes only a translation into the value it is given, leaving the other parts as they
// were: a blend that leaves parts unwritten.
class TranslationOnly : public NiInterpolator
{
public:
    explicit TranslationOnly(const NiPoint3& translate) : m_kTranslate(translate) {}
    bool EvaluateTransform(float, NiObject*, NiQuatTransform& value) override
    {
        // True reports success although rotation and scale were not touched, so a caller that
        // keeps one value for several targets would see the previous target's parts in it.
        value.SetTranslate(m_kTranslate);
        return true;
    }
    bool YieldsTransform() const override { return true; }

private:
    NiPoint3 m_kTranslate;
};

NiRotMatrix TurnAboutZ(float angle)
{
    NiRotMatrix turn;
    turn.SetRotationZ(angle);
    return turn;
}
} // namespace

TEST(NiControllerManagerTest, SequencesJoinOnceAndOnlyWhenTheyBind)
{
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    NiRefPtr<NiControllerManager> other = new NiControllerManager(MakeSkeleton(), false);
    NiRefPtr<NiControllerSequence> walk = MakeClip("walk", {"Hip", "Leg"}, 0, 1);
    ASSERT_TRUE(manager->AddSequence(walk, "walking"));
    EXPECT_STREQ("walking", walk->GetName());
    EXPECT_STREQ("Root", walk->GetAccumRootName());
    EXPECT_EQ(walk, manager->GetSequenceByName("walking"));
    // A sequence belongs to one manager at a time, so a second manager refuses it and both sides
    // stay as they were.
    EXPECT_FALSE(other->AddSequence(walk));
    EXPECT_EQ(manager, walk->GetManager());
    EXPECT_EQ(0u, other->GetSequenceCount());

    // The root's controllers: the manager, then the multi-target controller holding both
    // bones; the bones lost their own transform controllers.
    ASSERT_EQ(manager, root->GetControllers());
    NiMultiTargetTransformController* multi = MultiTarget(*root);
    ASSERT_NE(nullptr, multi);
    EXPECT_EQ(multi, manager->GetNext());
    EXPECT_TRUE(multi->GetManagerControlled());
    EXPECT_EQ(2u, multi->InterpolatorCount());
    EXPECT_EQ(nullptr, root->FindByName("Hip")->GetControllers());
    EXPECT_EQ(1u, multi->InterpolatorIndexByName("Leg"));
    EXPECT_EQ(NiInterpController::INVALID_INDEX, multi->InterpolatorIndexByName(nullptr));
    // Record 1 of the clip and slot 1 of the controller, both for the leg, hold the same blend
    // object. Through it the sequence's values reach the bone.
    EXPECT_EQ(walk->GetBlendAt(1), multi->InterpolatorAt(1));
    EXPECT_TRUE(walk->GetBlendAt(0)->GetManagerControlled());

    // A clip of a current KF file joins from its stream, renamed.
    const std::vector<std::uint8_t> kf = niftest::SaveToBytes(MakeClip("run", {"Leg"}, 0, 1));
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(kf.data(), kf.size()));
    NiControllerSequence* run = manager->AddSequenceFromStream(stream, 0, "running");
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(run, manager->GetSequenceByName("running"));
    // The leg is record 0 in this clip but slot 1 in the controller: the blend is matched by bone,
    // not by position in the clip.
    EXPECT_EQ(multi->GetBlendAt(1), run->GetBlendAt(0));
    EXPECT_EQ(nullptr, manager->AddSequenceFromStream(stream, 1));

    // Without a target nothing binds: the sequence stays free.
    NiRefPtr<NiControllerManager> empty = new NiControllerManager;
    NiRefPtr<NiControllerSequence> idle = MakeClip("idle", {"Hip"}, 0, 1);
    EXPECT_FALSE(empty->AddSequence(idle));
    EXPECT_EQ(nullptr, idle->GetManager());
    // The same sequence joins the same manager when the last argument is false, even though none
    // of its records can bind.
    EXPECT_TRUE(empty->AddSequence(idle, nullptr, false));
}

TEST(NiControllerManagerTest, RemovingLeavesASlotAndDetachesAnActiveSequence)
{
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    NiRefPtr<NiControllerSequence> clips[] = {MakeClip("a", {"Hip"}, 0, 1), MakeClip("b", {"Hip"}, 2, 3),
                                              MakeClip("c", {"Hip"}, 4, 5)};
    for (NiControllerSequence* clip : clips)
        ASSERT_TRUE(manager->AddSequence(clip));
    NiBlendInterpolator* blend = clips[1]->GetBlendAt(0);
    // While b is active its interpolator sits in the shared blend. Removing b has to take it out
    // again, or the blend would go on mixing in a sequence that the manager no longer has.
    ASSERT_TRUE(clips[1]->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    ASSERT_EQ(1u, blend->GetInterpCount());

    NiRefPtr<NiControllerSequence> removed = manager->RemoveSequence(clips[1]);
    EXPECT_EQ(clips[1], removed);
    EXPECT_EQ(nullptr, removed->GetManager());
    EXPECT_EQ(NiControllerSequence::INACTIVE, removed->GetState());
    EXPECT_EQ(0u, blend->GetInterpCount());
    EXPECT_EQ(nullptr, removed->GetBlendAt(0));
    EXPECT_EQ(nullptr, manager->GetSequenceByName("b"));
    EXPECT_EQ(nullptr, manager->GetSequenceAt(1));
    // The count includes empty slots: it stays 3 with null at index 1, so a loop over the
    // sequences has to allow for null.
    EXPECT_EQ(3u, manager->GetSequenceCount());
    EXPECT_EQ(nullptr, manager->RemoveSequence(clips[1]));

    // Saved: a count of 2 and two links; the loaded manager has no hole.
    NiRefPtr<NiObject> loaded = animtest::LoadTop(niftest::SaveToBytes(root));
    ASSERT_TRUE(loaded);
    auto* copy = static_cast<NiControllerManager*>(static_cast<NiNode*>(loaded.Get())->GetControllers());
    ASSERT_TRUE(NiIsExactly(NiControllerManager::ms_kClassInfo, copy));
    EXPECT_EQ(2u, copy->GetSequenceCount());
    EXPECT_NE(nullptr, copy->GetSequenceByName("c"));

    // The freed slot is used again.
    ASSERT_TRUE(manager->AddSequence(removed, "b2"));
    EXPECT_EQ(removed, manager->GetSequenceAt(1));
}

TEST(NiControllerManagerTest, TransitionsNeedAnActiveSourceAndAFreeDestination)
{
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    NiRefPtr<NiControllerSequence> a = MakeClip("a", {"Hip"}, 0, 1);
    NiRefPtr<NiControllerSequence> b = MakeClip("b", {"Hip"}, 2, 3);
    ASSERT_TRUE(manager->AddSequence(a));
    ASSERT_TRUE(manager->AddSequence(b));
    // Refused because a is not active yet.
    EXPECT_FALSE(manager->CrossFadeSequences(a, b, 0.5f, 0, true, 1.0f, nullptr));
    ASSERT_TRUE(a->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    // b refuses a partner without "morph:" keys: a keeps playing.
    EXPECT_FALSE(manager->CrossFadeSequences(a, b, 0.5f, 0, true, 1.0f, a));
    EXPECT_EQ(NiControllerSequence::PLAYING, a->GetState());
    ASSERT_TRUE(manager->CrossFadeSequences(a, b, 0.5f, 0, true, 1.0f, nullptr));
    EXPECT_EQ(NiControllerSequence::FADING_OUT, a->GetState());
    EXPECT_EQ(NiControllerSequence::FADING_IN, b->GetState());
    // Refused this time because b is already fading in and so is not free to be a destination.
    EXPECT_FALSE(manager->CrossFadeSequences(a, b, 0.5f, 0, true, 1.0f, nullptr));

    // Both run while the weights cross.
    root->Update(1.0f);
    root->Update(1.25f);
    // Both clips start at the update at 1.0, so at 1.25 a stands at 0.25 and b at 2.25. Half of
    // the 0.5 s fade is over, so each has weight 0.5 and x is 1.25.
    EXPECT_NEAR(0.5f * 0.25f + 0.5f * 2.25f, root->FindByName("Hip")->GetTranslate().x, 1e-5f);
    // An inactive manager updates no sequence.
    manager->SetActive(false);
    root->Update(1.4f);
    // With the manager active, the update at 1.4 would have taken b to 0.4. Its time is still the
    // 0.25 of the update before.
    EXPECT_FLOAT_EQ(0.25f, b->GetLastSeqTime());
}

TEST(NiControllerManagerTest, MultiTargetWritesEachTargetFromItsOwnValue)
{
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiAVObject* hip = root->FindByName("Hip");
    NiAVObject* leg = root->FindByName("Leg");
    NiRefPtr<NiMultiTargetTransformController> multi = new NiMultiTargetTransformController;
    // The slots are made first and AddTarget then fills them in order. The fourth call finds the
    // three slots taken and gets kNoSlot.
    multi->SetTargetCount(3);
    EXPECT_EQ(0u, multi->AddTarget(hip));
    EXPECT_EQ(1u, multi->AddTarget(leg));
    EXPECT_EQ(2u, multi->AddTarget(root));
    EXPECT_EQ(NiMultiTargetTransformController::kNoSlot, multi->AddTarget(root));

    NiQuatTransform turned(NiPoint3(1, 0, 0), NiRotQuat::IDENTITY, -2.0f);
    NiRotQuat quarter;
    quarter.FromRotation(TurnAboutZ(1.0f));
    turned.SetRotate(quarter);
    multi->GetBlendAt(0)->AddInterpolator(new NiTransformInterpolator(turned), 1.0f, 0, 1.0f);
    multi->GetBlendAt(1)->AddInterpolator(new TranslationOnly(NiPoint3(0, 7, 0)), 1.0f, 0, 1.0f);
    multi->GetBlendAt(2)->AddInterpolator(new TranslationOnly(NiPoint3(0, 0, 9)), 1.0f, 0, 1.0f);
    // The hip's interpolator gives a scale of -2. The 3.0 expected below is its size without the
    // sign, times this factor of 1.5.
    multi->SetScaleFactor(0, 1.5f);
    const NiRotMatrix legTurn = TurnAboutZ(0.25f);
    leg->SetRotate(legTurn);
    // The root does not take part in selective updates; the bones do.
    root->SetFlags(root->GetFlags() & ~NiAVObject::SELECTIVE_UPDATE_MASK);
    hip->SetFlags(hip->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK);
    leg->SetFlags(leg->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK);

    multi->Update(0.0f);
    NiRotMatrix hipTurn;
    // The expected matrix is taken back from the quaternion, since EXPECT_EQ compares exactly and
    // a matrix built straight from the angle could differ by rounding.
    quarter.ToRotation(hipTurn);
    EXPECT_EQ(hipTurn, hip->GetRotate());
    EXPECT_FLOAT_EQ(3.0f, hip->GetScale());
    EXPECT_EQ(NiPoint3(0, 7, 0), leg->GetTranslate());
    // The hip's rotation does not carry over into the leg.
    EXPECT_EQ(legTurn, leg->GetRotate());
    // The root's blend does have a translation of (0, 0, 9) to give, but a target without the
    // selective update flags is passed over.
    EXPECT_EQ(NiPoint3(0, 0, 0), root->GetTranslate());

    // The pose interpolator yields the leg's present transform, here the translation just written
    // by Update. An index without a target gives null.
    NiRefPtr<NiInterpolator> pose = multi->MakePoseInterpolator(1);
    NiQuatTransform value;
    ASSERT_TRUE(pose->EvaluateTransform(0.0f, nullptr, value));
    EXPECT_EQ(NiPoint3(0, 7, 0), value.GetTranslate());
    EXPECT_EQ(nullptr, multi->MakePoseInterpolator(7));
    // Slot 2 already has a blend, and the call hands out that one instead of a new one, so users
    // of the slot share it.
    EXPECT_EQ(multi->GetBlendAt(2), multi->MakeBlendInterpolator(2, true, false, 0.0f, 2));
}

TEST(NiControllerManagerTest, RoutingFollowsTheControllerTypeAndTheAccumulationRoot)
{
    // A tag type in other letter case sizes the multi-target controller but keeps its own
    // controller; the accumulation root of a cumulative manager keeps its own too.
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerSequence> clip = MakeClip("c", {"Root", "Hip"}, 0, 1);
    // This is a copy, so the Hip record's own tag stays as it is. Names are held as positions in
    // the clip's palette, so new ones have to be added to that same palette.
    NiControllerSequence::IDTag tag = *clip->GetTag(1);
    tag.m_uiNodeName = clip->GetPalette()->AddString("Leg");
    tag.m_uiCtlrType = clip->GetPalette()->AddString("nitransformcontroller");
    NiRefPtr<NiTransformController> legOwn = animtest::MoveController(3, 4);
    // The leg and the root need their own controllers before AddSequence, because that call
    // decides which controller each record goes to.
    legOwn->SetTarget(root->FindByName("Leg"));
    clip->SetAccumRootName("Root");
    NiRefPtr<NiTransformController> rootOwn = animtest::MoveController(0, 0);
    rootOwn->SetTarget(root);
    ASSERT_GE(clip->AddInterpolatorRecord(new NiTransformInterpolator(NiQuatTransform()), tag), 0);

    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, true);
    ASSERT_TRUE(manager->AddSequence(clip));
    NiMultiTargetTransformController* multi = MultiTarget(*root);
    ASSERT_NE(nullptr, multi);
    // Three records give the controller room for three entries, but the hip alone takes a slot, at
    // index 0.
    EXPECT_EQ(3u, multi->InterpolatorCount());
    EXPECT_EQ(0u, multi->InterpolatorIndexByName("Hip"));
    EXPECT_EQ(NiInterpController::INVALID_INDEX, multi->InterpolatorIndexByName("Root"));
    EXPECT_EQ(NiInterpController::INVALID_INDEX, multi->InterpolatorIndexByName("Leg"));
    EXPECT_EQ(legOwn, root->FindByName("Leg")->GetControllers());
    EXPECT_EQ(rootOwn, root->FindController(NiTransformController::ms_kClassInfo));
    // The manager is cumulative and the clip names the root as its accumulation root, so the
    // root's own controller gets the accumulating kind of blend.
    EXPECT_TRUE(NiIsExactly(NiBlendAccumTransformInterpolator::ms_kClassInfo, rootOwn->InterpolatorAt(0)));
    EXPECT_TRUE(rootOwn->GetManagerControlled());
    EXPECT_EQ(root, clip->GetAccumRoot());
}

TEST(NiControllerManagerTest, ClonedModelsPlayOnTheirOwn)
{
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    ASSERT_TRUE(manager->AddSequence(MakeClip("walk", {"Hip"}, 0, 2)));
    // Copies keep their names, so that the copy's palette finds its own bones.
    const int nameMode = NiObject::CloneNameMode;
    NiObject::CloneNameMode = NiCloneContext::NAME_COPY;
    NiRefPtr<NiNode> copy = static_cast<NiNode*>(root->Clone());
    // The mode is a static shared by all clones in the process, so it is put back for the tests
    // that follow.
    NiObject::CloneNameMode = nameMode;
    auto* copyManager = static_cast<NiControllerManager*>(copy->GetControllers());
    ASSERT_TRUE(NiIsExactly(NiControllerManager::ms_kClassInfo, copyManager));
    NiControllerSequence* walk = copyManager->GetSequenceByName("walk");
    ASSERT_NE(nullptr, walk);
    ASSERT_NE(manager->GetSequenceByName("walk"), walk);
    EXPECT_EQ(copyManager, walk->GetManager());
    NiMultiTargetTransformController* multi = MultiTarget(*copy);
    ASSERT_NE(nullptr, multi);
    EXPECT_EQ(copy->FindByName("Hip"), multi->GetTargetAt(0));
    // The copied sequence has to hold the blend of the copied controller; with the source's blend,
    // playing it would move the source's bones.
    EXPECT_EQ(multi->GetBlendAt(0), walk->GetBlendAt(0));

    ASSERT_TRUE(walk->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    copy->Update(0.0f);
    copy->Update(0.5f);
    // Half a second into a 1 s clip from 0 to 2 puts the copy's hip at 1.0. The source's sequence
    // was not activated, so its hip stays at 0.
    EXPECT_FLOAT_EQ(1.0f, copy->FindByName("Hip")->GetTranslate().x);
    EXPECT_FLOAT_EQ(0.0f, root->FindByName("Hip")->GetTranslate().x);
}

TEST(NiControllerManagerTest, ALaterClipKeyingANewBoneMovesIt)
{
    // The first clip leaves the leg out; the second keys it (records of an interpolator and
    // a tag only, nothing of their own to fall back on) and must still move it.
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    NiRefPtr<NiControllerSequence> idle = MakeClip("idle", {"Hip"}, 0, 1);
    ASSERT_TRUE(manager->AddSequence(idle));
    NiMultiTargetTransformController* multi = MultiTarget(*root);
    ASSERT_NE(nullptr, multi);
    NiBlendInterpolator* hipBlend = idle->GetBlendAt(0);
    NiRefPtr<NiControllerSequence> wave = new NiControllerSequence("wave", 2, 1);
    for (const char* bone : {"Hip", "Leg"})
    {
        NiControllerSequence::IDTag tag;
        tag.m_spPalette = wave->GetPalette();
        tag.m_uiNodeName = wave->GetPalette()->AddString(bone);
        tag.m_uiCtlrType = wave->GetPalette()->AddString("NiTransformController");
        NiRefPtr<NiTransformController> move = animtest::MoveController(4, 6);
        ASSERT_GE(wave->AddInterpolatorRecord(move->InterpolatorAt(0), tag), 0);
    }
    // The clip is put together by hand, so its key range has to be set here as well; it gives the
    // 1 s over which the bones go from 4 to 6.
    wave->SetBeginKeyTime(0.0f);
    wave->SetEndKeyTime(1.0f);
    ASSERT_TRUE(manager->AddSequence(wave));
    ASSERT_EQ(multi, MultiTarget(*root));
    // The controller grows from one entry to two in place. Replacing it would cut off the first
    // clip, which holds one of its blends.
    EXPECT_EQ(2u, multi->InterpolatorCount());
    // Records may be reordered by blend: found by bone.
    auto blendOf = [&](const char* bone) -> NiBlendInterpolator* {
        // Gives null when no record names the bone; the check on the leg below relies on this.
        for (std::uint32_t i = 0; i < wave->GetRecordCount(); ++i)
            if (std::strcmp(wave->GetTag(i)->GetNodeName(), bone) == 0)
                return wave->GetBlendAt(i);
        return nullptr;
    };
    // The blend the first clip holds survives the growth.
    EXPECT_EQ(hipBlend, idle->GetBlendAt(0));
    EXPECT_EQ(hipBlend, blendOf("Hip"));
    ASSERT_NE(nullptr, blendOf("Leg"));
    EXPECT_EQ(multi->GetBlendAt(1), blendOf("Leg"));

    NiAVObject* leg = root->FindByName("Leg");
    ASSERT_TRUE(idle->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    root->Update(0.0f);
    root->Update(0.5f);
    EXPECT_FLOAT_EQ(0.5f, root->FindByName("Hip")->GetTranslate().x);
    EXPECT_FLOAT_EQ(0.0f, leg->GetTranslate().x);
    // With a fade time of 0 the idle clip stops at once, so from here on wave alone drives the
    // hip.
    ASSERT_TRUE(idle->Deactivate(0.0f, false));
    ASSERT_TRUE(wave->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    root->Update(1.0f);
    root->Update(1.25f);
    // wave counts from the update at 1.0, so at 1.25 it is a quarter of the way from 4 to 6, which
    // is 4.5 for both bones.
    EXPECT_FLOAT_EQ(4.5f, root->FindByName("Hip")->GetTranslate().x);
    EXPECT_FLOAT_EQ(4.5f, leg->GetTranslate().x);

    // Saved and read back, the controller keeps every bone.
    NiRefPtr<NiObject> loaded = animtest::LoadTop(niftest::SaveToBytes(root));
    ASSERT_TRUE(loaded);
    NiMultiTargetTransformController* copy = MultiTarget(*static_cast<NiNode*>(loaded.Get()));
    ASSERT_NE(nullptr, copy);
    // The leg joined through the second clip, yet it keeps index 1 after loading, so the grown
    // entry is saved along with the first.
    EXPECT_EQ(1u, copy->InterpolatorIndexByName("Leg"));
}
