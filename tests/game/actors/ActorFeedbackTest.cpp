// The feedback hooks: animation sounds by kind against the seeded simulation source, skill
// progress with its one message, the indicated need and the indication text over an object.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/NeedCodes.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/SimRandom.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace actorfeedbacktest
{
using namespace actortest;

AnimCode Anim(int32 code)
{
    return static_cast<AnimCode>(code);
}

// Sounds by key (the handle is the key's number + 1 for the keys it holds), plays and
// releases; the game states and the news messages.
class FeedbackHost : public RecordingActorHost
{
public:
    uint32 FindObjectSound(uint32, HashKey key) override { return held.count(key) ? key.GetKey() + 1 : 0; }
    void PlayObjectSound(GameObjectPtr, uint32 handle, bool loop) override { plays.emplace_back(handle, loop); }
    void ReleaseSound(uint32 handle) override { releases.push_back(handle); }
    bool IsGameStateName(const String& name) override { return name == "airport" || name == "stabling"; }
    void AddMessage(const String&, const String& label, const WString&, uint32 id) override
    {
        messages.push_back(std::string(label.c_str()) + " " + std::to_string(id));
    }
    static uint32 Handle(HashKey key) { return key.GetKey() + 1; }
    std::set<HashKey> held;
    std::vector<std::pair<uint32, bool>> plays;
    std::vector<uint32> releases;
    std::vector<std::string> messages;
};

class StateObjects : public RecordingObjects
{
public:
    String GetCurrentStateName() override { return state; }
    String state = "airport";
};

class FeedbackTest : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        NeedCodes::InitializeTables();
        ActorHost::Install(&m_feedback);
        ObjectsHost::Install(&m_state);
    }
    void TearDown() override
    {
        NeedCodes::Release();
        ActorTest::TearDown();
    }
    static HashKey SoundOf(int32 code) { return AnimCodes::GetKey(AnimCodes::kKeySound, Anim(code)); }
    static HashKey NeedKey(NeedCodes::Key key, int32 need) { return NeedCodes::GetKey(key, NeedCode(need)); }
    // An object with the indication and needs 16 (water), 17 (forage) and 36 (eat, never
    // indicated) at the satisfactions given.
    static GameObjectPtr Needy(const char16_t* indication, float water, float forage, float eat)
    {
        GameObjectPtr object = AddActor(u"needy");
        object->AddVariable<WString>("indicationobjectvisualisation", WString(indication));
        object->AddVariable<STDvector<NeedCode>>("needlist",
                                                 STDvector<NeedCode>{NeedCode(36), NeedCode(16), NeedCode(17)});
        object->AddVariable<float>("satwater", water);
        object->AddVariable<float>("satforage", forage);
        object->AddVariable<float>("sateat", eat);
        object->AddVariable<String>("disease", String());
        return object;
    }
    static WString Indication(const GameObjectPtr& object)
    {
        return object->GetVariable<WString>(INDICATIONOBJECTVISUALISATION);
    }

    FeedbackHost m_feedback;
    StateObjects m_state;
    ActorController m_controller;
};

// Still animations (kind 0) sound on odd draws of the simulation's source; the crowd's
// walks (kind 2) likewise and never looping, the avatar's always; other kinds always.
// Each change from a continuous animation first releases its sound. The draws taken are
// exactly the ones used.
TEST_F(FeedbackTest, AnimationSoundsPlayByKindFromTheSeededSource)
{
    struct Case
    {
        const char* name;
        int32 code;
        bool avatar;
        bool actor;
        bool draws;
        bool loop;
    };
    const Case cases[] = {
        {"wait (kind 0)", 113, false, true, true, false},
        {"walk of an actor", 114, false, true, true, false},
        {"walk of the avatar", 114, true, true, false, true},
        {"walk of a non-actor", 114, false, false, true, true},
        {"swim (kind 3)", 134, false, true, false, true},
    };
    m_feedback.held = {SoundOf(113), SoundOf(114), SoundOf(134)};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr object = AddActor(u"singer", c.actor);
        object->AddVariable<bool>("avatar", c.avatar);
        std::vector<std::pair<uint32, bool>> expected;
        SimRandom::Seed(41);
        int32 used = 0;
        for (int i = 0; i < 40; ++i)
            if (!c.draws || (++used, SimRandom::Next() & 1))
                expected.emplace_back(FeedbackHost::Handle(SoundOf(c.code)), c.loop);
        const int32 next = SimRandom::Next();

        SimRandom::Seed(41);
        m_feedback.plays.clear();
        for (int i = 0; i < 40; ++i)
            m_controller.OnAnimationChanged(object, Anim(c.code), Anim(c.code));
        EXPECT_EQ(m_feedback.plays, expected);
        EXPECT_EQ(SimRandom::Next(), next) << used << " draws";
        EXPECT_LT(expected.size(), c.draws ? 40u : 41u);
    }

    m_feedback.releases.clear();
    GameObjectPtr object = AddActor(u"walker");
    m_controller.OnAnimationChanged(object, Anim(113), Anim(114));
    m_controller.OnAnimationChanged(object, Anim(134), Anim(113));
    EXPECT_EQ(m_feedback.releases, (std::vector<uint32>{FeedbackHost::Handle(SoundOf(114))}))
        << "only the continuous walk's sound is released";
}

