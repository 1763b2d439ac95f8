/*
 * Drives NiControllerSequence through time mapping, activation, easing, cross-fades, morphs,
 * record storage, binding and loading, and checks the numbers each step must give. Adding a clip
 * to a manager binds its records to the controllers of the scene, and clips that move the same
 * node then share one blend interpolator, whose item count shows who is attached. Activation and
 * fades take their start from the next update, so the tests change state between two updates and
 * then follow the weight, ease and time that reach the blend item. Where the final pose matters,
 * they update the root node and read a node's translation.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "AnimationTestSupport.h"
#include "SequenceTestSupport.h"
#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiVisController.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NifTestSupport.h"

using animtest::BlendItem;
using animtest::MakeClip;
using animtest::MakeSkeleton;
using animtest::MakeTextKeys;
using animtest::ReadBlendItem;

namespace
{
// A skeleton with a manager; clips added to it are bound.
struct Model
{
    // Declared before the manager because members are initialised in declaration order, and the
    // manager's constructor takes the root.
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);

    NiControllerSequence* Add(NiControllerSequence* clip)
    {
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, so they
        // cannot stand in a function that returns a pointer. A refused clip is reported and the
        // test runs on.
        EXPECT_TRUE(manager->AddSequence(clip));
        return clip;
    }
    // Added and playing at priority 0 from the next update.
    NiControllerSequence* Playing(NiControllerSequence* clip)
    {
        // Adding comes before activating, since adding binds the records and gives them the blend
        // interpolator that activation attaches to.
        Add(clip);
        EXPECT_TRUE(clip->Activate(0, true, 1.0f, 0.0f, nullptr, false));
        return clip;
    }
};

// Checks what the sequence last fed to the blend interpolator of its record 0; other records are
// not looked at. The frame text is added to each failure message, to tell apart several calls in
// one test.
void ExpectItem(const NiControllerSequence& sequence, float weight, float ease, float time, const char* frame)
{
    BlendItem item{};
    // Fatal, so the comparisons below never run on an item that could not be read. It leaves only
    // this helper; the calling test goes on.
    ASSERT_TRUE(ReadBlendItem(sequence, 0, item)) << frame;
    EXPECT_NEAR(weight, item.weight, 1e-5f) << frame;
    EXPECT_NEAR(ease, item.ease, 1e-5f) << frame;
    EXPECT_NEAR(time, item.time, 1e-5f) << frame;
}
} // namespace

// Sequence time is input x frequency + phase, brought into the range from begin to end key time.
// For the range 1 to 3 with frequency 2 and phase 0.5, input 1.0 gives 2.5. A loop wraps in both
// directions, so -0.25 becomes 0.75, while a clamp stops at the nearer end. An empty range gives
// its single time whatever the input, so 3.7 becomes 0.5.
TEST(NiControllerSequenceTest, SequenceTimeLoopsOrClamps)
{
    struct Case
    {
        NiControllerSequence::CycleType cycle;
        float begin, end, frequency, phase, input, expected;
    };
    const Case cases[] = {
        {NiControllerSequence::LOOP, 0, 1, 1, 0, 0.25f, 0.25f},
        {NiControllerSequence::LOOP, 0, 1, 1, 0, 1.25f, 0.25f},
        // Exactly the end stays the end.
        {NiControllerSequence::LOOP, 0, 1, 1, 0, 1.0f, 1.0f},
        {NiControllerSequence::LOOP, 0, 1, 1, 0, -0.25f, 0.75f},
        {NiControllerSequence::LOOP, 0.5f, 0.5f, 1, 0, 3.7f, 0.5f},
        {NiControllerSequence::LOOP, 1, 3, 2, 0.5f, 1.0f, 2.5f},
        {NiControllerSequence::CLAMP, 0, 1, 1, 0, 1.5f, 1.0f},
        {NiControllerSequence::CLAMP, 0, 1, 1, 0, -1.0f, 0.0f},
        {NiControllerSequence::CLAMP, 0, 2, 2, 0.25f, 0.5f, 1.25f},
    };
    for (const Case& c : cases)
    {
        // A new sequence for each case, so no remembered time carries over from the case before.
        NiRefPtr<NiControllerSequence> sequence = new NiControllerSequence("s", 0, 0);
        sequence->SetCycleType(c.cycle);
        sequence->SetBeginKeyTime(c.begin);
        sequence->SetEndKeyTime(c.end);
        sequence->SetFrequency(c.frequency);
        sequence->SetPhase(c.phase);
        EXPECT_FLOAT_EQ(c.expected, sequence->ComputeSequenceTime(c.input, false)) << c.input;
        // With false as second argument the call is a pure query: the last input time keeps its
        // "never updated" value, -FLT_MAX.
        EXPECT_EQ(-FLT_MAX, sequence->GetLastInputTime());
    }
    // Stored, the next time advances from the remembered scaled time.
    NiRefPtr<NiControllerSequence> sequence = new NiControllerSequence("s", 0, 0);
    sequence->SetBeginKeyTime(0.0f);
    sequence->SetEndKeyTime(10.0f);
    sequence->SetFrequency(2.0f);
    EXPECT_FLOAT_EQ(2.0f, sequence->ComputeSequenceTime(1.0f, true));
    // Changing the frequency between two stored calls must not make the time jump. The second call
    // adds only the new step at the new rate, 2.0 + (1.5 - 1.0) x 1 = 2.5; scaling the whole input
    // again would give 1.5, a step backwards.
    sequence->SetFrequency(1.0f);
    EXPECT_FLOAT_EQ(2.5f, sequence->ComputeSequenceTime(1.5f, true));
}

// A refused activation must leave everything as it was: state, weight and the number of items in
// the blend interpolator. Both clips move "Hip", so they meet in one blend interpolator and its
// count covers them both.
TEST(NiControllerSequenceTest, ActivationIsRefusedTwiceAndForBadPartners)
{
    Model model;
    NiControllerSequence* a = model.Add(MakeClip("a", {"Hip"}, 0, 1));
    NiControllerSequence* b = model.Add(MakeClip("b", {"Hip"}, 0, 1));
    NiBlendInterpolator* blend = a->GetBlendAt(0);
    ASSERT_NE(nullptr, blend);
    // Deactivating a sequence that is not active is refused as well.
    EXPECT_FALSE(a->Deactivate(0.0f, false));
    ASSERT_TRUE(a->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    EXPECT_FALSE(a->Activate(0, true, 0.5f, 0.0f, nullptr, false));
    EXPECT_EQ(1u, blend->GetInterpCount());
    // Still 1.0 and not the 0.5 of the refused call, so the refusal comes before the weight is
    // stored.
    EXPECT_EQ(1.0f, a->GetWeight());
    ASSERT_TRUE(a->Deactivate(0.0f, false));
    EXPECT_EQ(0u, blend->GetInterpCount());

    // Without "morph:" keys, with keys that do not pair up, or with a partner cycle,
    // nothing is attached.
    EXPECT_FALSE(a->Activate(0, true, 1.0f, 0.0f, b, false));
    a->SetTextKeys(MakeTextKeys({{0.2f, "morph:a"}, {0.6f, "morph:b"}}));
    b->SetTextKeys(MakeTextKeys({{0.2f, "morph:a"}}));
    EXPECT_FALSE(a->Activate(0, true, 1.0f, 0.0f, b, false));
    // The same key texts in another order do pair up: partners are matched by text, not by
    // position in the list.
    b->SetTextKeys(MakeTextKeys({{0.1f, "morph:b"}, {0.3f, "morph:a"}}));
    ASSERT_TRUE(b->Activate(0, true, 1.0f, 0.0f, a, false));
    EXPECT_EQ(a, b->GetPartner());
    // b already follows a, so a following b would close a circle in which each takes its time from
    // the other. A sequence as its own partner, next line, is the shortest such circle.
    EXPECT_FALSE(a->Activate(0, true, 1.0f, 0.0f, b, false));
    EXPECT_FALSE(a->Activate(0, true, 1.0f, 0.0f, a, false));
    EXPECT_EQ(NiControllerSequence::INACTIVE, a->GetState());
    // The one item is b's, found through the blend interpolator fetched from a.
    EXPECT_EQ(1u, blend->GetInterpCount());
}

// FindKeyTime answers in sequence time, SceneTimeOfKey in scene time at or after the given moment
// where the clip allows it. Both return -FLT_MAX when no key has the text, so callers must test
// for that before calculating with the result.
TEST(NiControllerSequenceTest, TextKeysGiveSceneTimes)
{
    NiRefPtr<NiControllerSequence> clip = MakeClip("c", {}, 0, 1);
    clip->SetTextKeys(MakeTextKeys({{0.0f, "start"}, {0.25f, "step"}, {0.75f, "step"}, {1.0f, "end"}}));
    // Of two keys with the same text the first one counts; the comparison is case-sensitive, and a
    // null text finds nothing.
    EXPECT_FLOAT_EQ(0.25f, clip->FindKeyTime("step"));
    EXPECT_EQ(-FLT_MAX, clip->FindKeyTime("Step"));
    EXPECT_EQ(-FLT_MAX, clip->FindKeyTime(nullptr));
    EXPECT_EQ(-FLT_MAX, clip->SceneTimeOfKey("missing", 3.0f));

    // Started at scene time 10: sequence time 0.5 at 10.5.
    clip->SetTimeOffset(-10.0f);
    // Here the second "step" is chosen because the first is already behind: 10.5 + (0.75 - 0.5) =
    // 10.75.
    EXPECT_FLOAT_EQ(10.75f, clip->SceneTimeOfKey("step", 10.5f));
    // Past the last one, a loop reaches the first again one span later.
    EXPECT_FLOAT_EQ(11.25f, clip->SceneTimeOfKey("step", 10.8f));
    // A clamped clip whose key lies behind answers from the begin key time.
    clip->SetCycleType(NiControllerSequence::CLAMP);
    // Sequence time is 0.8 and the begin key time 0, so the answer is 10.8 + (0 - 0.8) = 10.0, a
    // moment in the past. For a clamped clip the result can therefore lie before the time passed
    // in.
    EXPECT_FLOAT_EQ(10.0f, clip->SceneTimeOfKey("step", 10.8f));
    clip->SetPhase(0.1f);
    clip->SetFrequency(2.0f);
    // d = 0.4 x 2 + 0.1 = 0.9; (0 - 0.9 - 0.1) / 2.
    EXPECT_FLOAT_EQ(9.9f, clip->SceneTimeOfKey("start", 10.4f));
}

// The ease clock starts at the first update after Activate, not at the call. That update, at 10.0,
// gives ease 0 and time 0; a quarter of a second later half of the 0.5 s ease is done. The weight
// stays at 0.5 throughout, as ease is passed separately.
TEST(NiControllerSequenceTest, EaseInIsFedFrameByFrame)
{
    Model model;
    model.Playing(MakeClip("base", {"Hip"}, 0, 1));
    NiControllerSequence* wave = model.Add(MakeClip("wave", {"Hip"}, 5, 6));
    ASSERT_TRUE(wave->Activate(1, true, 0.5f, 0.5f, nullptr, false));
    EXPECT_EQ(NiControllerSequence::EASING_IN, wave->GetState());
    const struct
    {
        float t, ease, time;
    } frames[] = {{10.0f, 0.0f, 0.0f}, {10.25f, 0.5f, 0.25f}, {10.5f, 1.0f, 0.5f}, {10.75f, 1.0f, 0.75f}};
    for (const auto& frame : frames)
    {
        model.manager->Update(frame.t);
        ExpectItem(*wave, 0.5f, frame.ease, frame.time, "ease-in");
    }
    EXPECT_EQ(NiControllerSequence::PLAYING, wave->GetState());

    // Easing out ends in the inactive state, detached.
    ASSERT_TRUE(wave->Deactivate(0.5f, false));
    // Ease-out also starts with the next update, so at 11.0 the ease is still 1. Sequence time is
    // exactly 1.0 here, which a loop keeps as the end instead of wrapping to 0.
    model.manager->Update(11.0f);
    ExpectItem(*wave, 0.5f, 1.0f, 1.0f, "ease-out start");
    model.manager->Update(11.5f);
    EXPECT_EQ(NiControllerSequence::INACTIVE, wave->GetState());
    // What remains is the item of "base", which eases of other clips do not touch.
    EXPECT_EQ(1u, wave->GetBlendAt(0)->GetInterpCount());
}

// During a cross-fade both clips stand still: a at the time it had reached, b at the requested
// start time. Only the weights move, and unlike in a plain ease-in the fade shows up in the item's
// weight while its ease stays 1.
TEST(NiControllerSequenceTest, CrossFadeHoldsBothPoses)
{
    Model model;
    NiControllerSequence* a = model.Playing(MakeClip("a", {"Hip"}, 0, 1));
    NiControllerSequence* b = model.Add(MakeClip("b", {"Hip"}, 5, 6));
    model.manager->Update(0.0f);
    model.manager->Update(0.2f);
    ASSERT_TRUE(a->CrossFade(b, 0.4f, 0.5f, 0, 1.0f, 1.0f, nullptr));
    EXPECT_EQ(NiControllerSequence::FADING_OUT, a->GetState());
    EXPECT_EQ(NiControllerSequence::FADING_IN, b->GetState());

    // The fade starts at this update, so the 0.4 s run from 0.3 to 0.7, and 0.5 is the halfway
    // point.
    model.manager->Update(0.3f);
    ExpectItem(*a, 1.0f, 1.0f, 0.2f, "0.3 a");
    ExpectItem(*b, 0.0f, 1.0f, 0.5f, "0.3 b");
    model.manager->Update(0.5f);
    ExpectItem(*a, 0.5f, 1.0f, 0.2f, "0.5 a");
    ExpectItem(*b, 0.5f, 1.0f, 0.5f, "0.5 b");
    // Updating the root carries the blended result into the nodes; the manager updates around it
    // serve to check items and states. At 0.6 the fade is 0.3 / 0.4 = 0.75 done.
    model.root->Update(0.6f);
    // A quarter of a's held pose and three quarters of b's.
    EXPECT_NEAR(0.25f * 0.2f + 0.75f * 5.5f, model.root->FindByName("Hip")->GetTranslate().x, 1e-4f);
    // The first update past 0.7 ends the fade, and b's clock starts here: at 0.95 it has moved 0.2
    // from the held 0.5, giving 0.7.
    model.manager->Update(0.75f);
    EXPECT_EQ(NiControllerSequence::INACTIVE, a->GetState());
    EXPECT_EQ(NiControllerSequence::PLAYING, b->GetState());
    // b goes on from the held 0.5.
    model.manager->Update(0.95f);
    EXPECT_FLOAT_EQ(0.7f, b->GetLastSeqTime());

    // A zero duration still fades, over 0.0001 s.
    ASSERT_TRUE(b->CrossFade(a, 0.0f, 0.0f, 0, 1.0f, 1.0f, nullptr));
    // Until the next update fixes the start, the ease end holds just the duration, not a scene
    // time. The minimum keeps the fade from dividing by a zero length.
    EXPECT_FLOAT_EQ(0.0001f, a->GetEaseEnd());
    EXPECT_FLOAT_EQ(0.0001f, b->GetEaseEnd());
}

// Morph keys split each clip into matching stretches. The follower is placed at the same fraction
// of its stretch as the leader, even if the keys lie at different times; first a leads, then b
// once the fade has begun.
TEST(NiControllerSequenceTest, MorphRunsTheTwoClipsInStep)
{
    Model model;
    NiControllerSequence* a = model.Playing(MakeClip("a", {"Hip"}, 0, 1));
    NiControllerSequence* b = model.Add(MakeClip("b", {"Hip"}, 5, 6));
    a->SetTextKeys(MakeTextKeys({{0.25f, "morph:a"}, {0.75f, "morph:b"}}));
    b->SetTextKeys(MakeTextKeys({{0.0f, "morph:a"}, {0.5f, "morph:b"}}));
    model.manager->Update(0.0f);
    model.manager->Update(0.1f);
    // The request only marks a as pending. The alignment is worked out at the next update, from
    // a's time in that frame, 0.2, and not from the 0.1 it had at the call.
    ASSERT_TRUE(model.manager->MorphSequences(a, b, 0.4f, 0, 1.0f, 1.0f));
    EXPECT_EQ(NiControllerSequence::MORPH_PENDING, a->GetState());

    // At 0.2 a is at 0.2, between its keys -0.25 (b's "morph:b" a span back) and 0.25:
    // f = 0.9, so b aligns to 0.5 + 0.9 x 0.5 = 0.95.
    model.manager->Update(0.2f);
    EXPECT_EQ(NiControllerSequence::FADING_OUT, a->GetState());
    ExpectItem(*a, 1.0f, 1.0f, 0.2f, "0.2 a");
    ExpectItem(*b, 0.0f, 1.0f, 0.95f, "0.2 b");
    // b wraps to 0.15, three tenths of the way from "morph:a" to "morph:b": a follows at
    // 0.25 + 0.3 x 0.5.
    model.manager->Update(0.4f);
    ExpectItem(*a, 0.5f, 1.0f, 0.4f, "0.4 a");
    ExpectItem(*b, 0.5f, 1.0f, 0.15f, "0.4 b");
    model.manager->Update(0.6f);
    EXPECT_EQ(NiControllerSequence::INACTIVE, a->GetState());
    EXPECT_EQ(NiControllerSequence::PLAYING, b->GetState());
    // b runs on at its own rate, 0.15 + 0.2 = 0.35, when the fade ends 0.4 s after its start at
    // 0.2.
    EXPECT_NEAR(0.35f, b->GetLastSeqTime(), 1e-5f);
}

TEST(NiControllerSequenceTest, BackdatedEaseStartsPartWay)
{
    Model model;
    model.Playing(MakeClip("a", {"Hip"}, 0, 1));
    NiControllerSequence* b = model.Add(MakeClip("b", {"Hip"}, 0, 1));
    ASSERT_TRUE(b->Activate(1, true, 1.0f, 0.4f, nullptr, false));
    // Has to come after Activate and before the first update, which would otherwise fix the ease
    // start itself. The first argument becomes the ease start, the second the sequence time at
    // that moment: offset 0.3 - 2.0 = -1.7.
    b->BackdateEase(2.0f, 0.3f);
    EXPECT_FLOAT_EQ(2.0f, b->GetEaseStart());
    EXPECT_FLOAT_EQ(2.4f, b->GetEaseEnd());
    EXPECT_FLOAT_EQ(-1.7f, b->GetTimeOffset());
    // 0.1 s into the 0.4 s ease gives 0.25, and sequence time is 2.1 - 1.7 = 0.4.
    model.manager->Update(2.1f);
    ExpectItem(*b, 1.0f, 0.25f, 0.4f, "backdated");
    // An ease already running is left alone.
    b->BackdateEase(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, b->GetEaseStart());
}

// The constructor takes the initial number of records and the step to grow by. With step 0 a full
// sequence refuses: AddInterpolatorRecord returns -1 and AddController false. With step 2, the
// second add takes the array from 1 record to 3, and the spare one stays free.
TEST(NiControllerSequenceTest, RecordsGrowByTheirStepOrRefuse)
{
    NiRefPtr<NiControllerSequence> fixed = new NiControllerSequence("fixed", 1, 0);
    NiRefPtr<NiTransformController> first = animtest::MoveController(0, 1);
    NiRefPtr<NiTransformController> second = animtest::MoveController(0, 1);
    EXPECT_TRUE(fixed->AddController("Hip", first));
    EXPECT_EQ(-1, fixed->AddInterpolatorRecord(second->InterpolatorAt(0), NiControllerSequence::IDTag()));
    EXPECT_FALSE(fixed->AddController("Leg", second));
    EXPECT_EQ(1u, fixed->GetRecordCount());

    NiRefPtr<NiControllerSequence> growing = new NiControllerSequence("growing", 1, 2);
    EXPECT_TRUE(growing->AddController("Hip", first));
    EXPECT_TRUE(growing->AddController("Leg\nPROP\nNiMaterialProperty", second));
    EXPECT_EQ(3u, growing->GetRecordCount());
    // The caller owns the returned text and must release it with delete[]. A free record gives
    // null instead of an empty text.
    char* text = growing->TargetText(1);
    EXPECT_STREQ("Leg\nPROP\nNiMaterialProperty", text);
    delete[] text;
    EXPECT_STREQ("NiTransformController", growing->GetTag(1)->GetCtlrType());
    EXPECT_EQ(nullptr, growing->TargetText(2));

    // Taking an interpolator frees the record for the next add.
    NiRefPtr<NiInterpolator> taken = growing->TakeInterpolator(0);
    EXPECT_EQ(first->InterpolatorAt(0), taken);
    EXPECT_EQ(nullptr, growing->GetControllerAt(0));
    EXPECT_EQ(nullptr, growing->GetTag(0)->GetNodeName());
    EXPECT_EQ(0, growing->AddInterpolatorRecord(taken, NiControllerSequence::IDTag()));
}

// The tag text holds node, property and controller names split by line breaks. Binding follows it
// to the controller already in the scene, so the clip's own controller is replaced by the one on
// the material.
TEST(NiControllerSequenceTest, TagsChooseTheControllerTheyName)
{
    // "Leg" has a material with a colour controller; its record names the property.
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiAVObject* leg = root->FindByName("Leg");
    auto* material = new NiMaterialProperty;
    leg->AddProperty(material);
    NiRefPtr<NiMaterialColorController> onMaterial = new NiMaterialColorController;
    onMaterial->SetInterpolatorAt(new NiPoint3Interpolator(NiPoint3(1, 0, 0)), 0);
    onMaterial->SetTarget(material);

    // Two records with only one filled, so that the reordering done by binding can be seen.
    NiRefPtr<NiControllerSequence> clip = new NiControllerSequence("c", 2, 0);
    NiRefPtr<NiMaterialColorController> own = new NiMaterialColorController;
    own->SetInterpolatorAt(new NiPoint3Interpolator(NiPoint3(0, 1, 0)), 0);
    ASSERT_TRUE(clip->AddController("Leg\nPROP\nNiMaterialProperty", own));
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    ASSERT_TRUE(manager->AddSequence(clip));
    // Bound records come after the unbound (here: free) ones.
    EXPECT_EQ(onMaterial, clip->GetControllerAt(1));
    EXPECT_TRUE(onMaterial->GetManagerControlled());
    // Binding swaps the controller's own interpolator for a blend interpolator, and the sequence's
    // record refers to that same object. This is the path by which the sequence's values reach the
    // controller.
    EXPECT_TRUE(NiIsOfClass(NiBlendInterpolator::ms_kClassInfo, onMaterial->InterpolatorAt(0)));
    EXPECT_EQ(onMaterial->InterpolatorAt(0), clip->GetBlendAt(1));
}

TEST(NiControllerSequenceTest, SavesLoadsAndSurvivesDamage)
{
    NiRefPtr<NiControllerSequence> clip = MakeClip("walk", {"Hip", "Leg"}, 0, 2, NiControllerSequence::CLAMP);
    clip->SetAccumRootName("Root");
    clip->SetWeight(0.75f);
    clip->SetPhase(0.125f);
    // The first round trip is made before the clip is added to a manager, the second one below
    // with the clip bound.
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(clip);
    ASSERT_TRUE(loaded);
    auto* copy = static_cast<NiControllerSequence*>(loaded.Get());
    EXPECT_STREQ("Leg", copy->GetTag(1)->GetNodeName());
    EXPECT_FLOAT_EQ(1.0f, copy->FindKeyTime("end"));

    // A whole model: manager, multi-target controller and bound sequences.
    Model model;
    model.Add(clip);
    model.Add(MakeClip("idle", {"Hip"}, 1, 1));
    NiRefPtr<NiObject> model2 = animtest::ExpectRoundTrip(model.root);
    ASSERT_TRUE(model2);
    auto* manager = static_cast<NiControllerManager*>(static_cast<NiNode*>(model2.Get())->GetControllers());
    // static_cast checks nothing, so the class has to be confirmed before the manager is used.
    ASSERT_TRUE(NiIsExactly(NiControllerManager::ms_kClassInfo, manager));
    NiControllerSequence* walk = manager->GetSequenceByName("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(manager, walk->GetManager());
    ASSERT_NE(nullptr, walk->GetBlendAt(0));
    ASSERT_TRUE(walk->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    // The first update sets the clip's starting point, the second moves it on by 0.5. With the
    // phase that is 0.625, and a move from 0 to 2 over one second gives x = 1.25.
    static_cast<NiNode*>(model2.Get())->Update(0.0f);
    static_cast<NiNode*>(model2.Get())->Update(0.5f);
    // Phase 0.125: sequence time 0.625.
    EXPECT_FLOAT_EQ(1.25f, static_cast<NiNode*>(model2.Get())->FindByName("Leg")->GetTranslate().x);

    animtest::ExpectDamageHandled(niftest::SaveToBytes(model.root));
}

TEST(NiControllerSequenceTest, RecordsOfOlderLayoutsLoad)
{
    using niftest::SceneFile;
    // 10.1.0.104: tags as texts, an ignored link and short per record, an ignored byte.
    SceneFile strings(0x0A010068, {"NiControllerSequence", "NiFloatInterpolator"});
    // Fields are read strictly in order, so one value of the wrong width shifts all that follow.
    // The 4 comes back as the grow step.
    strings.Raw().U32(0).Str("clip").U32(1).U32(4);
    // Links are indices into the objects of the file, counted from 0: 1 is the float interpolator,
    // -1 is none.
    strings.Raw().Link(1).Link(-1).Link(-1).U16(0).Str("Hip").Str("").Str("NiTransformController").Str("").Str("");
    // The 2 comes back as CLAMP, F32(2) as the end key time.
    strings.Raw().F32(0.5f).Link(-1).U32(2).F32(1).F32(0).F32(0).F32(2).U8(0).Link(-1).Str("Root");
    strings.Raw().U32(0).F32(3.0f).Link(-1);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(strings.Finish({0}).Bytes());
    ASSERT_TRUE(NiIsExactly(NiControllerSequence::ms_kClassInfo, loaded));
    auto* clip = static_cast<NiControllerSequence*>(loaded.Get());
    EXPECT_STREQ("Hip", clip->GetTag(0)->GetNodeName());
    EXPECT_EQ(nullptr, clip->GetTag(0)->GetPropertyType());
    EXPECT_STREQ("NiTransformController", clip->GetTag(0)->GetCtlrType());
    EXPECT_TRUE(NiIsExactly(NiFloatInterpolator::ms_kClassInfo, clip->GetInterpolatorAt(0)));
    EXPECT_EQ(4u, clip->GetRecordGrowBy());
    EXPECT_EQ(NiControllerSequence::CLAMP, clip->GetCycleType());
    EXPECT_FLOAT_EQ(2.0f, clip->GetEndKeyTime());
    EXPECT_STREQ("Root", clip->GetAccumRootName());
    animtest::ExpectRoundTrip(clip);

    // Before 10.1.0.104: node names and old controllers, converted after loading.
    SceneFile old(0x0A010000, {"NiControllerSequence", "NiKeyframeController", "NiKeyframeData"});
    // This layout writes no cycle type, key range or grow step with the sequence. The 12, CLAMP
    // and 1.0 expected below are filled in by loading and conversion.
    old.Raw().U32(0).Str("old").Str("Root").Link(-1).U32(1).Str("Hip").Link(1);
    animtest::OldController(old, -1, -1, 0x000C).Link(2);
    old.Raw().U32(0).U32(0).U32(2).U32(LINKEY).F32(0).F32(0).F32(0).F32(0).F32(1).F32(2).F32(0).F32(0).U32(0);
    // Assigning to loaded releases the first sequence, so clip is stale until it is set again
    // below.
    loaded = animtest::LoadTop(old.Finish({0}).Bytes());
    ASSERT_TRUE(NiIsExactly(NiControllerSequence::ms_kClassInfo, loaded));
    clip = static_cast<NiControllerSequence*>(loaded.Get());
    EXPECT_EQ(12u, clip->GetRecordGrowBy());
    EXPECT_STREQ("Hip", clip->GetTag(0)->GetNodeName());
    EXPECT_STREQ("NiTransformController", clip->GetTag(0)->GetCtlrType());
    EXPECT_EQ(NiControllerSequence::CLAMP, clip->GetCycleType());
    EXPECT_FLOAT_EQ(1.0f, clip->GetEndKeyTime());
    ASSERT_TRUE(NiIsExactly(NiTransformInterpolator::ms_kClassInfo, clip->GetInterpolatorAt(0)));

    Model model;
    model.Add(clip);
    ASSERT_TRUE(clip->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    // The converted keys run from x = 0 at time 0 to x = 2 at time 1, so 0.25 s after the starting
    // update x is 0.5.
    model.root->Update(0.0f);
    model.root->Update(0.25f);
    EXPECT_FLOAT_EQ(0.5f, model.root->FindByName("Hip")->GetTranslate().x);
}

TEST(NiControllerSequenceTest, AControllerIdNeverMatchesAnUnnamedController)
{
    // "Hip" has a visibility controller (no controller name): the record without an ID
    // takes it, the record naming one with an ID does not.
    NiRefPtr<NiNode> root = MakeSkeleton();
    NiAVObject* hip = root->FindByName("Hip");
    NiRefPtr<NiVisController> onHip = new NiVisController;
    onHip->SetInterpolatorAt(new NiBoolInterpolator(true), 0);
    onHip->SetTarget(hip);

    NiRefPtr<NiControllerSequence> clip = new NiControllerSequence("c", 2, 0);
    NiRefPtr<NiVisController> own = new NiVisController;
    own->SetInterpolatorAt(new NiBoolInterpolator(false), 0);
    ASSERT_TRUE(clip->AddController("Hip", own));
    // Copying the tag of record 0 gives the second record the same node and controller type, so
    // the ID is the only difference between them. Tag fields are offsets into the clip's palette,
    // which is why "x" is added to that one.
    NiControllerSequence::IDTag tag = *clip->GetTag(0);
    tag.m_uiCtlrID = clip->GetPalette()->AddString("x");
    ASSERT_EQ(1, clip->AddInterpolatorRecord(new NiBoolInterpolator(true), tag));
    // An offset outside the palette reads as no text.
    tag.m_uiNodeName = 100000;
    EXPECT_EQ(nullptr, tag.GetNodeName());

    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    // Binding reorders the records: the one added at index 0 is found at 1 afterwards. Indices
    // noted before AddSequence must not be used after it.
    ASSERT_TRUE(manager->AddSequence(clip));
    // The record with the ID has no controller of its own: it stays unbound and moves
    // before the bound one.
    EXPECT_EQ(onHip, clip->GetControllerAt(1));
    EXPECT_EQ(nullptr, clip->GetBlendAt(0));
    EXPECT_EQ(nullptr, clip->GetControllerAt(0));
}
