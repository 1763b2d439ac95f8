/*
 * Drives a NiCharacterAnimator through whole transitions and checks its states, the sequences it
 * plays and the events it reports. The fixture writes a small model and three looping clips to a
 * temporary folder and describes them in a KFM document. A test adds the transitions it needs to
 * that document, calls Create, asks for a target sequence and then steps time with Frame. The
 * target is acted on in the next animator update, so checks of the playing state follow one.
 * Events for registered callbacks arrive at a RecordingListener, and Take hands them over.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "SequenceTestSupport.h"
#include "engine/animation/NiAnimatorCallback.h"
#include "engine/animation/NiAnimatorListener.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "support/TestSupport.h"

namespace nicharacteranimatortest
{
namespace
{
// One looping clip of 1 s moving "Bone" along x from 0 to distance, with text keys.
NiRefPtr<NiControllerSequence> MakeClip(const char* name, float distance,
                                        std::initializer_list<std::pair<float, const char*>> marks)
{
    NiRefPtr<NiControllerSequence> clip = animtest::MakeClip(name, {"Bone"}, 0.0f, distance);
    // Key times are clip times within its 1 s, so on a looping clip a key comes round each second:
    // one at 0.8 is due again at 1.8.
    clip->SetTextKeys(animtest::MakeTextKeys(marks));
    return clip;
}

// One reported event. m_fEvent is the time at which it was due and m_fCurrent the animator time of
// the update that reported it, so a key due at 0.8 may be seen at 0.85.
struct Event
{
    std::string m_kKind;
    std::int32_t m_iCode;
    std::string m_kKey;
    float m_fCurrent;
    float m_fEvent;
};

// Lets failure messages print an event as text. It has to stand in the same namespace as Event,
// because gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Event& event)
{
    return out << event.m_kKind << " " << event.m_iCode << " " << event.m_kKey << " at " << event.m_fEvent << " seen "
               << event.m_fCurrent;
}

class RecordingListener : public NiAnimatorListener
{
public:
    void OnActivated(NiCharacterAnimator*, std::int32_t code, float current, float event) override
    {
        m_kEvents.push_back({"activated", code, "", current, event});
    }
    void OnDeactivated(NiCharacterAnimator*, std::int32_t code, float current, float event) override
    {
        m_kEvents.push_back({"deactivated", code, "", current, event});
    }
    void OnTextKey(NiCharacterAnimator*, std::int32_t code, const char* key, float current, float event) override
    {
        // A std::string must not be built from a null pointer, so a null key is recorded as an
        // empty string.
        m_kEvents.push_back({"key", code, key ? key : "", current, event});
    }
    void OnEnd(NiCharacterAnimator*, std::int32_t code, float current, float event) override
    {
        m_kEvents.push_back({"end", code, "", current, event});
    }

    std::vector<Event> Take()
    {
        std::vector<Event> events;
        // The swap leaves m_kEvents empty, so the next Take returns just the events that came
        // after this one.
        events.swap(m_kEvents);
        return events;
    }

    std::vector<Event> m_kEvents;
};

// A model "Root" -> "Bone" and three clips in one KF file: 10 "a", 20 "b", 30 "c".
class CharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kFolder = testsupport::MakeTempFolder("character");
        NiRefPtr<NiNode> root = new NiNode;
        root->SetName("Root");
        auto* bone = new NiNode;
        bone->SetName("Bone");
        root->AttachChild(bone);
        NiSceneStream model;
        model.AddTopLevelObject(root);
        ASSERT_TRUE(model.Save((m_kFolder + "/model.nif").c_str()));

        NiSceneStream clips;
        // The order of these calls fixes the index by which DefineSequence picks a clip from the
        // file: a is 0, b is 1, c is 2. The clips have "morph:step" at different times (0.5, 0.25
        // and 0.75), so a morph has to line up clips that are out of step.
        clips.AddTopLevelObject(MakeClip("a", 1.0f, {{0.0f, "start"}, {0.5f, "morph:step"}, {0.8f, "hit"}, {1.0f, "end"}}));
        clips.AddTopLevelObject(MakeClip("b", 2.0f, {{0.0f, "start"}, {0.25f, "morph:step"}, {1.0f, "end"}}));
        clips.AddTopLevelObject(MakeClip("c", 3.0f, {{0.0f, "start"}, {0.75f, "morph:step"}, {0.6f, "hit"}, {1.0f, "end"}}));
        ASSERT_TRUE(clips.Save((m_kFolder + "/clips.kf").c_str()));

        m_spDocument = new NiKfmDocument;
        m_spDocument->SetModel("model.nif", "Root");
        m_spDocument->DefineSequence(10, "a", "clips.kf", 0);
        m_spDocument->DefineSequence(20, "b", "clips.kf", 1);
        m_spDocument->DefineSequence(30, "c", "clips.kf", 2);
    }

    void Create()
    {
        // SetUp writes no char.kfm. The document is handed over in memory, and the path serves to
        // find model.nif and clips.kf in the same folder.
        m_spAnimator = NiCharacterAnimator::CreateFromDocument(m_spDocument, (m_kFolder + "/char.kfm").c_str(),
                                                               false, true, nullptr);
        ASSERT_NE(nullptr, m_spAnimator);
        m_spAnimator->SetListener(&m_kListener);
    }

    // The caller's frame: the animator, then the scene.
    void Frame(float time)
    {
        m_spAnimator->Update(time);
        m_spAnimator->GetModelRoot()->Update(time);
    }

    NiControllerSequence& Sequence(std::int32_t code) { return *m_spAnimator->GetSequence(code); }

    std::string m_kFolder;
    NiRefPtr<NiKfmDocument> m_spDocument;
    NiRefPtr<NiCharacterAnimator> m_spAnimator;
    RecordingListener m_kListener;
};
} // namespace

TEST_F(CharacterTest, CreationLoadsModelAndEveryClip)
{
    Create();
    for (std::int32_t code : {10, 20, 30})
        EXPECT_NE(nullptr, m_spAnimator->GetSequence(code)) << code;
    EXPECT_EQ(3u, m_spAnimator->GetManager()->GetSequenceCount());
    // The document defines no code 40, so the request is refused and the target keeps its earlier
    // value.
    EXPECT_FALSE(m_spAnimator->SetTargetSequence(40));
    EXPECT_EQ(NiCharacterAnimator::kNoCode, m_spAnimator->GetTargetID());

    // A missing model or root: no animator.
    m_spDocument->SetModel("model.nif", "Pelvis");
    EXPECT_EQ(nullptr, NiCharacterAnimator::CreateFromDocument(m_spDocument, (m_kFolder + "/char.kfm").c_str(), false,
                                                               true, nullptr));
    m_spDocument->SetModel("missing.nif", "Root");
    EXPECT_EQ(nullptr, NiCharacterAnimator::CreateFromDocument(m_spDocument, (m_kFolder + "/char.kfm").c_str(), false,
                                                               true, nullptr));
    // Create reads the KFM file itself, unlike CreateFromDocument, so here the file has to exist.
    EXPECT_EQ(nullptr, NiCharacterAnimator::Create((m_kFolder + "/none.kfm").c_str(), false, true, nullptr));
}

TEST_F(CharacterTest, ActivationAndDeactivationAreReported)
{
    Create();
    m_spAnimator->RegisterCallback(NiAnimatorCallback::ACTIVATED, NiCharacterAnimator::kAnyCode, nullptr);
    m_spAnimator->RegisterCallback(NiAnimatorCallback::DEACTIVATED, 10, nullptr);
    ASSERT_TRUE(m_spAnimator->SetTargetSequence(10));
    Frame(0.5f);
    EXPECT_EQ(10, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::PLAYING, Sequence(10).GetState());
    std::vector<Event> events = m_kListener.Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("activated", events[0].m_kKind);
    EXPECT_EQ(10, events[0].m_iCode);
    // Nothing played before, so sequence 10 becomes current in the first update after the request,
    // and both times are that update's 0.5.
    EXPECT_EQ(0.5f, events[0].m_fCurrent);
    EXPECT_EQ(0.5f, events[0].m_fEvent);

    Frame(0.6f);
    EXPECT_TRUE(m_kListener.Take().empty());
    // A target of kNoCode asks for nothing to play. The next update stops sequence 10 without a
    // transition being defined for it.
    ASSERT_TRUE(m_spAnimator->SetTargetSequence(NiCharacterAnimator::kNoCode));
    Frame(0.7f);
    events = m_kListener.Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("deactivated", events[0].m_kKind);
    EXPECT_EQ(NiCharacterAnimator::kNoCode, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(10).GetState());
}

TEST_F(CharacterTest, BlendWaitsForItsSourceKey)
{
    m_spDocument->DefineTransition(10, 20, NiKfmTransition::BLEND, 0.2f);
    // Of several source keys the earliest one still ahead decides when the blend may begin; both
    // pairs start b at its "start" key.
    m_spDocument->AddTextKeyPair(10, 20, "hit", "start");
    m_spDocument->AddTextKeyPair(10, 20, "end", "start");
    Create();
    m_spAnimator->RegisterCallback(NiAnimatorCallback::ACTIVATED, 20, nullptr);
    m_spAnimator->RegisterCallback(NiAnimatorCallback::DEACTIVATED, 10, nullptr);
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    m_spAnimator->SetTargetSequence(20);
    Frame(0.1f);
    // The earliest source key ahead is "hit" at 0.8.
    EXPECT_EQ(NiCharacterAnimator::BLENDING, m_spAnimator->GetTransitionState());
    // The transition is planned before its key is reached: 0.8 for the key, plus the blend's 0.2
    // s, gives an end of 1.0.
    EXPECT_FLOAT_EQ(0.8f, m_spAnimator->GetTransitionStart());
    EXPECT_FLOAT_EQ(1.0f, m_spAnimator->GetTransitionEnd());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(20).GetState());
    Frame(0.5f);
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(20).GetState());
    Frame(0.85f);
    EXPECT_EQ(NiControllerSequence::FADING_IN, Sequence(20).GetState());
    // The blend begins in the first update past the key, at 0.85, so its end moves from the
    // planned 1.0 to 0.85 + 0.2 = 1.05. The update at 1.1 is past that.
    EXPECT_FLOAT_EQ(1.05f, m_spAnimator->GetTransitionEnd());
    Frame(1.1f);
    EXPECT_EQ(20, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiCharacterAnimator::NO_TRANSITION, m_spAnimator->GetTransitionState());

    // Predicted: a stops at the key, b becomes current at the planned end.
    std::vector<Event> events = m_kListener.Take();
    ASSERT_EQ(2u, events.size()) << testing::PrintToString(events);
    EXPECT_EQ("deactivated", events[0].m_kKind);
    EXPECT_FLOAT_EQ(0.8f, events[0].m_fEvent);
    EXPECT_EQ(0.85f, events[0].m_fCurrent);
    EXPECT_EQ("activated", events[1].m_kKind);
    EXPECT_EQ(20, events[1].m_iCode);
}

TEST_F(CharacterTest, BlendWithoutItsKeysNeverStarts)
{
    m_spDocument->DefineTransition(10, 20, NiKfmTransition::BLEND, 0.2f);
    // Clip a has no key named "missing", so there is no time at which this blend could begin.
    m_spDocument->AddTextKeyPair(10, 20, "missing", "start");
    Create();
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    m_spAnimator->SetTargetSequence(20);
    for (float time = 0.1f; time < 5.0f; time += 0.5f)
        Frame(time);
    // FLT_MAX marks a start that no frame time reaches. The loop runs to 4.6, which takes a
    // through several rounds, and 10 is still current.
    EXPECT_EQ(FLT_MAX, m_spAnimator->GetTransitionStart());
    EXPECT_EQ(10, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(20).GetState());
}

TEST_F(CharacterTest, MorphRunsBothInStep)
{
    m_spDocument->DefineTransition(10, 30, NiKfmTransition::MORPH, 0.25f);
    Create();
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    m_spAnimator->SetTargetSequence(30);
    Frame(0.1f);
    EXPECT_EQ(NiCharacterAnimator::MORPHING, m_spAnimator->GetTransitionState());
    EXPECT_EQ(30, m_spAnimator->GetNextID());
    // The destination already runs in the update that begins the morph, where a blend would leave
    // it inactive until the source key is passed.
    EXPECT_NE(NiControllerSequence::INACTIVE, Sequence(30).GetState());
    Frame(0.2f);
    // Begun at 0.1 and lasting 0.25 s, the morph ends at 0.35, so 0.2 lies inside it and 0.4 past
    // its end.
    Frame(0.4f);
    EXPECT_EQ(30, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(10).GetState());
    EXPECT_EQ(NiControllerSequence::PLAYING, Sequence(30).GetState());
}

// A loaded frame runs many ticks of the clock before the scene's next update: a morph may start
// and end between two of them, and an actor's scene may run behind the clock. The morph ends
// with the animator's transition, the destination alone playing, and the bone stays between
// the two clips' poses whatever time the scene shows, never pushed past them by a fade's
// weight outside 0..1.
TEST_F(CharacterTest, MorphWithinOneStepEndsWithItsTransition)
{
    m_spDocument->DefineTransition(10, 30, NiKfmTransition::MORPH, 0.25f);
    Create();
    NiAVObject* bone = m_spAnimator->GetModelRoot()->FindByName("Bone");
    ASSERT_NE(nullptr, bone);
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    Frame(2.5f);
    m_spAnimator->SetTargetSequence(30);
    // The animator moves on by itself while the scene is still at 2.5. The morph begins at 2.7 and
    // is due to end at 2.95, so the next animator update, at 3.0, jumps over its end.
    m_spAnimator->Update(2.7f);
    ASSERT_EQ(NiCharacterAnimator::MORPHING, m_spAnimator->GetTransitionState());
    const auto between = [&](float scene) {
        m_spAnimator->GetModelRoot()->Update(scene);
        const float x = bone->GetTranslate().x;
        // Clip a moves the bone from 0 to 1 and clip c from 0 to 3, so any mix with weights in
        // 0..1 gives an x from 0 to 3. The 1e-4 allows for rounding.
        EXPECT_GE(x, -1e-4f) << "scene at " << scene;
        EXPECT_LE(x, 3.0f + 1e-4f) << "scene at " << scene;
    };
    // Mid-morph, the scene at the level's start.
    between(0.0f);
    m_spAnimator->Update(3.0f);
    EXPECT_EQ(NiCharacterAnimator::NO_TRANSITION, m_spAnimator->GetTransitionState());
    EXPECT_EQ(30, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(10).GetState());
    EXPECT_EQ(NiControllerSequence::PLAYING, Sequence(30).GetState());
    // Then before the morph, at its end and after it.
    for (const float scene : {0.0f, 2.6f, 2.95f, 3.0f, 3.1f})
        between(scene);
}

TEST_F(CharacterTest, ChainStaysUntilJustBeforeTheIntermediatesEnd)
{
    // The chain goes from 10 to 30 by way of 20, and each leg uses the cross-fade defined for its
    // own pair of codes. The entry's -1.0f sets no fixed stay in 20, so the stay lasts until
    // shortly before that clip ends.
    m_spDocument->DefineTransition(10, 30, NiKfmTransition::CHAIN, 0.0f);
    m_spDocument->DefineTransition(10, 20, NiKfmTransition::CROSSFADE, 0.1f);
    m_spDocument->DefineTransition(20, 30, NiKfmTransition::CROSSFADE, 0.1f);
    ASSERT_EQ(0, m_spDocument->AddChainEntry(10, 30, 20, -1.0f));
    Create();
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    m_spAnimator->SetTargetSequence(30);
    Frame(0.1f);
    EXPECT_TRUE(m_spAnimator->IsInChain());
    EXPECT_EQ(20, m_spAnimator->GetNextID());
    // The first leg runs from 0.1 to 0.2, so by 0.25 the intermediate sequence is current.
    Frame(0.25f);
    EXPECT_EQ(20, m_spAnimator->GetCurrentID());
    // b restarted at 0.1: its "end" comes at 1.1, so it is left 0.0333 s before.
    Frame(0.3f);
    Frame(1.05f);
    EXPECT_EQ(20, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiCharacterAnimator::NO_TRANSITION, m_spAnimator->GetTransitionState());
    // The intermediate is left at 1.1 - 0.0333 = 1.0667. The update at 1.05 is still before that;
    // this one is past it and begins the second leg.
    Frame(1.07f);
    EXPECT_EQ(NiCharacterAnimator::CROSSFADING, m_spAnimator->GetTransitionState());
    EXPECT_EQ(30, m_spAnimator->GetNextID());
    // The second leg began at 1.07 and lasts 0.1 s, so it is over at 1.17.
    Frame(1.2f);
    Frame(1.25f);
    EXPECT_EQ(30, m_spAnimator->GetCurrentID());
    EXPECT_FALSE(m_spAnimator->IsInChain());
}

TEST_F(CharacterTest, TurningBackDuringACrossFade)
{
    m_spDocument->DefineTransition(10, 20, NiKfmTransition::CROSSFADE, 1.0f);
    m_spDocument->DefineTransition(20, 10, NiKfmTransition::CROSSFADE, 0.8f);
    for (const bool keepTiming : {false, true})
    {
        SCOPED_TRACE(keepTiming ? "keep timing" : "restart");
        // Each pass gets a new animator, so the second mode starts from the same state as the
        // first.
        Create();
        m_spAnimator->SetTargetSequence(10);
        Frame(0.0f);
        m_spAnimator->SetTargetSequence(20);
        Frame(1.0f);
        Frame(1.25f);
        // A quarter of the 1 s cross-fade has passed, so 20 has weight 0.25. Turning back makes 20
        // the current sequence and 10 the next. The way back takes the same share of the 20 to 10
        // transition, 0.25 * 0.8 = 0.2 s, and so ends at 1.45 in both modes.
        ASSERT_TRUE(m_spAnimator->RetargetDuringCrossFade(10, true, keepTiming));
        EXPECT_EQ(20, m_spAnimator->GetCurrentID());
        EXPECT_EQ(10, m_spAnimator->GetNextID());
        EXPECT_EQ(10, m_spAnimator->GetTargetID());
        // The old destination fades out from weight 0.25 over a quarter of 0.8 s.
        EXPECT_EQ(NiControllerSequence::EASING_OUT, Sequence(20).GetState());
        EXPECT_FLOAT_EQ(0.25f, Sequence(20).GetWeight());
        EXPECT_EQ(NiControllerSequence::EASING_IN, Sequence(10).GetState());
        if (keepTiming)
        {
            // With the timing kept, the transition is placed as if three quarters of its 0.8 s
            // were over: 0.6 s lie before now and 0.2 s after, giving 0.65 to 1.45.
            EXPECT_FLOAT_EQ(1.25f - 0.6f, m_spAnimator->GetTransitionStart());
            EXPECT_FLOAT_EQ(1.25f + 0.2f, m_spAnimator->GetTransitionEnd());
        }
        else
        {
            EXPECT_FLOAT_EQ(1.25f + 0.2f, m_spAnimator->GetTransitionEnd());
        }
        Frame(1.3f);
        Frame(1.5f);
        EXPECT_EQ(10, m_spAnimator->GetCurrentID());
        EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(20).GetState());
        EXPECT_EQ(NiControllerSequence::PLAYING, Sequence(10).GetState());
        // Not during a cross-fade any more.
        EXPECT_FALSE(m_spAnimator->RetargetDuringCrossFade(20, true, false));
    }
}

TEST_F(CharacterTest, CallbacksRegisterOnceAndWaitForAListener)
{
    Create();
    m_spAnimator->RegisterCallback(NiAnimatorCallback::TEXT_KEY, 10, "hit");
    // Registering the same event, code and key again adds nothing: one "hit" is delivered below,
    // not two.
    m_spAnimator->RegisterCallback(NiAnimatorCallback::TEXT_KEY, 10, "hit");
    m_spAnimator->RegisterCallback(NiAnimatorCallback::END, 10, nullptr);
    m_spAnimator->SetListener(nullptr);
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    Frame(0.5f);
    // The time of the next event is worked out even while no listener is set; it is the delivery
    // that waits.
    EXPECT_FLOAT_EQ(0.8f, m_spAnimator->GetNextEventTime());
    Frame(1.2f);
    Frame(1.3f);
    // Nothing was consumed: both events wait for a listener.
    m_spAnimator->SetListener(&m_kListener);
    // Both events were due well before 1.4. They are delivered in the order of their due times and
    // keep them in m_fEvent, while m_fCurrent is the time of this update.
    Frame(1.4f);
    std::vector<Event> events = m_kListener.Take();
    ASSERT_EQ(2u, events.size()) << testing::PrintToString(events);
    EXPECT_EQ("key", events[0].m_kKind);
    EXPECT_EQ("hit", events[0].m_kKey);
    EXPECT_FLOAT_EQ(0.8f, events[0].m_fEvent);
    EXPECT_EQ(1.4f, events[0].m_fCurrent);
    EXPECT_EQ("end", events[1].m_kKind);
    EXPECT_FLOAT_EQ(1.0f, events[1].m_fEvent);

    // The next loop's key, once.
    Frame(1.7f);
    // The step from 1.7 to 1.9 passes the second round's "hit" at 1.8 but not yet the clip's next
    // end at 2.0.
    Frame(1.9f);
    events = m_kListener.Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_FLOAT_EQ(1.8f, events[0].m_fEvent);

    // Unregistered before the next key is due: the rebuilt schedule leaves it out.
    m_spAnimator->UnregisterCallback(NiAnimatorCallback::TEXT_KEY, 10, "hit");
    Frame(1.95f);
    // This step passes both the end at 2.0 and the "hit" at 2.8, so a schedule that still held the
    // key would give two events.
    Frame(2.9f);
    events = m_kListener.Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("end", events[0].m_kKind);
}

TEST_F(CharacterTest, LayersPlayOnTopOfTheMainTrack)
{
    Create();
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    EXPECT_FALSE(m_spAnimator->ActivateLayer(40, 2, true, 1.0f, 0.25f, NiCharacterAnimator::kNoCode));
    // The last argument can name a sequence as well, and an unknown code there is refused just
    // like an unknown layer code.
    EXPECT_FALSE(m_spAnimator->ActivateLayer(30, 2, true, 1.0f, 0.25f, 40));
    ASSERT_TRUE(m_spAnimator->ActivateLayer(30, 2, true, 1.0f, 0.25f, NiCharacterAnimator::kNoCode));
    EXPECT_EQ(std::vector<std::int32_t>{30}, m_spAnimator->GetLayerIDs());
    // Still easing in.
    Frame(0.1f);
    // The ease-in of 0.25 s is not over at 0.1, and until it is the layer cannot be taken off. At
    // 0.5 the same call succeeds.
    EXPECT_FALSE(m_spAnimator->DeactivateLayer(30, 0.25f));
    Frame(0.5f);
    EXPECT_TRUE(m_spAnimator->DeactivateLayer(30, 0.25f));
    // The layer leaves the list with the call itself, without waiting for another update, and the
    // main track goes on with 10.
    EXPECT_TRUE(m_spAnimator->GetLayerIDs().empty());
    EXPECT_EQ(10, m_spAnimator->GetCurrentID());
}

TEST_F(CharacterTest, UnloadingTheCurrentSequenceResets)
{
    Create();
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    // This reference keeps the sequence object alive after the animator has let go of it, so that
    // its state can still be read.
    NiRefPtr<NiControllerSequence> held = &Sequence(10);
    ASSERT_TRUE(m_spAnimator->UnloadSequence(10));
    EXPECT_EQ(NiCharacterAnimator::kNoCode, m_spAnimator->GetCurrentID());
    EXPECT_EQ(nullptr, m_spAnimator->GetSequence(10));
    EXPECT_EQ(NiControllerSequence::INACTIVE, held->GetState());
    EXPECT_EQ(nullptr, held->GetManager());
    // Code 10 is still defined in the document but has no loaded sequence now, so there is nothing
    // to unload.
    EXPECT_FALSE(m_spAnimator->UnloadSequence(10));
    // Loading it again from its file.
    EXPECT_TRUE(m_spAnimator->LoadSequence(10, true, nullptr));
    // Code 10 is loaded again by now, and with false as the second argument the call is refused.
    // Code 99 is not in the document, so even true cannot load it.
    EXPECT_FALSE(m_spAnimator->LoadSequence(10, false, nullptr));
    EXPECT_FALSE(m_spAnimator->LoadSequence(99, true, nullptr));
}

TEST_F(CharacterTest, CodesSharingASequenceUnloadSafely)
{
    // Code 40 names the same clip of the same file as code 10, so both lead to one sequence
    // object. Unloading 40 drops that code but has to leave the sequence with its manager, because
    // 10 still plays it.
    m_spDocument->DefineSequence(40, "a again", "clips.kf", 0);
    Create();
    ASSERT_EQ(m_spAnimator->GetSequence(10), m_spAnimator->GetSequence(40));
    ASSERT_TRUE(m_spAnimator->UnloadSequence(40));
    ASSERT_NE(nullptr, m_spAnimator->GetSequence(10));
    m_spAnimator->SetTargetSequence(10);
    Frame(0.0f);
    EXPECT_EQ(NiControllerSequence::PLAYING, Sequence(10).GetState());
    EXPECT_EQ(m_spAnimator->GetManager(), Sequence(10).GetManager());
}

TEST_F(CharacterTest, CloneFindsItsOwnSequencesAndSharesCallbacks)
{
    Create();
    m_spAnimator->RegisterCallback(NiAnimatorCallback::ACTIVATED, 20, nullptr);
    // The clone gets a model, a manager and sequences of its own, reached by the same codes and
    // names, but reports to the same listener as its source.
    NiRefPtr<NiCharacterAnimator> copy = m_spAnimator->Clone();
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetManager());
    EXPECT_NE(m_spAnimator->GetModelRoot(), copy->GetModelRoot());
    EXPECT_EQ(m_spAnimator->GetListener(), copy->GetListener());
    for (std::int32_t code : {10, 20, 30})
    {
        ASSERT_NE(nullptr, copy->GetSequence(code));
        EXPECT_NE(m_spAnimator->GetSequence(code), copy->GetSequence(code));
        EXPECT_STREQ(Sequence(code).GetName(), copy->GetSequence(code)->GetName());
        EXPECT_EQ(copy->GetManager(), copy->GetSequence(code)->GetManager());
    }
    // Just the copy is set playing. One event arrives although the callback was registered on the
    // source before cloning, and the source's own sequence stays inactive.
    ASSERT_TRUE(copy->SetTargetSequence(20));
    copy->Update(0.0f);
    copy->GetModelRoot()->Update(0.0f);
    EXPECT_EQ(20, copy->GetCurrentID());
    EXPECT_EQ(NiCharacterAnimator::kNoCode, m_spAnimator->GetCurrentID());
    EXPECT_EQ(NiControllerSequence::INACTIVE, Sequence(20).GetState());
    const std::vector<Event> events = m_kListener.Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(20, events[0].m_iCode);
}

TEST_F(CharacterTest, PredictedTextKeysFireInTheFrameTheyArePassed)
{
    // Transitions both ways between all three, no chains.
    const std::uint32_t types[] = {NiKfmTransition::MORPH, NiKfmTransition::CROSSFADE, NiKfmTransition::BLEND};
    const std::int32_t codes[] = {10, 20, 30};
    // kind runs on across the six pairs, so the types repeat after three: 10 to 20 morphs, 10 to
    // 30 cross-fades, 20 to 10 blends, 20 to 30 morphs again, and so on.
    int kind = 0;
    for (std::int32_t from : codes)
        for (std::int32_t to : codes)
            if (from != to)
                m_spDocument->DefineTransition(from, to, types[kind++ % 3], 0.2f);
    m_spDocument->AddTextKeyPair(10, 30, "end", "start");
    Create();
    for (std::int32_t code : codes)
        m_spAnimator->RegisterCallback(NiAnimatorCallback::TEXT_KEY, code, "morph:step");

    // The fixed seed makes the engine give the same numbers on every run. How the distributions
    // turn them into values is up to the standard library, so the exact course may differ between
    // platforms.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> step(0.01f, 0.05f);
    std::uniform_int_distribution<int> pick(0, 2);
    float time = 0.0f;
    int fired = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        // With steps of 0.03 s on average, a new code is picked about every 1.2 s. It may be the
        // code that is already the target.
        if (frame % 40 == 0)
            m_spAnimator->SetTargetSequence(codes[pick(random)]);
        // Taken before the update, because Frame moves the sequences on and their earlier times
        // would be lost.
        std::map<std::int32_t, float> before;
        for (std::int32_t code : codes)
            before[code] = Sequence(code).GetLastSeqTime();
        const float previous = time;
        time += step(random);
        Frame(time);
        for (const Event& event : m_kListener.Take())
        {
            ++fired;
            SCOPED_TRACE(testing::Message() << "frame " << frame << " code " << event.m_iCode);
            // A frame owns the events from its start, included, to its end, excluded. An event due
            // exactly at time belongs to the next frame, so it is reported once.
            EXPECT_LE(previous, event.m_fEvent);
            EXPECT_LT(event.m_fEvent, time);
            // The sequence passed its key in this frame's update.
            const NiControllerSequence& sequence = Sequence(event.m_iCode);
            const float key = sequence.FindKeyTime("morph:step");
            const float from = before[event.m_iCode];
            const float to = sequence.GetLastSeqTime();
            // When the clip loops within the frame, its time falls back. Going from 0.98 to 0.02,
            // a key is passed if it lies at 0.98 or later, or at 0.02 or earlier.
            const bool passed = from <= to ? (from <= key && key <= to) : (key >= from || key <= to);
            EXPECT_TRUE(passed) << from << " -> " << to << " key " << key << " " << event << " state "
                                << m_spAnimator->GetTransitionState() << " current " << m_spAnimator->GetCurrentID()
                                << " next " << m_spAnimator->GetNextID();
        }
    }
    // About one key a second plays.
    EXPECT_GT(fired, 10);
}
} // namespace nicharacteranimatortest