// Progress 0.99 at speed 0.5 for 0.02 s x interval 5 passes 1: it stops at 1, the skill
// becomes active and one message goes; the next call adds nothing and posts nothing. The
// base animation trains its skills too.
TEST_F(FeedbackTest, ASkillCompletesOnceWithOneMessage)
{
    m_controller.m_iInterval = 5;
    GameObjectPtr object = AddActor(u"trainee");
    object->GetVariable<AnimCode>(ANIMATION) = Anim(123);
    ASSERT_EQ(AnimCodes::GetBase(Anim(123)), Anim(114));
    object->AddVariable<STDvector<AnimCode>>("skillprogressanimlist", STDvector<AnimCode>{Anim(114), Anim(113)});
    object->AddVariable<STDvector<float>>("skillprogressspeedlist", STDvector<float>{0.5f, 0.5f});
    object->AddVariable<STDvector<float>>("skillprogresslist", STDvector<float>{0.99f, 0.2f});
    object->AddVariable<STDvector<bool>>("skillactivelist", STDvector<bool>{false, false});

    m_controller.OnSatisfactionIncreased(object, 16, 0.1f);
    EXPECT_EQ(object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{1.0f, 0.2f}));
    EXPECT_EQ(object->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{true, false}));
    EXPECT_EQ(m_feedback.messages, std::vector<std::string>{"skillupgrade " + std::to_string(object->GetId())});

    m_controller.OnSatisfactionIncreased(object, 16, 0.1f);
    EXPECT_EQ(object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{1.0f, 0.2f}));
    EXPECT_EQ(m_feedback.messages.size(), 1u);

    m_feedback.locationService = true;
    object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST) = {0.5f, 0.2f};
    m_controller.OnSatisfactionIncreased(object, 16, 0.1f);
    EXPECT_EQ(object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{0.5f, 0.2f}))
        << "nothing for the location service";
}

// Lists of unequal lengths train nothing; a short list of active flags only lacks the
// flag.
TEST_F(FeedbackTest, SkillListsOfUnequalLengthsNeverIndexPastAList)
{
    struct Case
    {
        const char* name;
        STDvector<float> speeds;
        STDvector<bool> active;
        STDvector<float> progress;
        std::size_t messages;
    };
    const Case cases[] = {
        {"a speed missing", {0.5f}, {false, false}, {0.99f, 0.99f}, 0},
        {"an active flag missing", {0.5f, 0.5f}, {false}, {1.0f, 1.0f}, 2},
        {"no active flags", {0.5f, 0.5f}, {}, {1.0f, 1.0f}, 2},
    };
    m_controller.m_iInterval = 5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_feedback.messages.clear();
        GameObjectPtr object = AddActor(u"trainee");
        object->GetVariable<AnimCode>(ANIMATION) = Anim(114);
        object->AddVariable<STDvector<AnimCode>>("skillprogressanimlist", STDvector<AnimCode>{Anim(114), Anim(114)});
        object->AddVariable<STDvector<float>>("skillprogressspeedlist", c.speeds);
        object->AddVariable<STDvector<float>>("skillprogresslist", STDvector<float>{0.99f, 0.99f});
        object->AddVariable<STDvector<bool>>("skillactivelist", c.active);
        m_controller.OnSatisfactionIncreased(object, 16, 0.1f);
        EXPECT_EQ(object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), c.progress);
        EXPECT_EQ(m_feedback.messages.size(), c.messages);
    }
}

// The indicated need: a disease first, else the least satisfied of the indicated needs
// below 1 (eat is none of them, a need without a satisfaction is skipped), the first of
// equals; none when all are satisfied.
TEST_F(FeedbackTest, TheIndicatedNeedIsTheLeastSatisfiedBelowOne)
{
    struct Case
    {
        const char* name;
        float water;
        float forage;
        const char* disease;
        int32 need;
        float satisfaction;
    };
    const Case cases[] = {
        {"forage lowest", 0.4f, 0.3f, "", 17, 0.3f},
        {"equals: the first listed", 0.3f, 0.3f, "", 16, 0.3f},
        {"all at 1", 1.0f, 1.0f, "", 0, 1.0f},
        {"a disease", 0.1f, 0.1f, "flu", 500, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr object = Needy(u"", c.water, c.forage, 0.0f);
        object->GetVariable<String>(DISEASE) = String(c.disease);
        float satisfaction = -1.0f;
        EXPECT_EQ(ActorController::SelectIndicationNeed(object, satisfaction), NeedCode(c.need));
        EXPECT_FLOAT_EQ(satisfaction, c.satisfaction);
    }
    GameObjectPtr bare = AddActor(u"bare");
    bare->AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>{NeedCode(16)});
    float satisfaction = -1.0f;
    EXPECT_EQ(ActorController::SelectIndicationNeed(bare, satisfaction), NeedCode(0)) << "no satisfaction variable";
    EXPECT_EQ(satisfaction, 1.0f);
}

// The need shown over an object: a need below one half (or a disease) is shown when
// nothing or another need is; any other text stays; a shown need that is no longer due
// goes, unless the object is busy satisfying it; the care rooms clear needs; outside the
// game states nothing changes.
TEST_F(FeedbackTest, TheIndicationShowsTheDueNeedAndClearsItWhenSatisfied)
{
    struct Case
    {
        const char* name;
        const char* state;
        const char16_t* before;
        float water;
        int32 animation;
        const char* disease;
        const char16_t* after;
    };
    const Case cases[] = {
        {"satisfied: the shown need goes", "airport", u"water", 1.0f, 110, "", u""},
        {"due below one half", "airport", u"", 0.4f, 110, "", u"water"},
        {"not due at 0.6", "airport", u"", 0.6f, 110, "", u""},
        {"a need replaces a need", "airport", u"forage", 0.4f, 110, "", u"water"},
        {"another text stays", "airport", u"sleeping", 0.4f, 110, "", u"sleeping"},
        {"a disease", "airport", u"water", 0.9f, 110, "flu", u"cure"},
        {"drinking keeps water", "airport", u"water", 1.0f, 204, "", u"water"},
        {"the stable clears needs", "stabling", u"water", 0.1f, 110, "", u""},
        {"the stable keeps other texts", "stabling", u"sleeping", 0.1f, 110, "", u"sleeping"},
        {"no game state", "mainmenu", u"water", 1.0f, 110, "", u"water"},
    };
    ASSERT_EQ(NeedCodes::GetNeedOfAnimation(Anim(204)), NeedCode(16));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_state.state = c.state;
        GameObjectPtr object = Needy(c.before, c.water, 1.0f, 0.1f);
        object->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        object->GetVariable<String>(DISEASE) = String(c.disease);
        m_controller.UpdateNeedIndication(object);
        EXPECT_EQ(Indication(object), WString(c.after));
    }
}

// A satisfied need shows its satisfied text, or takes its rising text away; its sound
// plays in the care rooms and for the focused object only. A rise shows the rising text.
TEST_F(FeedbackTest, SatisfiedAndRisingNeedsShowTheirTextsAndSounds)
{
    const HashKey sound = NeedKey(NeedCodes::kKeySoundSatisfied, 16);
    m_feedback.held = {sound};
    GameObjectPtr object = Needy(u"drinking", 0.4f, 1.0f, 1.0f);
    object->AddVariable<WString>("indicationsatisfactionincreasewater", WString(u"drinking"));

    m_controller.OnNeedSatisfied(object, 16);
    EXPECT_EQ(Indication(object), WString()) << "the rising text goes";
    EXPECT_TRUE(m_feedback.plays.empty()) << "the airport, not focused";

    m_controller.OnSatisfactionIncreased(object, 16, 0.0f);
    EXPECT_EQ(Indication(object), WString()) << "no rise";
    m_controller.OnSatisfactionIncreased(object, 16, 0.05f);
    EXPECT_EQ(Indication(object), WString(u"drinking"));

    object->AddVariable<WString>("indicationsatisfiedwater", WString(u"refreshed"));
    m_state.state = "stabling";
    m_controller.OnNeedSatisfied(object, 16);
    EXPECT_EQ(Indication(object), WString(u"refreshed"));
    m_state.state = "airport";
    FOCUSSYSTEM()->m_uiFocusId = object->GetId();
    m_controller.OnNeedSatisfied(object, 16);
    FOCUSSYSTEM()->m_uiFocusId = 0;
    EXPECT_EQ(m_feedback.plays, (std::vector<std::pair<uint32, bool>>(2, {FeedbackHost::Handle(sound), false})));
}
} // namespace actorfeedbacktest
